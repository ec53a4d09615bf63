// The conditions' match texts as one hash table of the distinct texts, built
// once from the table: a command is looked up by its pieces of each length that
// some text has, so its cost follows the command, not the number of conditions,
// and the answer is the first condition in table order whose text it holds (a
// plain byte comparison; an empty text is held by every command).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace assistant {

class MatchTexts {
public:
    // An entry's text again: the table keeps only each text's entry number and
    // compares the texts themselves where two pieces hash alike.
    using TextOf = std::function<std::string_view(std::size_t)>;

    MatchTexts() = default;
    // Complete once that many entries are added.
    explicit MatchTexts(std::size_t entries);

    // The next entry's text, in table order; it stays where it is until the table is complete.
    void add(std::string_view text, const TextOf& textOf);
    std::size_t size() const { return size_; }
    // The index of the first match text, in table order, that occurs in the command.
    std::optional<std::size_t> firstIn(std::string_view command, const TextOf& textOf) const;

private:
    static constexpr std::uint32_t kNoEntry = 0xFFFF;
    static constexpr std::uint32_t kNoSlot = UINT32_MAX;

    struct Length {
        std::uint32_t length;
        std::uint64_t power;  // the hash's base to the length − 1, to roll a piece on
    };

    void insert(std::string_view text, std::uint64_t mix, std::uint32_t entry, const TextOf& textOf);
    void noteLength(std::size_t length);

    std::size_t size_ = 0, entries_ = 0;
    std::uint32_t firstEmpty_ = kNoEntry;
    // Each text goes in one add later, once its slot has been fetched meanwhile.
    std::string_view pendingText_;
    std::uint64_t pendingMix_ = 0;
    std::uint32_t pendingEntry_ = kNoEntry;  // kNoEntry: none pending
    // Per slot the entry number and a few bits of its text's hash; kNoSlot when free.
    std::vector<std::uint32_t> slots_;
    std::vector<Length> lengths_;  // of the non-empty texts, shortest first
    std::uint64_t shortLengths_ = 0;  // bit n set: lengths_ holds n (below 64)
};

}  // namespace assistant

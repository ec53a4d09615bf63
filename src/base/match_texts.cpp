#include "base/match_texts.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace assistant {
namespace {

// A polynomial hash, so that a piece of a command rolls on to the next in a step.
constexpr std::uint64_t kBase = 1099511628211u;

constexpr std::array<std::uint64_t, 9> kPowers = [] {
    std::array<std::uint64_t, 9> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * kBase;
    return powers;
}();

// Eight bytes a step, their products independent of each other: the same value
// as one byte a step, without a chain of eight multiplications.
[[gnu::always_inline]] inline std::uint64_t hashOf(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size(), blocks = size / 8 * 8;
    std::uint64_t hash = 0;
    for (std::size_t at = 0; at < blocks; at += 8) {
        const unsigned char* b = bytes + at;
        hash = hash * kPowers[8] + (b[0] * kPowers[7] + b[1] * kPowers[6] + b[2] * kPowers[5] + b[3] * kPowers[4] +
                                    b[4] * kPowers[3] + b[5] * kPowers[2] + b[6] * kPowers[1] + b[7]);
    }
    for (std::size_t at = blocks; at < size; ++at) hash = hash * kBase + bytes[at];
    return hash;
}

// The polynomial's low bits are poor: mixed before they pick a slot.
std::uint64_t mixed(std::uint64_t hash, std::size_t length) {
    std::uint64_t x = hash ^ (length * 0x9E3779B97F4A7C15u);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    return x ^ (x >> 31);
}

std::uint32_t tagOf(std::uint64_t mix) { return static_cast<std::uint32_t>(mix >> 48) << 16; }

// A slot from the hash's low half, in a table of any size (a multiply rather than a division).
std::size_t slotOf(std::uint64_t mix, std::size_t slots) {
    return static_cast<std::size_t>(((mix & 0xFFFFFFFFu) * slots) >> 32);
}

// Rarely asked (two texts whose tags agree), so kept out of the loop that adds.
[[gnu::noinline]] bool sameText(const MatchTexts::TextOf& textOf, std::size_t entry, std::string_view text) {
    return textOf(entry) == text;
}

std::size_t after(std::size_t slot, std::size_t slots) { return slot + 1 == slots ? 0 : slot + 1; }

}  // namespace

MatchTexts::MatchTexts(std::size_t entries) : entries_(entries) {
    if (entries >= kNoEntry) throw std::length_error("too many match texts");
    // At most two thirds full, so that a search ends soon at a free slot.
    slots_.assign(entries + entries / 2 + 1, kNoSlot);
}

// The slots are far apart in memory and each is met once: the next text's slot
// is asked for before this one's is used.
void MatchTexts::add(std::string_view text, const TextOf& textOf) {
    if (size_ >= entries_) throw std::length_error("more match texts than room");
    const auto entry = static_cast<std::uint32_t>(size_++);
    if (pendingEntry_ != kNoEntry) insert(pendingText_, pendingMix_, pendingEntry_, textOf);
    pendingEntry_ = kNoEntry;
    if (text.empty()) {
        firstEmpty_ = std::min(firstEmpty_, entry);
        return;
    }
    const std::uint64_t mix = mixed(hashOf(text), text.size());
    if (size_ == entries_) {
        insert(text, mix, entry, textOf);
        return;
    }
    __builtin_prefetch(&slots_[slotOf(mix, slots_.size())]);
    pendingText_ = text;
    pendingMix_ = mix;
    pendingEntry_ = entry;
}

inline void MatchTexts::insert(std::string_view text, std::uint64_t mix, std::uint32_t entry, const TextOf& textOf) {
    const std::size_t slots = slots_.size();
    const std::uint32_t tag = tagOf(mix);
    for (std::size_t slot = slotOf(mix, slots);; slot = after(slot, slots)) {
        const std::uint32_t held = slots_[slot];
        if (held == kNoSlot) {
            slots_[slot] = tag | entry;
            break;
        }
        // A text met again: its first entry answers for it.
        if ((held & 0xFFFF0000u) == tag && sameText(textOf, held & 0xFFFFu, text)) return;
    }
    if (text.size() < 64) {
        const std::uint64_t bit = std::uint64_t{1} << text.size();
        if ((shortLengths_ & bit) != 0) return;
        shortLengths_ |= bit;
    }
    noteLength(text.size());
}

void MatchTexts::noteLength(std::size_t size) {
    const auto length = static_cast<std::uint32_t>(size);
    const auto at = std::lower_bound(lengths_.begin(), lengths_.end(), length,
                                     [](const Length& l, std::uint32_t n) { return l.length < n; });
    if (at != lengths_.end() && at->length == length) return;
    std::uint64_t power = 1;
    for (std::uint32_t i = 1; i < length; ++i) power *= kBase;
    lengths_.insert(at, {length, power});
}

std::optional<std::size_t> MatchTexts::firstIn(std::string_view command, const TextOf& textOf) const {
    std::uint32_t first = firstEmpty_;
    const std::size_t slots = slots_.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(command.data());
    for (const Length& l : lengths_) {
        if (l.length > command.size() || first == 0) break;
        std::uint64_t hash = hashOf(command.substr(0, l.length));
        for (std::size_t at = 0;; ++at) {
            const std::uint64_t mix = mixed(hash, l.length);
            for (std::size_t slot = slotOf(mix, slots); slots_[slot] != kNoSlot; slot = after(slot, slots)) {
                const std::uint32_t held = slots_[slot], entry = held & 0xFFFFu;
                // Each text is in the table once: once it is found, no other slot is.
                if ((held & 0xFFFF0000u) == tagOf(mix) && entry < first && textOf(entry) == command.substr(at, l.length)) {
                    first = entry;
                    break;
                }
            }
            if (at + l.length == command.size()) break;
            hash = (hash - bytes[at] * l.power) * kBase + bytes[at + l.length];
        }
    }
    if (first == kNoEntry) return std::nullopt;
    return first;
}

}  // namespace assistant

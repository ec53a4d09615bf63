// The conditions' match texts as one automaton, built once from the table:
// a command is read once, whatever the number of conditions, and the answer is
// the first condition in table order whose text it holds (a plain byte
// comparison; an empty text is held by every command).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace assistant {

struct ConditionEntry;

class MatchTexts {
public:
    MatchTexts() = default;
    explicit MatchTexts(const std::vector<ConditionEntry>& conditions);

    std::size_t size() const { return size_; }
    // The index of the first match text, in table order, that occurs in the command.
    std::optional<std::size_t> firstIn(std::string_view command) const;

private:
    using Node = std::uint32_t;
    static constexpr Node kNoNode = UINT32_MAX;

    Node child(Node node, unsigned char label) const;
    Node step(Node node, unsigned char label) const;

    std::size_t size_ = 0;
    // A trie of the texts (node 0 its root); a node's children lie in a sibling
    // list in the order of their first text.
    std::vector<Node> firstChild_, nextSibling_;
    std::vector<unsigned char> label_;
    // The node of the longest proper suffix of a node's text that is a node too.
    std::vector<Node> fallback_;
    // The first entry whose text ends a node's text, itself or as a suffix.
    std::vector<std::uint32_t> firstEntry_;
};

}  // namespace assistant

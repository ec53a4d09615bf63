#include "base/match_texts.h"

#include "base/content_file.h"

#include <algorithm>
#include <new>

namespace assistant {
namespace {

constexpr std::uint32_t kNoEntry = UINT32_MAX;

}  // namespace

MatchTexts::MatchTexts(const std::vector<ConditionEntry>& conditions) : size_(conditions.size()) {
    std::size_t nodes = 1;
    for (const ConditionEntry& entry : conditions) nodes += entry.matchText.size();
    if (nodes >= kNoNode || conditions.size() >= kNoEntry) throw std::bad_alloc();
    // Sized once for the most nodes the texts can make: no doubling on the way.
    firstChild_.reserve(nodes);
    nextSibling_.reserve(nodes);
    label_.reserve(nodes);
    firstEntry_.reserve(nodes);
    const auto addNode = [this](Node parent, unsigned char label) {
        const auto node = static_cast<Node>(label_.size());
        firstChild_.push_back(kNoNode);
        nextSibling_.push_back(parent == kNoNode ? kNoNode : firstChild_[parent]);
        label_.push_back(label);
        firstEntry_.push_back(kNoEntry);
        if (parent != kNoNode) firstChild_[parent] = node;
        return node;
    };
    addNode(kNoNode, 0);
    for (std::uint32_t index = 0; index < conditions.size(); ++index) {
        Node node = 0;
        for (const char c : conditions[index].matchText) {
            const auto label = static_cast<unsigned char>(c);
            const Node next = child(node, label);
            node = next != kNoNode ? next : addNode(node, label);
        }
        // Entries come in table order: the first to end here stays.
        if (firstEntry_[node] == kNoEntry) firstEntry_[node] = index;
    }

    // Breadth first, so that a node's fallback, which is shallower, is complete before it.
    fallback_.assign(label_.size(), 0);
    std::vector<Node> queue;
    queue.reserve(label_.size());
    queue.push_back(0);
    for (std::size_t at = 0; at < queue.size(); ++at) {
        const Node parent = queue[at];
        for (Node node = firstChild_[parent]; node != kNoNode; node = nextSibling_[node]) {
            if (parent != 0) fallback_[node] = step(fallback_[parent], label_[node]);
            firstEntry_[node] = std::min(firstEntry_[node], firstEntry_[fallback_[node]]);
            queue.push_back(node);
        }
    }
}

MatchTexts::Node MatchTexts::child(Node node, unsigned char label) const {
    Node at = firstChild_[node];
    while (at != kNoNode && label_[at] != label) at = nextSibling_[at];
    return at;
}

// The node of the longest suffix of the node's text followed by the label.
MatchTexts::Node MatchTexts::step(Node node, unsigned char label) const {
    for (;;) {
        if (const Node next = child(node, label); next != kNoNode) return next;
        if (node == 0) return 0;
        node = fallback_[node];
    }
}

std::optional<std::size_t> MatchTexts::firstIn(std::string_view command) const {
    if (size_ == 0) return std::nullopt;
    Node node = 0;
    std::uint32_t first = firstEntry_[0];
    for (const char c : command) {
        node = step(node, static_cast<unsigned char>(c));
        first = std::min(first, firstEntry_[node]);
    }
    if (first == kNoEntry) return std::nullopt;
    return first;
}

}  // namespace assistant

/*
 * Supplies text for blocks that cannot be views of the file: one function joins a block's lines
 * with CR LF, the other looks up stored results by binary search, so rebuiltBlocks must stay
 * sorted by offset.
 */
#include "base/content_records.h"

#include <algorithm>

namespace assistant {

std::string rebuildBlock(std::string_view file, TextOffset begin) {
    std::string text;
    LineReader lines(file, begin);
    for (std::string_view line = lines.next(); !isEndMarker(line); line = lines.next()) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string_view rebuiltBlockText(const ContentText& text, TextOffset begin) {
    const auto& rebuilt = text.rebuiltBlocks;
    const auto at = std::lower_bound(rebuilt.begin(), rebuilt.end(), begin,
                                     [](const auto& entry, TextOffset b) { return entry.first < b; });
    // lower_bound may land on a later block, hence the equality check.
    return at != rebuilt.end() && at->first == begin ? std::string_view(at->second) : std::string_view();
}

}  // namespace assistant

/*
 * Rewrites line ends in one pass and copies other bytes as they are.
 */
#include "platform/line_breaks.h"

namespace assistant::platform {

std::string withLineBreaks(std::string_view text, std::string_view lineBreak) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += lineBreak;
            // Steps over the LF of a pair: "a\r\n\nb" gets two breaks, not three.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace assistant::platform

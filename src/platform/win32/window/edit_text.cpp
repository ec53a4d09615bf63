/*
 * Rewrites CR, LF and CR LF alike as CR LF in one pass over the text.
 */
#include "platform/win32/window/edit_text.h"

namespace assistant::platform::win32 {

std::string toEditLines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            // The LF of a pair is skipped here, or one break would become two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace assistant::platform::win32

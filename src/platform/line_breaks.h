// A text's line ends as a platform's text box takes them: the content file and
// the commands may end a line with CR LF, a lone CR or a lone LF, and each is
// one line break on every platform.
#pragma once

#include <string>
#include <string_view>

namespace assistant::platform {

// Each CR LF, lone CR and lone LF of text becomes lineBreak.
std::string withLineBreaks(std::string_view text, std::string_view lineBreak);

}  // namespace assistant::platform

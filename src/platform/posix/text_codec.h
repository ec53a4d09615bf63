// Text between a locale's character set and UTF-8, with ICU's converters, which
// map the Windows code pages as Windows does. Bytes that do not convert are
// replaced, never refused.
#pragma once

#include <string>
#include <string_view>

namespace assistant::platform::posix {

class TextCodec {
public:
    // charset: a name as nl_langinfo(CODESET) gives it; empty counts as UTF-8.
    explicit TextCodec(std::string charset);

    // Valid UTF-8 in a UTF-8 locale comes back as it went in, not copied.
    std::string toUtf8(std::string&& bytes) const;
    std::string toUtf8(const std::string& bytes) const { return toUtf8(std::string(bytes)); }
    std::string fromUtf8(std::string_view text) const;

private:
    std::string charset_;
    bool utf8_;
};

}  // namespace assistant::platform::posix

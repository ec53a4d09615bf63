#include "platform/posix/text_codec.h"

#include <unicode/ucnv.h>
#include <unicode/utf8.h>

#include <strings.h>

#include <cstdint>
#include <utility>

namespace assistant::platform::posix {
namespace {

bool namesUtf8(const std::string& charset) {
    return charset.empty() || ::strcasecmp(charset.c_str(), "UTF-8") == 0 || ::strcasecmp(charset.c_str(), "UTF8") == 0;
}

// Each ill-formed piece becomes U+FFFD, as ICU's converters do for other sets,
// so that what reaches the windows and the trace is always valid UTF-8.
std::string replaceInvalidUtf8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(bytes.size());
    std::string text;
    int32_t copied = 0;
    for (int32_t at = 0; at < length;) {
        const int32_t start = at;
        UChar32 character = 0;
        U8_NEXT(data, at, length, character);
        if (character >= 0) continue;
        text.append(bytes.substr(static_cast<std::size_t>(copied), static_cast<std::size_t>(start - copied)));
        text += "\uFFFD";
        copied = at;
    }
    if (copied == 0) return std::string(bytes);
    text.append(bytes.substr(static_cast<std::size_t>(copied)));
    return text;
}

// ICU's default callbacks substitute what does not convert. A character set
// that ICU does not know leaves the bytes as they are, valid UTF-8 kept.
std::string convert(const char* to, const char* from, std::string_view input) {
    const auto inputLength = static_cast<int32_t>(input.size());
    UErrorCode status = U_ZERO_ERROR;
    const int32_t needed = ucnv_convert(to, from, nullptr, 0, input.data(), inputLength, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return replaceInvalidUtf8(input);
    std::string output(static_cast<std::size_t>(needed) + 1, '\0');
    status = U_ZERO_ERROR;
    const int32_t written = ucnv_convert(to, from, output.data(), static_cast<int32_t>(output.size()),
                                         input.data(), inputLength, &status);
    if (U_FAILURE(status)) return replaceInvalidUtf8(input);
    output.resize(static_cast<std::size_t>(written));
    return output;
}

}  // namespace

TextCodec::TextCodec(std::string charset) : charset_(std::move(charset)), utf8_(namesUtf8(charset_)) {}

std::string TextCodec::toUtf8(std::string_view bytes) const {
    return utf8_ ? replaceInvalidUtf8(bytes) : convert("UTF-8", charset_.c_str(), bytes);
}

std::string TextCodec::fromUtf8(std::string_view text) const {
    return utf8_ ? std::string(text) : convert(charset_.c_str(), "UTF-8", text);
}

}  // namespace assistant::platform::posix

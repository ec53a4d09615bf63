#include "platform/posix/text_codec.h"

#include <unicode/ucnv.h>
#include <unicode/utf8.h>

#include <strings.h>

#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>

namespace assistant::platform::posix {
namespace {

bool namesUtf8(const std::string& charset) {
    return charset.empty() || ::strcasecmp(charset.c_str(), "UTF-8") == 0 || ::strcasecmp(charset.c_str(), "UTF8") == 0;
}

// Where the first ill-formed piece of UTF-8 starts and where it ends (both the
// size when there is none). ASCII, nearly every byte of a content file or a
// batch, is passed over 64 bytes at a time, then eight.
std::pair<std::size_t, std::size_t> firstIllFormed(std::string_view bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<std::int64_t>(bytes.size());
    std::int64_t at = 0;
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    while (at < length) {
        std::uint64_t word = 0;
        if (at + 8 <= length && (std::memcpy(&word, data + at, 8), (word & kHighBits) == 0)) {
            // Within ASCII, most likely more of it follows.
            for (at += 8; at + 64 <= length; at += 64) {
                std::uint64_t words[8];
                std::memcpy(words, data + at, sizeof words);
                std::uint64_t any = 0;
                for (const std::uint64_t w : words) any |= w;
                if ((any & kHighBits) != 0) break;
            }
            continue;
        }
        const std::int64_t start = at;
        UChar32 character = 0;
        U8_NEXT(data, at, length, character);
        if (character < 0) return {static_cast<std::size_t>(start), static_cast<std::size_t>(at)};
    }
    return {bytes.size(), bytes.size()};
}

// Each ill-formed piece becomes U+FFFD, as ICU's converters do for other sets,
// so that what reaches the windows and the trace is always valid UTF-8. Valid
// input is handed back as it came, never copied.
std::string replaceInvalidUtf8(std::string&& bytes) {
    auto [start, end] = firstIllFormed(bytes);
    if (start == bytes.size()) return std::move(bytes);
    std::string text;
    std::string_view rest = bytes;
    while (start < rest.size()) {
        text.append(rest.substr(0, start));
        text += "\uFFFD";
        rest.remove_prefix(end);
        std::tie(start, end) = firstIllFormed(rest);
    }
    text.append(rest);
    return text;
}

// ICU's default callbacks substitute what does not convert. A character set
// that ICU does not know leaves the bytes as they are, valid UTF-8 kept.
std::string convert(const char* to, const char* from, std::string_view input) {
    const auto inputLength = static_cast<int32_t>(input.size());
    UErrorCode status = U_ZERO_ERROR;
    const int32_t needed = ucnv_convert(to, from, nullptr, 0, input.data(), inputLength, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return replaceInvalidUtf8(std::string(input));
    std::string output(static_cast<std::size_t>(needed) + 1, '\0');
    status = U_ZERO_ERROR;
    const int32_t written = ucnv_convert(to, from, output.data(), static_cast<int32_t>(output.size()),
                                         input.data(), inputLength, &status);
    if (U_FAILURE(status)) return replaceInvalidUtf8(std::string(input));
    output.resize(static_cast<std::size_t>(written));
    return output;
}

}  // namespace

TextCodec::TextCodec(std::string charset) : charset_(std::move(charset)), utf8_(namesUtf8(charset_)) {}

std::string TextCodec::toUtf8(std::string&& bytes) const {
    return utf8_ ? replaceInvalidUtf8(std::move(bytes)) : convert("UTF-8", charset_.c_str(), bytes);
}

std::string TextCodec::fromUtf8(std::string_view text) const {
    return utf8_ ? std::string(text) : convert(charset_.c_str(), "UTF-8", text);
}

}  // namespace assistant::platform::posix

/*
 * Cuts the bytes of a settings file into lines and turns text back into the file's encoding. Each
 * line carries its untouched bytes beside a cleaned UTF-8 text, so a reader can work on the text
 * while a writer puts out the bytes. The encoding is settled once from the first two bytes, and
 * the caller has to hand that flag back to encodeText and endsWithLineBreak.
 */
#include "platform/posix/registry_encoding.h"

#include <unicode/unistr.h>

#include <cstdint>

namespace assistant::platform::posix {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Bom = "\xFF\xFE";

// CR LF from a file written on Windows, and blanks nobody sees.
std::string trimmedEnd(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

// Lossy only where the file is not valid UTF-16 (a lone surrogate): the raw bytes keep it.
std::string utf16ToUtf8(std::string_view bytes) {
    // The division drops an odd last byte: 5 bytes give 2 units.
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        // The casts to unsigned char keep a byte above 0x7F from being sign-extended and spilling
        // into the other half of the unit.
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    std::string text;
    icu::UnicodeString(units.data(), static_cast<std::int32_t>(units.size())).toUTF8String(text);
    return text;
}

}  // namespace

RawLines splitRawLines(std::string_view bytes) {
    RawLines result;
    result.utf16 = bytes.starts_with(kUtf16Bom);
    const std::size_t unit = result.utf16 ? 2 : 1;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = start;
        bool terminated = false;
        // Steps by whole units, so that a line feed byte is matched only at the start of a unit.
        // In the UTF-16 bytes 00 0A 00 41 a bytewise search would find 0A 00 across two units and
        // cut there.
        for (; end + unit <= bytes.size(); end += unit) {
            if (bytes[end] == '\n' && (unit == 1 || bytes[end + 1] == '\0')) {
                terminated = true;
                end += unit;
                break;
            }
        }
        // The last line takes what is left, an odd byte too, so that the raw parts joined together
        // give the file again.
        if (!terminated) end = bytes.size();
        RawLine line;
        line.raw = std::string(bytes.substr(start, end - start));
        std::string_view body(line.raw);
        if (terminated) body.remove_suffix(unit);
        // The BOM leaves the text but stays in raw; otherwise it would hide a header on the first
        // line.
        if (start == 0) {
            if (result.utf16) {
                body.remove_prefix(kUtf16Bom.size());
            } else if (body.starts_with(kUtf8Bom)) {
                body.remove_prefix(kUtf8Bom.size());
            }
        }
        line.text = trimmedEnd(result.utf16 ? utf16ToUtf8(body) : std::string(body));
        result.lines.push_back(std::move(line));
        start = end;
    }
    return result;
}

std::string encodeText(std::string_view text, bool utf16) {
    if (!utf16) return std::string(text);
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(unicode.length()) * 2);
    for (std::int32_t i = 0; i < unicode.length(); ++i) {
        const char16_t c = unicode.charAt(i);
        // Low byte first, as utf16ToUtf8 reads it. No BOM is added here; that is up to the caller.
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

bool endsWithLineBreak(std::string_view raw, bool utf16) {
    // A UTF-16 line ends on a whole unit: only a cut last line has an odd length.
    return utf16 ? raw.size() % 2 == 0 && raw.ends_with(std::string_view("\n\0", 2)) : raw.ends_with('\n');
}

}  // namespace assistant::platform::posix

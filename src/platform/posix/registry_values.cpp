/*
 * Translates between a SettingValue and the text of one value line, keeping no state between
 * calls. Reading goes from parseValueData to the string, dword or hex branch, and the first thing
 * out of place refuses the whole text. Writing goes through formatValueLine, which picks the form
 * from the type and the bytes together, falling back to hex for what the shorter forms cannot
 * carry.
 */
#include "platform/posix/registry_values.h"

#include <charconv>
#include <cstdint>
#include <utility>

namespace assistant::platform::posix {
namespace {

// Where a long hex value continues on the next line, as an export wraps it.
constexpr std::size_t kHexLineWidth = 76;

// from_chars stops at the first character that is no hex digit without reporting an error, so the
// end is compared too: "1g" is refused. At most 8 digits keep the number within 32 bits.
std::optional<std::uint32_t> parseHexNumber(std::string_view digits, std::size_t maxDigits) {
    std::uint32_t number = 0;
    if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

// An empty list is a value of no bytes, but an empty item is an error, so "01," fails. Continued
// lines must be joined first: a backslash or indent makes an item longer than two digits.
std::optional<std::string> parseHexBytes(std::string_view list) {
    std::string bytes;
    if (list.empty()) return bytes;
    for (;;) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        const auto byte = item.size() == 2 ? parseHexNumber(item, 2) : std::nullopt;
        if (!byte) return std::nullopt;
        bytes += static_cast<char>(*byte);
        if (comma == std::string_view::npos) return bytes;
        list.remove_prefix(comma + 1);
    }
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + '"';
}

void appendHex(std::string& out, std::uint32_t number, int digits) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(number >> shift) & 0xF];
}

// A string goes in quotes only when the quotes give back the same bytes: one
// terminating NUL and no line break.
bool fitsInQuotes(const SettingValue& value) {
    // ends_with comes first, so the size is at least 1 when 1 is taken from it. A NUL before the
    // last one also sends the string to the hex form.
    const std::string_view bytes = value.bytes;
    return value.type == kRegSz && bytes.ends_with('\0') &&
           bytes.substr(0, bytes.size() - 1).find_first_of(kLineBreaking) == std::string_view::npos;
}

}  // namespace

// Appends to out without clearing it, and a failure can leave part of the text there.
std::size_t parseQuoted(std::string_view line, std::size_t pos, std::string& out) {
    if (pos >= line.size() || line[pos] != '"') return std::string_view::npos;
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') return pos + 1;
        if (c == '\\') {
            // Steps onto the escaped character, so that it is added below in place of the
            // backslash and an escaped quote does not end the string.
            if (++pos == line.size() || (line[pos] != '\\' && line[pos] != '"')) return std::string_view::npos;
        }
        out += line[pos];
    }
    return std::string_view::npos;
}

std::optional<SettingValue> parseValueData(std::string_view data) {
    if (data.starts_with('"')) {
        std::string text;
        // The closing quote must be the last character; anything after it refuses the data.
        if (parseQuoted(data, 0, text) != data.size()) return std::nullopt;
        return SettingValue{kRegSz, text + '\0'};
    }
    if (data.starts_with("dword:")) {
        const auto number = parseHexNumber(data.substr(6), 8);
        if (!number) return std::nullopt;
        std::string bytes;
        // Lowest byte first: dword:00000102 becomes 02 01 00 00.
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((*number >> shift) & 0xFF);
        return SettingValue{kRegDword, bytes};
    }
    std::uint32_t type = kRegBinary;
    if (data.starts_with("hex:")) {
        data.remove_prefix(4);
    } else if (data.starts_with("hex(")) {
        const std::size_t close = data.find("):");
        // For "hex(7):41,00" close is 5, so the type is the one digit at 4 and the list starts at
        // 7.
        const auto number = close == std::string_view::npos ? std::nullopt : parseHexNumber(data.substr(4, close - 4), 8);
        if (!number) return std::nullopt;
        type = *number;
        data.remove_prefix(close + 2);
    } else {
        return std::nullopt;
    }
    auto bytes = parseHexBytes(data);
    if (!bytes) return std::nullopt;
    return SettingValue{type, std::move(*bytes)};
}

std::string formatValueLine(const std::string& name, const SettingValue& value) {
    std::string out = name.empty() ? std::string("@") : quoted(name);
    out += '=';
    if (fitsInQuotes(value)) {
        out += quoted(std::string_view(value.bytes).substr(0, value.bytes.size() - 1));
    } else if (value.type == kRegDword && value.bytes.size() == 4) {
        std::uint32_t number = 0;
        // Runs from byte 3 down to 0, undoing the order of parseValueData; the unsigned cast keeps
        // a byte above 7F from spreading its sign.
        for (std::size_t i = 4; i-- > 0;) number = (number << 8) | static_cast<unsigned char>(value.bytes[i]);
        out += "dword:";
        appendHex(out, number, 8);
    } else {
        if (value.type == kRegBinary) {
            out += "hex:";
        } else {
            out += "hex(";
            std::string type(8, '\0');
            type.resize(std::to_chars(type.data(), type.data() + type.size(), value.type, 16).ptr - type.data());
            out += type + "):";
        }
        std::size_t wrapFrom = 0;
        for (std::size_t i = 0; i < value.bytes.size(); ++i) {
            if (i > 0) out += ',';
            // Checked after the comma and before the byte. A continued line starts with its indent
            // of 2, so 25 bytes bring it to 77 and the backslash follows. A long name can wrap
            // before the first byte.
            if (out.size() - wrapFrom > kHexLineWidth) {
                out += "\\\n  ";
                wrapFrom = out.size() - 2;
            }
            appendHex(out, static_cast<unsigned char>(value.bytes[i]), 2);
        }
    }
    return out + '\n';
}

}  // namespace assistant::platform::posix

#include "platform/posix/registry_text.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <utility>

namespace assistant::platform::posix {
namespace {

constexpr std::string_view kHeader = "REGEDIT4";
// Where a long hex value continues on the next line, as an export wraps it.
constexpr std::size_t kHexLineWidth = 76;

// True for the key itself and every key below it.
bool isWithin(std::string_view path, std::string_view ancestor) {
    const auto parts = splitPath(path);
    const auto ancestorParts = splitPath(ancestor);
    if (parts.size() < ancestorParts.size()) return false;
    for (std::size_t i = 0; i < ancestorParts.size(); ++i) {
        if (!sameName(parts[i], ancestorParts[i])) return false;
    }
    return true;
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // CR LF from a file written on Windows, and blanks nobody sees.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) return lines;
        text.remove_prefix(end + 1);
    }
}

// Reads "..." from pos with the escapes \\ and \"; gives the position after the
// closing quote, npos when the text is no such string.
std::size_t parseQuoted(std::string_view line, std::size_t pos, std::string& out) {
    if (pos >= line.size() || line[pos] != '"') return std::string_view::npos;
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') return pos + 1;
        if (c == '\\') {
            if (++pos == line.size() || (line[pos] != '\\' && line[pos] != '"')) return std::string_view::npos;
        }
        out += line[pos];
    }
    return std::string_view::npos;
}

std::optional<std::uint32_t> parseHexNumber(std::string_view digits, std::size_t maxDigits) {
    std::uint32_t number = 0;
    if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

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

std::optional<SettingValue> parseData(std::string_view data) {
    if (data.starts_with('"')) {
        std::string text;
        if (parseQuoted(data, 0, text) != data.size()) return std::nullopt;
        return SettingValue{kRegSz, text + '\0'};
    }
    if (data.starts_with("dword:")) {
        const auto number = parseHexNumber(data.substr(6), 8);
        if (!number) return std::nullopt;
        std::string bytes;
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((*number >> shift) & 0xFF);
        return SettingValue{kRegDword, bytes};
    }
    std::uint32_t type = kRegBinary;
    if (data.starts_with("hex:")) {
        data.remove_prefix(4);
    } else if (data.starts_with("hex(")) {
        const std::size_t close = data.find("):");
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
    const std::string_view bytes = value.bytes;
    return value.type == kRegSz && bytes.ends_with('\0') &&
           bytes.substr(0, bytes.size() - 1).find_first_of(kLineBreaking) == std::string_view::npos;
}

void appendValue(std::string& out, const NamedValue& named) {
    const std::size_t lineStart = out.size();
    out += named.name.empty() ? std::string("@") : quoted(named.name);
    out += '=';
    const SettingValue& value = named.value;
    if (fitsInQuotes(value)) {
        out += quoted(std::string_view(value.bytes).substr(0, value.bytes.size() - 1));
    } else if (value.type == kRegDword && value.bytes.size() == 4) {
        std::uint32_t number = 0;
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
        std::size_t wrapFrom = lineStart;
        for (std::size_t i = 0; i < value.bytes.size(); ++i) {
            if (i > 0) out += ',';
            if (out.size() - wrapFrom > kHexLineWidth) {
                out += "\\\n  ";
                wrapFrom = out.size() - 2;
            }
            appendHex(out, static_cast<unsigned char>(value.bytes[i]), 2);
        }
    }
    out += '\n';
}

}  // namespace

// Names compare as the registry compares them: without regard to case.
bool sameName(std::string_view a, std::string_view b) {
    if (a == b) return true;
    const auto unicode = [](std::string_view text) {
        return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    };
    return unicode(a).caseCompare(unicode(b), U_FOLD_CASE_DEFAULT) == 0;
}

std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t cut = path.find('\\');
        parts.push_back(path.substr(0, cut));
        if (cut == std::string_view::npos) return parts;
        path.remove_prefix(cut + 1);
    }
}

std::optional<std::size_t> findKey(const RegistryDocument& document, std::string_view path) {
    for (std::size_t i = 0; i < document.size(); ++i) {
        if (sameName(document[i].path, path)) return i;
    }
    return std::nullopt;
}

// A new key goes where an export would list it: before the keys below it, else
// after the last key below its parent, else at the end.
std::size_t ensureKey(RegistryDocument& document, std::string_view path) {
    if (const auto found = findKey(document, path)) return *found;
    const std::size_t cut = path.rfind('\\');
    const std::string_view parent = cut == std::string_view::npos ? std::string_view() : path.substr(0, cut);
    std::optional<std::size_t> at;
    for (std::size_t i = 0; i < document.size() && !at; ++i) {
        if (isWithin(document[i].path, path)) at = i;
    }
    for (std::size_t i = document.size(); i > 0 && !at && !parent.empty(); --i) {
        if (isWithin(document[i - 1].path, parent)) at = i;
    }
    const std::size_t index = at.value_or(document.size());
    document.insert(document.begin() + static_cast<std::ptrdiff_t>(index), RegistryKey{std::string(path), {}});
    return index;
}

// A value that exists keeps its place and the case of its name.
void setValue(RegistryKey& key, const std::string& name, const SettingValue& value) {
    for (NamedValue& existing : key.values) {
        if (sameName(existing.name, name)) {
            existing.value = value;
            return;
        }
    }
    key.values.push_back({name, value});
}

std::optional<RegistryDocument> parseDocument(std::string_view text) {
    const std::vector<std::string_view> lines = splitLines(text);
    if (lines.front() != kHeader) return std::nullopt;
    RegistryDocument document;
    std::optional<std::size_t> current;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.empty()) continue;
        if (line.front() == '[') {
            if (line.size() < 3 || line.back() != ']') return std::nullopt;
            // A key listed twice reads as one, the later values winning, as an import does.
            const std::string_view path = line.substr(1, line.size() - 2);
            current = findKey(document, path);
            if (!current) {
                document.push_back({std::string(path), {}});
                current = document.size() - 1;
            }
            continue;
        }
        if (!current) return std::nullopt;
        std::string name;
        std::size_t pos = line.front() == '@' ? 1 : parseQuoted(line, 0, name);
        if (pos >= line.size() || line[pos] != '=') return std::nullopt;
        std::string data(line.substr(pos + 1));
        while (data.starts_with("hex") && data.ends_with('\\')) {
            data.pop_back();
            if (++i == lines.size()) return std::nullopt;
            data += lines[i].substr(std::min(lines[i].find_first_not_of(" \t"), lines[i].size()));
        }
        const auto value = parseData(data);
        if (!value) return std::nullopt;
        setValue(document[*current], name, *value);
    }
    return document;
}

std::string formatDocument(const RegistryDocument& document) {
    std::string out = std::string(kHeader) + "\n\n";
    for (const RegistryKey& key : document) {
        out += '[' + key.path + "]\n";
        for (const NamedValue& value : key.values) appendValue(out, value);
        out += '\n';
    }
    return out;
}

}  // namespace assistant::platform::posix

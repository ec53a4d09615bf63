#include "platform/posix/settings_file.h"

#include "platform/posix/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace assistant::platform::posix {
namespace {

constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kRoot = "HKEY_CURRENT_USER";
// Where a long hex value continues on the next line, as an export wraps it.
constexpr std::size_t kHexLineWidth = 76;
constexpr std::string_view kLineBreaking("\0\r\n", 3);

struct NamedValue {
    std::string name;
    SettingValue value;
};

struct Key {
    std::string path;  // from the root, e.g. "HKEY_CURRENT_USER\Software"
    std::vector<NamedValue> values;
};

using Document = std::vector<Key>;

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

std::optional<std::size_t> findKey(const Document& document, std::string_view path) {
    for (std::size_t i = 0; i < document.size(); ++i) {
        if (sameName(document[i].path, path)) return i;
    }
    return std::nullopt;
}

// A new key goes where an export would list it: before the keys below it, else
// after the last key below its parent, else at the end.
std::size_t ensureKey(Document& document, std::string_view path) {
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
    document.insert(document.begin() + static_cast<std::ptrdiff_t>(index), Key{std::string(path), {}});
    return index;
}

// A value that exists keeps its place and the case of its name.
void setValue(Key& key, const std::string& name, const SettingValue& value) {
    for (NamedValue& existing : key.values) {
        if (sameName(existing.name, name)) {
            existing.value = value;
            return;
        }
    }
    key.values.push_back({name, value});
}

// --- Reading ---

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

std::optional<Document> parseDocument(std::string_view text) {
    const std::vector<std::string_view> lines = splitLines(text);
    if (lines.front() != kHeader) return std::nullopt;
    Document document;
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

// The file's keys: none when it does not exist, nullopt when it cannot be read or parsed.
std::optional<Document> loadDocument(const std::string& file) {
    UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) return errno == ENOENT ? std::optional<Document>(Document{}) : std::nullopt;
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return parseDocument(text);
}

// --- Writing ---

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

std::string formatDocument(const Document& document) {
    std::string out = std::string(kHeader) + "\n\n";
    for (const Key& key : document) {
        out += '[' + key.path + "]\n";
        for (const NamedValue& value : key.values) appendValue(out, value);
        out += '\n';
    }
    return out;
}

std::string parentFolder(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

bool makeFolders(const std::string& folder) {
    for (std::size_t pos = 1;; ++pos) {
        pos = folder.find('/', pos);
        const std::string prefix = folder.substr(0, pos);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (pos == std::string::npos) return true;
    }
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Removes the temporary file unless the rename has taken it.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    void release() { path_.clear(); }

private:
    std::string path_;
};

// A reader sees the old file or the new one, never a part, even after a crash.
bool replaceFile(const std::string& file, std::string_view bytes) {
    const std::string folder = parentFolder(file);
    if (!makeFolders(folder)) return false;
    std::string temporaryPath = file + ".XXXXXX";
    UniqueFd fd(::mkostemp(temporaryPath.data(), O_CLOEXEC));
    if (!fd) return false;
    TemporaryFile temporary(temporaryPath);
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) return false;
    fd.reset();
    if (::rename(temporaryPath.c_str(), file.c_str()) != 0) return false;
    temporary.release();
    // The new file is in place whatever this gives; it only makes the rename durable.
    if (UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir) ::fsync(dir.get());
    return true;
}

// Every key of the path named, and nothing that would break a line of the file.
bool canHold(std::string_view keyPath, std::string_view name) {
    if (keyPath.find_first_of(kLineBreaking) != std::string_view::npos ||
        name.find_first_of(kLineBreaking) != std::string_view::npos) {
        return false;
    }
    if (keyPath.empty()) return true;
    for (const std::string_view part : splitPath(keyPath)) {
        if (part.empty()) return false;
    }
    return true;
}

std::string fullPath(const std::string& keyPath) {
    return keyPath.empty() ? std::string(kRoot) : std::string(kRoot) + '\\' + keyPath;
}

}  // namespace

std::string settingsFilePath() {
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
        config = xdg;
    } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        config = std::string(home) + "/.config";
    } else {
        return {};
    }
    return config + "/Kelvodyne/user.reg";
}

std::optional<SettingValue> querySettingFile(const std::string& file, const std::string& keyPath,
                                             const std::string& name) {
    if (file.empty()) return std::nullopt;
    const auto document = loadDocument(file);
    if (!document) return std::nullopt;
    const auto key = findKey(*document, fullPath(keyPath));
    if (!key) return std::nullopt;
    for (const NamedValue& value : (*document)[*key].values) {
        if (sameName(value.name, name)) return value.value;
    }
    return std::nullopt;
}

bool storeSettingFile(const std::string& file, const std::string& keyPath, const std::string& name,
                      const SettingValue& value) {
    if (file.empty() || !canHold(keyPath, name)) return false;
    auto document = loadDocument(file);
    if (!document) return false;
    // Each key of the path is a section of its own, as an export lists them.
    std::size_t key = 0;
    if (keyPath.empty()) {
        key = ensureKey(*document, kRoot);
    } else {
        std::string path(kRoot);
        for (const std::string_view part : splitPath(keyPath)) {
            path += '\\';
            path += part;
            key = ensureKey(*document, path);
        }
    }
    setValue((*document)[key], name, value);
    return replaceFile(file, formatDocument(*document));
}

}  // namespace assistant::platform::posix

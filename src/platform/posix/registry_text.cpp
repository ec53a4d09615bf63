/*
 * Reads and edits registry text while leaving alone the lines it does not change. parseDocument
 * classes each line and keeps its raw bytes, and formatDocument only joins those bytes, so an edit
 * has to update raw as well as the parsed fields. Lookups go through scanKey, where the last line
 * for a name wins across all sections of the key. setValue makes sure of the key first, then
 * rewrites the winning value or adds a line; the header is separate and comes from ensureHeader.
 */
#include "platform/posix/registry_text.h"

#include "platform/posix/registry_encoding.h"
#include "platform/posix/registry_values.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace assistant::platform::posix {
namespace {

constexpr std::string_view kHeaders[] = {"REGEDIT4", "Windows Registry Editor Version 5.00"};

bool isAscii(std::string_view text) {
    // Plain char may be signed; without the cast a byte above 0x7F would be negative and pass as
    // ASCII.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// True for the key itself and every key below it.
bool isWithin(std::string_view path, std::string_view ancestor) {
    const auto parts = splitPath(path);
    const auto ancestorParts = splitPath(ancestor);
    if (parts.size() < ancestorParts.size()) return false;
    // Compared part by part, not as a string prefix: "A\BC" is not within "A\B", though its text
    // starts the same.
    for (std::size_t i = 0; i < ancestorParts.size(); ++i) {
        if (!sameName(parts[i], ancestorParts[i])) return false;
    }
    return true;
}

// A bracketed line that is no usable key also ends the section before it, so that the values under
// it are not credited to that key.
bool endsSection(LineKind kind) { return kind == LineKind::Key || kind == LineKind::OtherKey; }

// A value line, with the lines that a long hex value continues on from index i;
// gives the index after the last line taken, i itself when the text is no value.
std::size_t parseValue(const std::vector<RawLine>& raw, std::size_t i, RegistryLine& line) {
    const std::string_view text = raw[i].text;
    std::string name;
    // "@" stands for the key's default value and leaves the name empty. front() needs a non-empty
    // text, which holds because parseDocument sends only lines of kind Other here and blank ones
    // are classed before.
    const std::size_t pos = text.front() == '@' ? 1 : parseQuoted(text, 0, name);
    if (pos >= text.size() || text[pos] != '=') return i;
    std::string data(text.substr(pos + 1));
    std::size_t next = i + 1;
    // "hex:01,\" followed by "  02" becomes "hex:01,02": the backslash goes, and so do the blanks
    // that indent the next line.
    while (data.starts_with("hex") && data.ends_with('\\')) {
        // The file ends where a continuation should follow: no value, so the line stays as it is
        // under kind Other.
        if (next == raw.size()) return i;
        data.pop_back();
        const std::string_view more = raw[next++].text;
        // For a line of blanks find_first_not_of gives npos, on which substr would throw; the
        // minimum makes it an empty piece instead.
        data += more.substr(std::min(more.find_first_not_of(" \t"), more.size()));
    }
    if (data == "-") {
        line.kind = LineKind::Deletion;
    } else if (auto value = parseValueData(data)) {
        line.kind = LineKind::Value;
        line.value = std::move(*value);
    } else {
        return i;
    }
    line.name = std::move(name);
    // All the lines taken go into one RegistryLine, byte for byte, so that a value nobody changes
    // is written back with its own line breaks.
    for (std::size_t j = i; j < next; ++j) line.raw += raw[j].raw;
    return next;
}

RegistryLine plainLine(const RawLine& raw, bool first) {
    RegistryLine line{raw.raw, LineKind::Other, {}, {}, {}};
    const std::string_view text = raw.text;
    // Only the first line of the file can be the header; the same words further down are an
    // ordinary line.
    if (first && std::find(std::begin(kHeaders), std::end(kHeaders), text) != std::end(kHeaders)) {
        line.kind = LineKind::Header;
    } else if (text.find_first_not_of(" \t") == std::string_view::npos) {
        line.kind = LineKind::Blank;
    } else if (text[text.find_first_not_of(" \t")] == ';') {
        line.kind = LineKind::Comment;
    } else if (text.front() == '[') {
        // At least one character is needed between the brackets, and "[-" marks a key to be
        // deleted. "[A\B]" has 5 characters, of which the 3 from index 1 are the path.
        const bool wellFormed = text.size() >= 3 && text.back() == ']' && text[1] != '-';
        line.kind = wellFormed ? LineKind::Key : LineKind::OtherKey;
        if (wellFormed) line.keyPath = std::string(text.substr(1, text.size() - 2));
    }
    return line;
}

// The line as the file holds it: in its encoding, with its line ends.
std::string fileLine(const RegistryDocument& document, std::string_view text) {
    std::string withEnds;
    // Callers write "\n" throughout; the document's own line end is put in here, before the
    // encoding, so that UTF-16 files get it in whole units.
    for (const char c : text) {
        if (c == '\n') {
            withEnds += document.lineEnd;
        } else {
            withEnds += c;
        }
    }
    return encodeText(withEnds, document.utf16);
}

RegistryLine newLine(const RegistryDocument& document, LineKind kind, std::string_view text) {
    return RegistryLine{fileLine(document, text), kind, {}, {}, {}};
}

// Lines go in before index at; the line before them must then end its line.
void insertLines(RegistryDocument& document, std::size_t at, std::vector<RegistryLine> lines) {
    // Without this, a last line that has no line end would run together with the first inserted
    // one.
    if (at > 0 && !endsWithLineBreak(document.lines[at - 1].raw, document.utf16)) {
        std::string& raw = document.lines[at - 1].raw;
        // A UTF-16 file cut in the middle of a code unit: the stray byte is
        // completed, or every line after it would be read out of step.
        if (document.utf16 && raw.size() % 2 != 0) raw += '\0';
        raw += encodeText(document.lineEnd, document.utf16);
    }
    document.lines.insert(document.lines.begin() + static_cast<std::ptrdiff_t>(at),
                          std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
}

struct KeySections {
    std::optional<std::size_t> lastSectionEnd;  // after the last non-blank line of the key's last section
    std::optional<std::size_t> winner;          // the last Value or Deletion line of the name
};

// One pass: where the key's last section ends, and which line gives the value of name.
KeySections scanKey(const RegistryDocument& document, std::string_view keyPath, std::string_view name) {
    KeySections found;
    bool inKey = false;
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        const RegistryLine& line = document.lines[i];
        if (endsSection(line.kind)) {
            // Sections of one key may be scattered over the file; each of them switches the scan
            // on again.
            inKey = line.kind == LineKind::Key && sameName(line.keyPath, keyPath);
            // The section's own line counts, so an empty section ends right after it.
            if (inKey) found.lastSectionEnd = i + 1;
            continue;
        }
        if (!inKey) continue;
        // Blank lines do not move the end, so a value added there lands above the gap that
        // separates the next section.
        if (line.kind != LineKind::Blank) found.lastSectionEnd = i + 1;
        if ((line.kind == LineKind::Value || line.kind == LineKind::Deletion) && sameName(line.name, name)) {
            // Later lines overwrite earlier ones, and a deletion counts too, so that it can cancel
            // a value set above it.
            found.winner = i;
        }
    }
    return found;
}

}  // namespace

bool sameName(std::string_view a, std::string_view b) {
    if (a == b) return true;
    // Plain ASCII names, compared without regard to case, are settled here without building ICU
    // strings.
    if (isAscii(a) && isAscii(b)) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiLower(x) == asciiLower(y); });
    }
    const auto unicode = [](std::string_view text) {
        return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    };
    // Names beyond ASCII are compared by Unicode case folding, for which lowering single bytes
    // would not do.
    return unicode(a).caseCompare(unicode(b), U_FOLD_CASE_DEFAULT) == 0;
}

// The parts are views into the text of path, which has to outlive them. "A\B" gives "A" and "B";
// an empty path gives one empty part, not none.
std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t cut = path.find('\\');
        parts.push_back(path.substr(0, cut));
        if (cut == std::string_view::npos) return parts;
        path.remove_prefix(cut + 1);
    }
}

RegistryDocument parseDocument(std::string_view bytes) {
    const RawLines raw = splitRawLines(bytes);
    RegistryDocument document;
    document.utf16 = raw.utf16;
    // The first line decides the line end for lines added later; existing lines keep their own.
    // The explicit length of 4 is needed because the UTF-16 pattern contains zero bytes.
    if (!raw.lines.empty() && raw.lines.front().raw.ends_with(raw.utf16 ? std::string_view("\r\0\n\0", 4) : "\r\n")) {
        document.lineEnd = "\r\n";
    }
    bool inSection = false;
    // No step in the loop head: a value may take several raw lines, and parseValue says where to
    // go on.
    for (std::size_t i = 0; i < raw.lines.size();) {
        RegistryLine line = plainLine(raw.lines[i], i == 0);
        // Value syntax is tried only below a usable key; elsewhere the line stays Other and is
        // merely carried along.
        if (line.kind == LineKind::Other && inSection) {
            RegistryLine value;
            if (const std::size_t next = parseValue(raw.lines, i, value); next != i) {
                document.lines.push_back(std::move(value));
                i = next;
                continue;
            }
        }
        // A key line that is not well formed turns this off, so the lines under it are not read as
        // values until the next good key.
        if (endsSection(line.kind)) inSection = line.kind == LineKind::Key;
        document.lines.push_back(std::move(line));
        ++i;
    }
    return document;
}

std::string formatDocument(const RegistryDocument& document) {
    std::string out;
    // The raw bytes hold the line ends and the BOM already, so a document that was parsed and not
    // edited comes out as it went in.
    for (const RegistryLine& line : document.lines) out += line.raw;
    return out;
}

std::optional<SettingValue> findValue(const RegistryDocument& document, std::string_view keyPath,
                                      std::string_view name) {
    const std::optional<std::size_t> winner = scanKey(document, keyPath, name).winner;
    // When the last line for the name is a deletion there is no value, even if an earlier line
    // sets one.
    if (!winner || document.lines[*winner].kind != LineKind::Value) return std::nullopt;
    return document.lines[*winner].value;
}

bool hasKey(const RegistryDocument& document, std::string_view keyPath) {
    return std::any_of(document.lines.begin(), document.lines.end(), [&](const RegistryLine& line) {
        return line.kind == LineKind::Key && sameName(line.keyPath, keyPath);
    });
}

void ensureHeader(RegistryDocument& document) {
    // The header put in below has this kind and stands first, so a second call changes nothing.
    if (!document.lines.empty() && document.lines.front().kind == LineKind::Header) return;
    std::vector<RegistryLine> lines{newLine(document, LineKind::Header, std::string(kHeaders[0]) + '\n')};
    // A new file gets a blank line between the header and its first key.
    if (document.lines.empty()) lines.push_back(newLine(document, LineKind::Blank, "\n"));
    if (document.utf16) lines.front().raw = "\xFF\xFE" + lines.front().raw;
    insertLines(document, 0, std::move(lines));
}

// Before the keys below it, else after the last section below its parent, else at the end.
void ensureKey(RegistryDocument& document, std::string_view keyPath) {
    const std::size_t cut = keyPath.rfind('\\');
    const std::string_view parent = cut == std::string_view::npos ? std::string_view() : keyPath.substr(0, cut);
    std::optional<std::size_t> below;
    std::optional<std::size_t> afterParent;
    bool inParent = false;
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        const RegistryLine& line = document.lines[i];
        if (!endsSection(line.kind)) continue;
        // Any bracketed line closes the section before it. The index moves on with each section
        // within the parent, so the last one decides.
        if (inParent) afterParent = i;
        inParent = false;
        if (line.kind != LineKind::Key) continue;
        if (sameName(line.keyPath, keyPath)) return;  // the key has a section already
        // Only the first key below counts, so that the new section stands ahead of the keys under
        // it that come later.
        if (!below && isWithin(line.keyPath, keyPath)) below = i;
        // A path without a backslash has no parent and, unless a key below it exists, goes to the
        // end.
        inParent = !parent.empty() && isWithin(line.keyPath, parent);
    }
    if (inParent) afterParent = document.lines.size();
    // With the sections [A], [A\C] and [B], a new "A\B" goes in just before [B]; if [A\B\D] were
    // there, it would go before that instead.
    const std::size_t at = below.value_or(afterParent.value_or(document.lines.size()));
    std::vector<RegistryLine> lines;
    // At the end of the file a blank line sets the new section apart, unless one is there already.
    if (at == document.lines.size() && at > 0 && document.lines.back().kind != LineKind::Blank) {
        lines.push_back(newLine(document, LineKind::Blank, "\n"));
    }
    lines.push_back(newLine(document, LineKind::Key, "[" + std::string(keyPath) + "]\n"));
    // newLine fills in only the bytes and the kind; without the path, scanKey would not find the
    // section that was just added.
    lines.back().keyPath = std::string(keyPath);
    lines.push_back(newLine(document, LineKind::Blank, "\n"));
    insertLines(document, at, std::move(lines));
}

void setValue(RegistryDocument& document, std::string_view keyPath, const std::string& name,
              const SettingValue& value) {
    // Has to come before the scan: it guarantees a section for the key, which is why
    // lastSectionEnd can be used unchecked below.
    ensureKey(document, keyPath);
    const KeySections found = scanKey(document, keyPath, name);
    if (found.winner && document.lines[*found.winner].kind == LineKind::Value) {
        RegistryLine& line = document.lines[*found.winner];
        const bool terminated = endsWithLineBreak(line.raw, document.utf16);
        // Uses the name as the file spells it, which may differ in case from the one asked for.
        std::string text = formatValueLine(line.name, value);
        // A last line that had no line end stays without one; only the final newline of the new
        // text is dropped.
        if (!terminated) text.pop_back();
        // Replaces the raw bytes as a whole, with the continuation lines of a long hex value.
        line.raw = fileLine(document, text);
        line.value = value;
        return;
    }
    RegistryLine line = newLine(document, LineKind::Value, formatValueLine(name, value));
    line.name = name;
    line.value = value;
    // After the last non-blank line of the key's last section, and so after a deletion of the same
    // name, which the new line then overrides.
    insertLines(document, *found.lastSectionEnd, {std::move(line)});
}

}  // namespace assistant::platform::posix

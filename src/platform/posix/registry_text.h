// The settings file as regedit writes it: a header ("REGEDIT4", or "Windows
// Registry Editor Version 5.00", saved in UTF-16LE with a BOM), then a [section]
// per key with its typed values, comments and blank lines between. Every line
// is kept as it was read, byte for byte, those it cannot parse too: a write
// changes only the line of the value it sets and adds the lines it must.
#pragma once

#include "platform/system_services.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assistant::platform::posix {

inline constexpr std::string_view kRegistryRoot = "HKEY_CURRENT_USER";

enum class LineKind {
    Header,
    Blank,
    Comment,
    Key,       // [path]: the lines up to the next section are its values
    OtherKey,  // [-path] or a bracket that does not close: a section of no key
    Value,     // "name"=data or @=data, with the lines that a long hex value continues on
    Deletion,  // "name"=-: the value is gone
    Other,     // anything else, read as nothing
};

struct RegistryLine {
    std::string raw;  // as in the file, the line end included (absent on an unterminated last line)
    LineKind kind = LineKind::Other;
    std::string keyPath;  // Key
    std::string name;     // Value and Deletion; empty for the default value, "@"
    SettingValue value;   // Value
};

struct RegistryDocument {
    bool utf16 = false;            // the file is UTF-16LE with a BOM; texts here are UTF-8 all the same
    std::string lineEnd = "\n";    // for the lines that a write adds: the file's own
    std::vector<RegistryLine> lines;
};

// Names compare as the registry compares them: without regard to case.
bool sameName(std::string_view a, std::string_view b);
std::vector<std::string_view> splitPath(std::string_view path);

// Never fails: what it cannot read is kept as Other lines.
RegistryDocument parseDocument(std::string_view bytes);
// The lines' bytes: a document that no write changed comes out as it was read.
std::string formatDocument(const RegistryDocument& document);

// The value as an import would leave it: the last line of that name under any
// section of the key wins. Paths are from the root, e.g. "HKEY_CURRENT_USER\\Software".
std::optional<SettingValue> findValue(const RegistryDocument& document, std::string_view keyPath,
                                      std::string_view name);
bool hasKey(const RegistryDocument& document, std::string_view keyPath);
// The header first, as regedit needs it to import the file.
void ensureHeader(RegistryDocument& document);
// A new key goes where an export would list it.
void ensureKey(RegistryDocument& document, std::string_view keyPath);
// The line that gave the value is rewritten, the case of its name kept; else a
// line is added at the end of the key's last section (the key made if missing).
void setValue(RegistryDocument& document, std::string_view keyPath, const std::string& name,
              const SettingValue& value);

}  // namespace assistant::platform::posix

// The text format of the settings file, as regedit exports it: "REGEDIT4",
// then a [section] per key with its typed values.
#pragma once

#include "platform/system_services.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assistant::platform::posix {

inline constexpr std::string_view kRegistryRoot = "HKEY_CURRENT_USER";
// Characters that would break a line of the file.
inline constexpr std::string_view kLineBreaking("\0\r\n", 3);

struct NamedValue {
    std::string name;  // empty: the key's default value, "@"
    SettingValue value;
};

struct RegistryKey {
    std::string path;  // from the root, e.g. "HKEY_CURRENT_USER\\Software"
    std::vector<NamedValue> values;
};

using RegistryDocument = std::vector<RegistryKey>;

// Names compare as the registry compares them: without regard to case.
bool sameName(std::string_view a, std::string_view b);
std::vector<std::string_view> splitPath(std::string_view path);
std::optional<std::size_t> findKey(const RegistryDocument& document, std::string_view path);
// A new key goes where an export would list it; gives its index.
std::size_t ensureKey(RegistryDocument& document, std::string_view path);
// A value that exists keeps its place and the case of its name.
void setValue(RegistryKey& key, const std::string& name, const SettingValue& value);

// nullopt when the text is not exactly this format.
std::optional<RegistryDocument> parseDocument(std::string_view text);
std::string formatDocument(const RegistryDocument& document);

}  // namespace assistant::platform::posix

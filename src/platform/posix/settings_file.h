// The per-user settings store on Linux: keys under HKEY_CURRENT_USER with their
// typed values, kept in a text file in the format that regedit exports.
#pragma once

#include "platform/system_services.h"

#include <optional>
#include <string>

namespace assistant::platform::posix {

// ${XDG_CONFIG_HOME:-$HOME/.config}/Kelvodyne/user.reg; empty when there is no
// home, which means there is no store.
std::string settingsFilePath();

// The value of name under HKEY_CURRENT_USER\keyPath ("" is the default value).
// Names compare without regard to case. A REG_SZ comes with its terminating NUL,
// as the registry gives it. nullopt when the value is missing or the file cannot
// be read; the lines that cannot be parsed are passed over.
std::optional<SettingValue> querySettingFile(const std::string& file, const std::string& keyPath,
                                             const std::string& name);

// Creates every missing key of the path and the folder, and replaces the file
// atomically, keeping every other line as it was, those it cannot parse too.
// False, and the file untouched, when the file cannot be read, the names cannot
// be held or the write fails.
bool storeSettingFile(const std::string& file, const std::string& keyPath, const std::string& name,
                      const SettingValue& value);

}  // namespace assistant::platform::posix

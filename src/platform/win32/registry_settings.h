// The per-user settings in the registry under HKEY_CURRENT_USER. Key paths and
// value names are in the ANSI code page; the key is opened per call.
#pragma once

#include "platform/system_services.h"

#include <optional>
#include <string>

namespace assistant::platform::win32 {

std::optional<SettingValue> queryRegistryValue(const std::string& keyPath, const std::string& name);
bool storeRegistryValue(const std::string& keyPath, const std::string& name, const SettingValue& value);

}  // namespace assistant::platform::win32

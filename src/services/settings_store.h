// The per-user setting ShowCard, under HKEY_CURRENT_USER.
#pragma once

#include "platform/system_services.h"

#include <cstdint>
#include <string>

namespace assistant {

inline constexpr const char* kSettingsKeyPath = "Software\\Kelvodyne\\Tarvik\\TARVIKMON";

// The stored 32-bit number, or the default when it is missing or of another type.
std::int32_t readRegLong(platform::SystemServices& sys, const std::string& name, std::int32_t defaultValue);
void writeRegLong(platform::SystemServices& sys, const std::string& name, std::int32_t value);

}  // namespace assistant

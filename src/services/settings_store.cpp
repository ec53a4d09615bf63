/*
 * Converts a 32-bit number to and from the four little-endian bytes of a stored setting. A failed
 * query gives the default, and a failed store is not reported to the caller.
 */
#include "services/settings_store.h"

#include "base/attempt.h"

namespace assistant {

std::int32_t readRegLong(platform::SystemServices& sys, const std::string& name, std::int32_t defaultValue) {
    std::optional<platform::SettingValue> stored;
    attempt([&] { stored = sys.querySetting(kSettingsKeyPath, name); });
    if (!stored || stored->type != platform::kRegDword || stored->bytes.size() != 4) return defaultValue;
    std::uint32_t bits = 0;
    // Starts at the highest byte: 01 02 00 00 gives 0x0201, which is 513.
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(stored->bytes[static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(bits);
}

void writeRegLong(platform::SystemServices& sys, const std::string& name, std::int32_t value) {
    // Unsigned, so negative values split cleanly: -1 becomes four FF bytes.
    const auto bits = static_cast<std::uint32_t>(value);
    std::string bytes(4, '\0');
    for (std::size_t i = 0; i < 4; ++i) bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    attempt([&] { sys.storeSetting(kSettingsKeyPath, name, {platform::kRegDword, bytes}); });
}

}  // namespace assistant

/*
 * Reads and writes single values under HKEY_CURRENT_USER, each as a type and its raw bytes. Both
 * functions hold the key in a UniqueKey, which closes it on every way out.
 */
#include "platform/win32/registry_settings.h"

#include "platform/win32/unique_handle.h"

namespace assistant::platform::win32 {

std::optional<SettingValue> queryRegistryValue(const std::string& keyPath, const std::string& name) {
    UniqueKey key;
    if (::RegOpenKeyA(HKEY_CURRENT_USER, keyPath.c_str(), key.receive()) != ERROR_SUCCESS) return std::nullopt;
    // The value may grow between asking its size and reading it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD type = 0;
        DWORD size = 0;
        if (::RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        SettingValue value{type, std::string(size, '\0')};
        const LONG read = ::RegQueryValueExA(key.get(), name.c_str(), nullptr, &type,
                                             reinterpret_cast<BYTE*>(value.bytes.data()), &size);
        // The value outgrew the size just asked for, so the next round asks again; after three
        // such rounds the caller gets nothing.
        if (read == ERROR_MORE_DATA) continue;
        if (read != ERROR_SUCCESS) return std::nullopt;
        value.type = type;
        // The value may also have shrunk: size now holds the count of bytes really read.
        value.bytes.resize(size);
        return value;
    }
    return std::nullopt;
}

bool storeRegistryValue(const std::string& keyPath, const std::string& name, const SettingValue& value) {
    UniqueKey key;
    // This opens the key if it exists and creates it otherwise, so a first store needs no
    // preparation.
    if (::RegCreateKeyA(HKEY_CURRENT_USER, keyPath.c_str(), key.receive()) != ERROR_SUCCESS) return false;
    return ::RegSetValueExA(key.get(), name.c_str(), 0, value.type,
                            reinterpret_cast<const BYTE*>(value.bytes.data()),
                            static_cast<DWORD>(value.bytes.size())) == ERROR_SUCCESS;
}

}  // namespace assistant::platform::win32

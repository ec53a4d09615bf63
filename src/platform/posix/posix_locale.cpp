#include "platform/posix/posix_locale.h"

#include <unicode/uloc.h>

#include <cstdlib>

namespace assistant::platform::posix {

std::uint32_t posixThreadLocale() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        if (const char* value = std::getenv(variable); value && value[0] != '\0') return lcidForPosixLocale(value);
    }
    return kFallbackLocale;
}

std::uint32_t lcidForPosixLocale(std::string_view name) {
    // The character set and the modifier say nothing of language and region.
    const std::string base(name.substr(0, name.find_first_of(".@")));
    if (base.empty() || base == "C" || base == "POSIX") return kFallbackLocale;
    const std::uint32_t lcid = uloc_getLCID(base.c_str());
    return lcid != 0 ? lcid : kFallbackLocale;
}

}  // namespace assistant::platform::posix

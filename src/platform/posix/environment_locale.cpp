#include "platform/posix/environment_locale.h"

#include <langinfo.h>

#include <cstdlib>
#include <initializer_list>

namespace assistant::platform::posix {
namespace {

// LC_ALL, then the category's own variable, then LANG, as setlocale resolves "".
std::string environmentLocaleName(const char* categoryVariable) {
    for (const char* variable : {"LC_ALL", categoryVariable, "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return "C";
}

}  // namespace

EnvironmentLocale::EnvironmentLocale(LocaleCategory category) {
    const bool time = category == LocaleCategory::Time;
    // The same locale's LC_CTYPE comes along, so that its character set is the
    // one in which this category's texts are written.
    const int mask = (time ? LC_TIME_MASK : 0) | LC_CTYPE_MASK;
    locale_ = ::newlocale(mask, environmentLocaleName(time ? "LC_TIME" : "LC_CTYPE").c_str(), nullptr);
    if (!locale_) locale_ = ::newlocale(mask, "C", nullptr);
}

EnvironmentLocale::~EnvironmentLocale() {
    if (locale_) ::freelocale(locale_);
}

std::string EnvironmentLocale::charset() const {
    return locale_ ? ::nl_langinfo_l(CODESET, locale_) : "";
}

}  // namespace assistant::platform::posix

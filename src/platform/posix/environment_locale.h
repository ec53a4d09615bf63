// The locale that the environment chooses for one category, as
// setlocale(LC_ALL, "") in main would, read without touching the process's own.
#pragma once

#include <locale.h>

#include <string>

namespace assistant::platform::posix {

enum class LocaleCategory { Ctype, Time };

class EnvironmentLocale {
public:
    // The C locale when the chosen one is not installed.
    explicit EnvironmentLocale(LocaleCategory category);
    ~EnvironmentLocale();
    EnvironmentLocale(const EnvironmentLocale&) = delete;
    EnvironmentLocale& operator=(const EnvironmentLocale&) = delete;

    // Null only when not even the C locale could be had (out of memory).
    locale_t get() const { return locale_; }
    // The character set of that locale's data; empty when there is none.
    std::string charset() const;

private:
    locale_t locale_ = nullptr;
};

}  // namespace assistant::platform::posix

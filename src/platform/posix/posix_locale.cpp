#include "platform/posix/posix_locale.h"

#include <unicode/uloc.h>

#include <array>
#include <cstdlib>
#include <utility>

namespace assistant::platform::posix {
namespace {

// Where the Windows identifier depends on the script, the name must carry it:
// glibc's modifiers that name a script, and the script that glibc's locales of
// those languages are written in when no modifier says otherwise.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kModifierScripts{{
    {"latin", "Latn"}, {"cyrillic", "Cyrl"}, {"devanagari", "Deva"}, {"iqtelif", "Latn"}}};
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kDefaultScripts{{
    {"sr", "Cyrl"}, {"uz", "Latn"}}};

template <std::size_t N>
std::string_view lookUp(const std::array<std::pair<std::string_view, std::string_view>, N>& table,
                        std::string_view key) {
    for (const auto& [from, to] : table) {
        if (from == key) return to;
    }
    return {};
}

std::string_view scriptOf(std::string_view language, std::string_view modifier) {
    const std::string_view named = lookUp(kModifierScripts, modifier);
    return named.empty() ? lookUp(kDefaultScripts, language) : named;
}

}  // namespace

std::uint32_t posixThreadLocale() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        if (const char* value = std::getenv(variable); value && value[0] != '\0') return lcidForPosixLocale(value);
    }
    return kFallbackLocale;
}

std::uint32_t lcidForPosixLocale(std::string_view name) {
    // The character set says nothing of language and region; the modifier may name the script.
    const std::size_t at = name.find('@');
    const std::string_view modifier = at == std::string_view::npos ? std::string_view() : name.substr(at + 1);
    const std::string base(name.substr(0, name.find_first_of(".@")));
    if (base.empty() || base == "C" || base == "POSIX") return kFallbackLocale;
    const std::size_t underscore = base.find('_');
    const std::string_view language = std::string_view(base).substr(0, underscore);
    if (const std::string_view script = scriptOf(language, modifier); !script.empty()) {
        std::string withScript = std::string(language) + '_' + std::string(script);
        if (underscore != std::string::npos) withScript += base.substr(underscore);
        // Only an identifier of its own for the script counts, not the bare language it falls back to.
        if (const std::uint32_t lcid = uloc_getLCID(withScript.c_str()); (lcid & 0xFC00) != 0) return lcid;
    }
    const std::uint32_t lcid = uloc_getLCID(base.c_str());
    return lcid != 0 ? lcid : kFallbackLocale;
}

}  // namespace assistant::platform::posix

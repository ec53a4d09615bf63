#include "bridge/language_choice.h"

#include <cstdlib>
#include <string_view>
#include <vector>

namespace assistant::bridge {
namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::vector<std::string> split(std::string_view list, char separator) {
    std::vector<std::string> items;
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(separator, start), list.size());
        if (end > start) items.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

// What a locale name such as "zh_HK.UTF-8@stroke" may be shipped as, most exact first:
// the language with its territory, the script that territory writes, the bare language.
std::vector<std::string> namesFor(std::string_view locale) {
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    const std::string_view language = base.substr(0, base.find('_'));
    std::vector<std::string> names{std::string(base)};
    if (language == "zh") {
        // Chinese is shipped by script: Hong Kong and Macau read the traditional
        // characters of Taiwan, Singapore and a bare "zh" the simplified ones.
        const bool traditional = base == "zh_HK" || base == "zh_MO" || base == "zh_TW";
        names.emplace_back(traditional ? "zh_TW" : "zh_CN");
    }
    names.emplace_back(language);
    return names;
}

}  // namespace

LocaleVariables LocaleVariables::fromEnvironment() {
    return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

std::string chooseLanguage(const LocaleVariables& locale, const std::function<bool(const std::string&)>& ships) {
    std::string messages = locale.lcAll;
    if (messages.empty()) messages = locale.lcMessages;
    if (messages.empty()) messages = locale.lang;
    // gettext reads LANGUAGE only when the messages are not those of the C locale,
    // and then reads nothing else.
    if (messages.empty() || messages == "C" || messages == "POSIX") return "";
    const std::vector<std::string> wanted = locale.language.empty() ? std::vector{messages} : split(locale.language, ':');
    for (const std::string& entry : wanted)
        for (const std::string& name : namesFor(entry))
            if (!name.empty() && ships(name)) return name;
    return "";
}

std::filesystem::path assistantForLocale(const std::filesystem::path& programFolder, const std::string& ownLanguage,
                                         const LocaleVariables& locale) {
    const std::filesystem::path languages = programFolder.parent_path() / "languages";
    const auto programOf = [&](const std::string& name) { return languages / name / "Assistant" / "tarvikmon"; };
    const std::string chosen = chooseLanguage(locale, [&](const std::string& name) {
        std::error_code failure;
        return name == ownLanguage || std::filesystem::exists(programOf(name), failure);
    });
    if (chosen.empty() || chosen == ownLanguage) return programFolder / "tarvikmon";
    return programOf(chosen);
}

}  // namespace assistant::bridge

// The language that a user's start of the assistant runs in: the first language
// of the user's locale, read as gettext reads it, that the product ships, else the
// language of the program folder itself. Each shipped language has a program
// folder of its own, languages/<language>/Assistant beside Assistant/, with its
// content file and its help beside it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace assistant::bridge {

// LANGUAGE, LC_ALL, LC_MESSAGES and LANG, empty where unset.
struct LocaleVariables {
    std::string language, lcAll, lcMessages, lang;

    static LocaleVariables fromEnvironment();
};

// The name of the first shipped language ("de", "zh_TW") that the locale asks for,
// or "" when it asks for none of them. `ships` answers for a gettext name: ll or ll_CC.
std::string chooseLanguage(const LocaleVariables& locale, const std::function<bool(const std::string&)>& ships);

// The assistant to start for the locale: languages/<language>/Assistant/tarvikmon
// beside `programFolder` when the locale's language is installed there and is not the
// folder's own (`ownLanguage`), else `programFolder`/tarvikmon.
std::filesystem::path assistantForLocale(const std::filesystem::path& programFolder, const std::string& ownLanguage,
                                         const LocaleVariables& locale);

}  // namespace assistant::bridge

// The language of a start follows the user's locale as gettext reads it.
#include "bridge/language_choice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace assistant::bridge {
namespace {

// Checks which shipped language a set of locale variables leads to, and then which program is
// started for it. chooseLanguage() is given a test of what is shipped and yields a name or an
// empty string; assistantForLocale() turns the locale into a path and falls back to the program in
// the folder it was given.
const std::set<std::string> kShipped{"en", "ja", "zh_CN", "zh_TW", "ko", "ru", "pl", "el", "tr", "de", "fr"};

TEST(LanguageChoice, FollowsTheLocaleAsGettextReadsIt) {
    // The four strings stand for LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that order; an empty
    // one counts as not set. An empty result means that no shipped language was chosen: for
    // pt_BR:it neither entry is shipped, and LANG is not asked although tr is.
    const struct {
        LocaleVariables locale;
        const char* chosen;
    } cases[] = {
        {{"", "", "", "ko_KR.UTF-8"}, "ko"},
        {{"", "", "", "de_AT.UTF-8"}, "de"},
        {{"", "", "", "fr_CA.ISO-8859-1"}, "fr"},
        {{"", "", "", "sr_RS@latin"}, ""},
        {{"", "", "", "xx_YY.UTF-8"}, ""},
        {{"", "", "", ""}, ""},
        {{"", "ru_RU.UTF-8", "pl_PL.UTF-8", "de_DE.UTF-8"}, "ru"},  // LC_ALL over the others
        {{"", "", "pl_PL.UTF-8", "de_DE.UTF-8"}, "pl"},             // LC_MESSAGES over LANG
        {{"el:fr", "", "", "de_DE.UTF-8"}, "el"},                   // LANGUAGE over the locale
        {{"pt_BR:fr:de", "", "", "de_DE.UTF-8"}, "fr"},             // its first shipped entry
        {{"pt_BR:it", "", "", "tr_TR.UTF-8"}, ""},                  // and nothing else, as gettext
        {{"en_GB:de", "", "", "de_DE.UTF-8"}, "en"},
        {{"de", "C", "", "ko_KR.UTF-8"}, ""},                       // the C locale ignores LANGUAGE
        {{"de", "", "", "POSIX"}, ""},
        {{"", "", "", "zh_TW.UTF-8"}, "zh_TW"},
        {{"", "", "", "zh_HK.UTF-8"}, "zh_TW"},
        {{"", "", "", "zh_SG.GBK"}, "zh_CN"},
        {{"zh", "", "", "en_US.UTF-8"}, "zh_CN"},
        {{"", "", "", "ja_JP.eucJP"}, "ja"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.language + "|" + c.locale.lcAll + "|" + c.locale.lcMessages + "|" + c.locale.lang);
        EXPECT_EQ(chooseLanguage(c.locale, [](const std::string& name) { return kShipped.count(name) > 0; }), c.chosen);
    }
}

TEST(LanguageChoice, StartsTheProgramOfTheLanguageFolderThatIsInstalled) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / "language-choice";
    fs::remove_all(root);
    const fs::path program = root / "Assistant";
    fs::create_directories(program);
    fs::create_directories(root / "languages" / "ko" / "Assistant");
    // An empty file will do, because the expectations turn only on its being there.
    std::ofstream(root / "languages" / "ko" / "Assistant" / "tarvikmon") << "";
    fs::create_directories(root / "languages" / "de" / "Assistant");  // a folder without its program

    EXPECT_EQ(assistantForLocale(program, "en", {"", "", "", "ko_KR.UTF-8"}),
              root / "languages" / "ko" / "Assistant" / "tarvikmon");
    // de has a folder but no program, en is the language of the given folder itself, xx has no
    // folder and an empty locale names nothing; each ends at the program in the given folder.
    for (const char* other : {"de_DE.UTF-8", "en_US.UTF-8", "xx_YY", ""})
        EXPECT_EQ(assistantForLocale(program, "en", {"", "", "", other}), program / "tarvikmon") << other;
    EXPECT_EQ(assistantForLocale(program, "ko", {"", "", "", "ko_KR.UTF-8"}), program / "tarvikmon")
        << "the folder's own language";
    fs::remove_all(root);
}

}  // namespace
}  // namespace assistant::bridge

/*
 * Checks three conversions against tables of expected values: a POSIX locale name to a numeric
 * identifier, the process environment to such an identifier, and an identifier to the text of its
 * ANSI code page. The environment cases change the real variables of the test process, so their
 * fixture saves the values beforehand and puts them back after the test. The other two groups pass
 * their input as an argument and need no fixture.
 */
#include "platform/posix/posix_locale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace assistant::platform::posix {
namespace {

TEST(PosixLocale, MapsPosixNamesToLocaleIdentifiers) {
    struct Case {
        std::string name;
        std::uint32_t want;
    };
    // The encoding after the dot leaves these results alone: de_DE.ISO-8859-15@euro and de_DE@euro
    // both give 0x0407. An empty name, an unknown one and a path all end at 0x0409, the same value
    // as C and POSIX.
    const std::vector<Case> cases = {
        {"ja_JP.UTF-8", 0x0411},
        {"en_IN", 0x4009},
        {"de_DE.ISO-8859-15@euro", 0x0407},
        {"de_DE@euro", 0x0407},
        {"en_US.UTF-8", 0x0409},
        {"zh_TW.Big5", 0x0404},
        {"zh_CN.GB18030", 0x0804},
        // The script that glibc's name implies, or that its modifier names, chooses the identifier.
        {"sr_RS.UTF-8", 0x281A},
        {"sr_RS.UTF-8@latin", 0x241A},
        {"sr_RS@latin", 0x241A},
        {"sr_ME", 0x301A},
        {"uz_UZ.UTF-8", 0x0443},
        {"uz_UZ@cyrillic", 0x0843},
        {"ks_IN@devanagari", 0x0860},
        {"be_BY@latin", 0x0423},
        {"tt_RU@iqtelif", 0x0444},
        {"bs_BA", 0x141A},
        {"C", 0x0409},
        {"C.UTF-8", 0x0409},
        {"POSIX", 0x0409},
        {"", 0x0409},
        {"xx_YY.UTF-8", 0x0409},
        {"/etc/passwd", 0x0409},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lcidForPosixLocale(c.name), c.want);
    }
}

class ThreadLocale : public ::testing::Test {
protected:
    // TearDown pairs saved[i] with kVariables[i], so SetUp has to fill saved in this order.
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_CTYPE", "LANG"};

    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The text is copied because a later setenv may invalidate the pointer from getenv.
            // The optional keeps an unset variable apart from one set to an empty string.
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved.size(); ++i) set(kVariables[i], saved[i]);
    }
    // No value removes the variable, while an empty string leaves it set but empty; the table
    // below needs both states.
    static void set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    std::vector<std::optional<std::string>> saved;
};

TEST_F(ThreadLocale, TakesTheFirstVariableThatIsSet) {
    struct Case {
        std::optional<std::string> all, ctype, lang;
        std::uint32_t want;
    };
    // An empty LC_ALL is passed over, so the second row takes de_DE from LC_CTYPE and gives
    // 0x0407. "C" does count as set: it wins over both later variables and gives 0x0409.
    const std::vector<Case> cases = {
        {"ja_JP.UTF-8", "de_DE.UTF-8", "en_IN.UTF-8", 0x0411},
        {"", "de_DE.UTF-8", "en_IN.UTF-8", 0x0407},
        {std::nullopt, std::nullopt, "en_IN.UTF-8", 0x4009},
        {"C", "de_DE.UTF-8", "en_IN.UTF-8", 0x0409},
        {std::nullopt, std::nullopt, std::nullopt, 0x0409},
    };
    for (const Case& c : cases) {
        set("LC_ALL", c.all);
        set("LC_CTYPE", c.ctype);
        set("LANG", c.lang);
        EXPECT_EQ(posixThreadLocale(), c.want) << c.lang.value_or("(unset)");
    }
}

TEST(AnsiCodePage, GivesWhatWindowsGives) {
    struct Case {
        std::uint32_t locale;
        const char* want;
    };
    // The low ten bits hold the language and the next six the region, so 0x0004 | 0x3C00 is
    // language 4 with region 15. The sort order sits above them in bits 16 to 19: 0x00010407 is
    // still German, while 0x00100409 sets bit 20 and gives an empty text. Hindi's "0" is a real
    // answer, for a locale without an ANSI code page, and differs from that empty text.
    const std::vector<Case> cases = {
        {0x0409, "1252"},      // English (United States)
        {0x4009, "1252"},      // English (India)
        {0x0407, "1252"},      // German
        {0x00010407, "1252"},  // German, phone-book sort
        {0x0411, "932"},       // Japanese
        {0x0412, "949"},       // Korean
        {0x0804, "936"},       // Chinese (China)
        {0x1004, "936"},       // Chinese (Singapore)
        {0x0404, "950"},       // Chinese (Taiwan)
        {0x0C04, "950"},       // Chinese (Hong Kong)
        {0x1404, "950"},       // Chinese (Macao)
        {0x0415, "1250"},      // Polish
        {0x041A, "1250"},      // Croatian
        {0x081A, "1250"},      // Serbian (Latin)
        {0x0C1A, "1251"},      // Serbian (Cyrillic)
        {0x0419, "1251"},      // Russian
        {0x043F, "1251"},      // Kazakh
        {0x0408, "1253"},      // Greek
        {0x041F, "1254"},      // Turkish
        {0x042C, "1254"},      // Azerbaijani (Latin)
        {0x082C, "1251"},      // Azerbaijani (Cyrillic)
        {0x040D, "1255"},      // Hebrew
        {0x0401, "1256"},      // Arabic (Saudi Arabia)
        {0x0429, "1256"},      // Persian
        {0x0420, "1256"},      // Urdu
        {0x0425, "1257"},      // Estonian
        {0x0427, "1257"},      // Lithuanian
        {0x042A, "1258"},      // Vietnamese
        {0x041E, "874"},       // Thai
        {0x0439, "0"},         // Hindi
        {0x0000, ""},          // neutral
        {0x0004 | 0x3C00, ""}, // Chinese of no known region
        {0x03FF, ""},          // no such language
        {0x00100409, ""},      // reserved bits set
    };
    for (const Case& c : cases) {
        EXPECT_EQ(defaultAnsiCodePageText(c.locale), c.want) << std::hex << c.locale;
    }
}

}  // namespace
}  // namespace assistant::platform::posix

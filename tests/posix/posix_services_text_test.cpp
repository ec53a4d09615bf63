/*
 * Checks regional date and time texts, and conversion between a locale's character set and UTF-8.
 * The format cases set the locale variables first and build the services afterwards, so the
 * services see the environment of the case from construction on. The conversion cases hand
 * TextCodec a charset name and compare exact bytes, some of them in both directions. The last test
 * joins the two halves: the environment picks the character set, and the text goes through the
 * services' own decode and encode calls.
 */
#include "platform/posix/posix_services.h"

#include "platform/posix/text_codec.h"
#include "posix/posix_services_test_support.h"

#include <locale.h>

namespace assistant::platform::posix {
namespace {

using test_support::ScopedEnv;

bool installed(const char* locale) {
    const locale_t handle = ::newlocale(LC_ALL_MASK, locale, nullptr);
    if (handle) ::freelocale(handle);
    return handle != nullptr;
}

// The environment of one case; the variables not named are unset.
struct LocaleEnvironment {
    // LC_ALL outranks the LC_ variables of single categories, and these outrank LANG. LC_CTYPE is
    // therefore unset in each case, or a value inherited from the shell could choose the character
    // set instead of LANG.
    ScopedEnv all, time, ctype, lang;
    LocaleEnvironment(const char* lcAll, const char* lcTime, const char* lang)
        : all("LC_ALL", lcAll), time("LC_TIME", lcTime), ctype("LC_CTYPE", nullptr), lang("LANG", lang) {}
};

// `needs` names the locale whose formats are expected; it labels a failure and, in the second
// table, decides whether the case can run.
struct FormatCase {
    const char *lcAll, *lcTime, *lang, *needs, *date, *time;
};

void expectFormats(const FormatCase& c) {
    // Declared before the services, so it is destroyed after them and the variables hold for their
    // whole life.
    const LocaleEnvironment environment(c.lcAll, c.lcTime, c.lang);
    PosixServices services(0, nullptr);
    // Month 1 and day 2 differ, so swapping them would show; hour 15 tells the 24-hour clock from
    // the 12-hour one, and the small numbers show the zero padding.
    const LocalTime afternoon{2003, 1, 2, 15, 4, 5};
    EXPECT_EQ(services.formatShortDate(afternoon), c.date) << c.needs;
    EXPECT_EQ(services.formatLongTime(afternoon), c.time) << c.needs;
}

TEST(RegionalFormats, DateAndTimeOfTheCLocale) {
    // With no variable set, or with a locale that does not exist, the C formats apply. In the last
    // row LC_ALL wins over the LC_TIME that asks for en_US.
    const FormatCase cases[] = {
        {"C", nullptr, nullptr, "C", "01/02/03", "15:04:05"},
        {nullptr, nullptr, nullptr, "C", "01/02/03", "15:04:05"},
        {"xx_NOWHERE.UTF-8", nullptr, nullptr, "C", "01/02/03", "15:04:05"},
        {"C", "en_US.UTF-8", nullptr, "C", "01/02/03", "15:04:05"},
    };
    for (const FormatCase& c : cases) expectFormats(c);
}

TEST(RegionalFormats, DateAndTimeAsOtherLocalesWriteThem) {
    const FormatCase cases[] = {
        {"en_US.UTF-8", nullptr, nullptr, "en_US.UTF-8", "01/02/2003", "03:04:05 PM"},
        {nullptr, "en_US.UTF-8", "C", "en_US.UTF-8", "01/02/2003", "03:04:05 PM"},
        // Not in UTF-8: the texts come converted.
        {"ja_JP.EUC-JP", nullptr, nullptr, "ja_JP.EUC-JP", "2003\u5e7401\u670802\u65e5", "15\u664204\u520605\u79d2"},
    };
    // Locales that are not installed are gathered by name, each once, so that the installed ones
    // are still checked before the test reports itself as skipped.
    std::string missing;
    for (const FormatCase& c : cases) {
        if (installed(c.needs)) {
            expectFormats(c);
        } else if (missing.find(c.needs) == std::string::npos) {
            missing += std::string(" ") + c.needs;
        }
    }
    if (!missing.empty()) GTEST_SKIP() << "not installed:" << missing;
}

TEST(TextCodec, ConvertsBothWaysAsTheCodePageMaps) {
    struct Case {
        const char* charset;
        std::string bytes, text;
    };
    // Byte 0x81 has no printable character in CP1252; it maps to the control U+0081 and back, so
    // nothing is lost on the way.
    const Case cases[] = {
        {"CP1252", "\x80\x81\xe9", "\u20ac\u0081\u00e9"},
        {"ISO-8859-1", "caf\xe9", "caf\u00e9"},
        {"SHIFT_JIS", "\x82\xa0\x83\x41", "\u3042\u30a2"},
        {"EUC-JP", "\xa4\xa2", "\u3042"},
        {"UTF-8", "\u00e9\u3042", "\u00e9\u3042"},
        {"", "plain", "plain"},
    };
    for (const Case& c : cases) {
        const TextCodec codec(c.charset);
        EXPECT_EQ(codec.toUtf8(c.bytes), c.text) << c.charset;
        EXPECT_EQ(codec.fromUtf8(c.text), c.bytes) << c.charset;
    }
}

// The converters of the character sets that the locales of the system can have
// are in the program's data (a filtered copy of ICU's), each with its table.
TEST(TextCodec, KnowsTheCharacterSetOfEveryLocale) {
    struct Case {
        const char* charset;
        std::string bytes, text;
    };
    // Many rows share a byte to tell the tables apart: 0xA1 is U+0126 in ISO-8859-3, U+0104 in
    // ISO-8859-10 and U+0E01 in TIS-620.
    const Case cases[] = {
        {"BIG5", "\xa4\x40", "\u4e00"},         {"BIG5-HKSCS", "\xa4\x40", "\u4e00"},
        {"CP1251", "\xc0", "\u0410"},           {"CP1255", "\xe0", "\u05d0"},
        {"EUC-KR", "\xb0\xa1", "\uac00"},       {"EUC-TW", "\xc4\xa1", "\u4e00"},
        {"GB18030", "\x81\x30\x81\x30", "\u0080"}, {"GB2312", "\xb0\xa1", "\u554a"},
        {"GBK", "\x81\x40", "\u4e02"},          {"ISO-8859-2", "\xb1", "\u0105"},
        {"ISO-8859-3", "\xa1", "\u0126"},       {"ISO-8859-5", "\xb0", "\u0410"},
        {"ISO-8859-6", "\xc7", "\u0627"},       {"ISO-8859-7", "\xe1", "\u03b1"},
        {"ISO-8859-8", "\xe0", "\u05d0"},       {"ISO-8859-9", "\xfd", "\u0131"},
        {"ISO-8859-10", "\xa1", "\u0104"},      {"ISO-8859-13", "\xe0", "\u0105"},
        {"ISO-8859-14", "\xa1", "\u1e02"},      {"ISO-8859-15", "\xa4", "\u20ac"},
        {"KOI8-R", "\xc1", "\u0430"},           {"KOI8-U", "\xa4", "\u0454"},
        {"TIS-620", "\xa1", "\u0e01"},          {"CP1250", "\x8a", "\u0160"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextCodec(c.charset).toUtf8(c.bytes), c.text) << c.charset;
}

TEST(TextCodec, ReplacesWhatDoesNotConvert) {
    // Decoding puts U+FFFD for a byte outside the set. Encoding puts the single byte 0x1A for a
    // character the set lacks, one per character: the two UTF-8 bytes of U+00E9 give one.
    EXPECT_EQ(TextCodec("ANSI_X3.4-1968").toUtf8("a\xe9z"), "a\ufffdz");
    EXPECT_EQ(TextCodec("ANSI_X3.4-1968").fromUtf8("a\u00e9z"), "a\x1az");
    EXPECT_EQ(TextCodec("CP1252").fromUtf8("a\xff" "z"), "a\x1az") << "broken UTF-8 in";
}

TEST(TextCodec, ReplacesEveryInvalidSequenceOfUtf8AndOfAnUnknownSet) {
    // A sequence cut short gives one U+FFFD for what there is of it. C0 can start no valid
    // sequence and ED A0 would start a surrogate, so there each byte is replaced by itself. The
    // literals are split because a following "b" would be read as part of the hex escape.
    const std::pair<std::string, std::string> cases[] = {
        {"a\xff" "b", "a\ufffd" "b"},
        {"cut \xc3", "cut \ufffd"},
        {"\xc0\xaf", "\ufffd\ufffd"},
        {"\xed\xa0\x80", "\ufffd\ufffd\ufffd"},
        {"fine \u00e9\u3042\U0001f600", "fine \u00e9\u3042\U0001f600"},
    };
    for (const char* charset : {"UTF-8", "", "NO-SUCH-CHARSET"}) {
        for (const auto& [bytes, text] : cases) EXPECT_EQ(TextCodec(charset).toUtf8(bytes), text) << charset << " " << bytes;
    }
}

// ASCII is passed over a word at a time: what breaks the UTF-8 is found at any
// place in or across a word, and valid text comes back unchanged.
TEST(TextCodec, FindsIllFormedUtf8AtEveryPlaceAmongAscii) {
    // One codec serves all the calls, so a sequence cut at the end of one text must not affect the
    // next.
    const TextCodec codec("UTF-8");
    // Up to 17 leading bytes move the bad one through each offset of an 8-byte word at least
    // twice.
    for (std::size_t before = 0; before < 18; ++before) {
        const std::string ascii(before, 'a'), after(9, 'b');
        EXPECT_EQ(codec.toUtf8(ascii + "\xff" + after), ascii + "\ufffd" + after) << before;
        EXPECT_EQ(codec.toUtf8(ascii + "\xe3\x81"), ascii + "\ufffd") << before << ": cut at the end";
        EXPECT_EQ(codec.toUtf8(ascii + "\u3042" + after + "\xc3"), ascii + "\u3042" + after + "\ufffd") << before;
        EXPECT_EQ(codec.toUtf8(ascii + "\U0001f600" + after), ascii + "\U0001f600" + after) << before;
    }
    // The lengths are given because the zero byte would end the literal: 4 bytes go in, and 6 come
    // out as U+FFFD takes three.
    EXPECT_EQ(codec.toUtf8(std::string("a\0b\xff", 4)), std::string("a\0b\ufffd", 6));
}

TEST(TextCodec, ServicesUseTheCharacterSetOfTheEnvironment) {
    {
        const LocaleEnvironment environment("C.UTF-8", nullptr, nullptr);
        PosixServices services(0, nullptr);
        EXPECT_EQ(services.decodeText("\u00e9"), "\u00e9");
        EXPECT_EQ(services.encodeText("\u00e9"), "\u00e9");
    }
    {
        // The C locale's set is plain ASCII, so 0xE9 cannot be decoded and is replaced.
        const LocaleEnvironment environment(nullptr, nullptr, "C");
        PosixServices services(0, nullptr);
        EXPECT_EQ(services.decodeText("a\xe9"), "a\ufffd");
    }
}

}  // namespace
}  // namespace assistant::platform::posix

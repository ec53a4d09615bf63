/*
 * Turns the thread's locale into a code page, and the code page into a table row that gives
 * character set, face and a size floor. English locales leave before any font is touched. Fonts
 * are read, changed as copies and set back, each under its own attempt, so one failing control
 * leaves the others to be done.
 */
#include "services/captions.h"

#include "base/attempt.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

namespace assistant {
namespace {

// Two UTF-8 bytes and the terminator make 3.
static_assert(sizeof("\u00E9") == 3, "the face names below need a UTF-8 execution character set");

struct CodePageFont {
    std::int32_t codePage;
    int charset;
    const char* face;
    bool eastAsian;
};

constexpr std::array<CodePageFont, 12> kCodePageFonts{{
    {932, 128, "\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF", true},
    {936, 134, "\u5B8B\u4F53", true},
    {949, 129, "\uAD74\uB9BC", true},
    {950, 136, "\u65B0\u7D30\u660E\u9AD4", true},
    {1250, 238, "", false},
    {1251, 204, "", false},
    {1252, 0, "", false},
    {1253, 161, "", false},
    {1254, 162, "", false},
    {1255, 177, "", false},
    {1256, 178, "", false},
    {1257, 186, "", false},
}};

// Also the row for code page 0, which localeCodePage gives when it finds no number.
constexpr CodePageFont kOtherCodePage{0, 1, "", false};

// Matched as whole identifiers: an English locale missing from this list is treated like any other
// language.
constexpr std::array<std::uint32_t, 13> kEnglishLocales{0x0409, 0x0809, 0x0C09, 0x1009, 0x1409, 0x1809, 0x1C09,
                                                        0x2009, 0x2409, 0x2809, 0x2C09, 0x3009, 0x3409};

}  // namespace

bool isEnglishLocale(std::uint32_t locale) {
    return std::find(kEnglishLocales.begin(), kEnglishLocales.end(), locale) != kEnglishLocales.end();
}

std::int32_t localeCodePage(platform::SystemServices& sys, std::uint32_t locale) {
    std::string text;
    attempt([&] { text = sys.defaultAnsiCodePageText(locale); });
    // Drops everything from the first NUL on; without one, find gives npos and the whole text
    // stays.
    text = text.substr(0, text.find('\0'));
    std::int32_t codePage = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), codePage);
    // The number must fill the text: "1252" gives 1252, while "1252x" or an empty text gives 0.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return codePage;
}

namespace {

// The reference points into constant tables, so it stays valid after the call.
const CodePageFont& rowOf(std::int32_t codePage) {
    const auto found = std::find_if(kCodePageFonts.begin(), kCodePageFonts.end(),
                                    [codePage](const CodePageFont& row) { return row.codePage == codePage; });
    return found == kCodePageFonts.end() ? kOtherCodePage : *found;
}

}  // namespace

void setFontForCodePage(platform::FontSpec& font, std::int32_t codePage) {
    const CodePageFont& row = rowOf(codePage);
    font.charset = row.charset;
    // Replaces the designed face even where the row's face is empty. For 932 a size of 8 becomes 9
    // below, and 14.4 stays.
    font.face = row.face;
    // Nine points is a floor: East-Asian glyphs below it are unreadable, while the
    // 14.4-point titles must stay large.
    if (row.eastAsian && font.size < 9.0f) font.size = 9.0f;
}

void applyLocaleFonts(platform::SystemServices& sys, platform::Window& window) {
    // If the locale cannot be read it stays 0, which is not in the English list, so the fonts are
    // still changed.
    std::uint32_t locale = 0;
    attempt([&] { locale = sys.threadLocale(); });
    if (isEnglishLocale(locale)) return;
    const std::int32_t codePage = localeCodePage(sys, locale);
    attempt([&] {
        platform::FontSpec font = window.font();
        // The window's own font loses only its face; its character set and size stay.
        font.face.clear();
        window.setFont(font);
    });
    for (const auto& control : window.controls()) {
        if (!control->hasFont()) continue;
        attempt([&] {
            platform::FontSpec font = control->font();
            setFontForCodePage(font, codePage);
            control->setFont(font);
        });
    }
}

void applyLocaleCharset(platform::SystemServices& sys, platform::Control& control) {
    std::uint32_t locale = 0;
    attempt([&] { locale = sys.threadLocale(); });
    if (isEnglishLocale(locale)) return;
    const int charset = rowOf(localeCodePage(sys, locale)).charset;
    attempt([&] {
        platform::FontSpec font = control.font();
        // Unlike setFontForCodePage, this keeps face and size as they are.
        font.charset = charset;
        control.setFont(font);
    });
}

}  // namespace assistant

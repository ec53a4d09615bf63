/*
 * Checks the texts and fonts that windows receive at run time in place of the designed ones. Most
 * cases load a window through bare() and call the function under test on it directly, so that
 * nothing else has changed the controls. The last one loads the main window with its own logic and
 * sees the combined result. The fake services supply the locale and the code page text.
 */
#include "services/captions.h"
#include "support/windows_fixture.h"

#include <algorithm>

namespace assistant {
namespace {

class Captions : public testing::WindowsFixture {
protected:
    // A window of the given design, loaded without the logic of its own Load.
    platform::Window& bare(platform::WindowDesign design) {
        // Held by pointer, so references handed out earlier stay valid when another window is
        // added.
        windows.push_back(std::make_unique<platform::Window>(ui, std::move(design)));
        windows.back()->load();
        return *windows.back();
    }
    std::vector<std::unique_ptr<platform::Window>> windows;
};

TEST_F(Captions, EachWindowGetsTheCaptionsOfTheControlsItHas) {
    const UiCaptions captions{"Shut", "", "Front panel", "No card pop-up", "More..."};
    platform::Window& main = bare(frmMainDesign());
    applyCaptions(captions, sys, main);
    EXPECT_EQ(main.control("cmdClose").text(), "Shut");
    EXPECT_EQ(main.control("printerHelp").text(), "");
    EXPECT_EQ(main.control("lblDontShow").text(), "No card pop-up");
    EXPECT_EQ(main.control("detailHyperlink").text(), "More...");

    // The same set of captions serves a window with other controls: cmdOpenAssistant is looked up
    // on this one, while lblDontShow was checked on the main window.
    platform::Window& popUp = bare(frmErrorDesign());
    applyCaptions(captions, sys, popUp);
    EXPECT_EQ(popUp.control("cmdClose").text(), "Shut");
    EXPECT_EQ(popUp.control("cmdOpenAssistant").text(), "Front panel");
    EXPECT_EQ(popUp.control("detailHyperlink").text(), "More...");
}

TEST_F(Captions, FontsFollowTheLocalesCodePage) {
    struct Case {
        const char* name;
        std::uint32_t locale;
        bool untouched;
        int charset;
        std::string face;
        bool nineFloor;
    };
    // The first locale leaves all fonts as designed. The others get a charset that follows from
    // their code page, 204 for Russian for example, and an unknown code page gives 1. Only the
    // Japanese and the Taiwanese row also name a face and raise small sizes to 9 points.
    const Case cases[] = {
        {"English (United States)", 0x0409, true, 0, "", false},
        {"English (India), not in the list", 0x4009, false, 0, "", false},
        {"German", 0x0407, false, 0, "", false},
        {"Russian", 0x0419, false, 204, "", false},
        {"Japanese", 0x0411, false, 128, "\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF", true},
        {"Chinese (Taiwan)", 0x0404, false, 136, "\u65B0\u7D30\u660E\u9AD4", true},
        {"code page unknown", 0x0999, false, 1, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sys.locale = c.locale;
        const platform::WindowDesign design = frmMainDesign();
        platform::Window& window = bare(design);
        applyLocaleFonts(sys, window);

        EXPECT_EQ(window.font().face, c.untouched ? "Arial" : "");
        int checked = 0;
        for (const auto& control : window.controls()) {
            // The picture and its frames have no font to compare.
            if (!control->hasFont()) continue;
            ++checked;
            SCOPED_TRACE(control->name());
            // A control without a font of its own was designed with the window's font, so that is
            // what its size and style are compared with.
            const platform::FontSpec designed = control->design().font.value_or(design.font);
            const platform::FontSpec& font = control->font();
            if (c.untouched) {
                EXPECT_EQ(font, designed);
                continue;
            }
            EXPECT_EQ(font.charset, c.charset);
            EXPECT_EQ(font.face, c.face);
            // With the floor, 8 points would become 9 while 9.6 stays; without it the size is
            // never touched.
            EXPECT_FLOAT_EQ(font.size, c.nineFloor ? std::max(designed.size, 9.0f) : designed.size);
            EXPECT_EQ(font.bold, designed.bold);
            EXPECT_EQ(font.underline, designed.underline);
        }
        // Keeps the loop from passing without having compared anything.
        EXPECT_EQ(checked, 8) << "every control but the picture and its frames";
    }
}

TEST_F(Captions, TheCodePageIsTheNumberBeforeTheFirstNul) {
    struct Case {
        std::string text;
        std::int32_t codePage;
    };
    // The explicit lengths keep the NULs inside the strings. "950\0" and "12" are separate
    // literals because "\012" would be read as a single octal escape. Text that is not a number as
    // a whole, such as 12a, gives 0.
    for (const Case& c : {Case{"932", 932}, Case{std::string("1252\0\0\0", 7), 1252},
                          Case{std::string("950\0" "12", 6), 950}, Case{"", 0}, Case{"abc", 0}, Case{"12a", 0}}) {
        SCOPED_TRACE(c.text);
        sys.codePages[0x0C0C] = c.text;
        EXPECT_EQ(localeCodePage(sys, 0x0C0C), c.codePage);
    }
}

TEST_F(Captions, AJapaneseTitleKeepsItsSizeAndSmallTextsRiseToNinePoints) {
    // The locale has to be set before load(), as the window's own loading applies the fonts.
    sys.locale = 0x0411;
    frmMain().window().load();
    EXPECT_EQ(frmMain().titleFontSize(), 14);
    EXPECT_FLOAT_EQ(mainControl("txtMessage").fontSize(), 9.0f);
    EXPECT_FLOAT_EQ(mainControl("detailHyperlink").fontSize(), 9.6f);
}

}  // namespace
}  // namespace assistant

// The Japanese content file and help on a real X server under ja_JP.UTF-8: the
// Latin text of its windows keeps the proportional face that the program's own
// font aliases give, where it was built as where it is installed (every language's
// windows: tests/desktop/languages_test.cpp).
#include "desktop_fixture.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <locale.h>

namespace assistant::testing {
namespace {
namespace fs = std::filesystem;

bool localeInstalled(const char* name) {
    const locale_t handle = ::newlocale(LC_ALL_MASK, name, nullptr);
    if (handle) ::freelocale(handle);
    return handle != nullptr;
}

// The Japanese content and help in the program folder as built, under ja_JP.UTF-8;
// the fonts are the system's as they are, with no aliases but the program's own.
class JapaneseFixture : public DesktopFixture {
protected:
    explicit JapaneseFixture(Scale scale) : DesktopFixture(scale) {}

    void SetUp() override {
        if (!localeInstalled("ja_JP.UTF-8")) GTEST_SKIP() << "no ja_JP.UTF-8 locale (./go test makes one in LOCPATH)";
        DesktopFixture::SetUp();
        japanese = *parseContentFile(readWhole(ASSISTANT_JA_CONTENT));
        writeContent(readWhole(ASSISTANT_JA_CONTENT));
        fs::copy_file(ASSISTANT_JA_HELP, root / "Parvela" / "Help" / "Printer02.chm",
                      fs::copy_options::overwrite_existing);
        environment["LANG"] = "ja_JP.UTF-8";
        environment["LC_ALL"] = "";
        environment["LC_CTYPE"] = "";
        environment["LANGUAGE"] = "";
    }

    ContentTables japanese;
};

// The Latin text of a Japanese window is drawn in the proportional face that the aliases give the
// face the windows name, whether the program runs where it was built or from an install: the
// same width as under the system's own aliases (what an install once added to /etc/fonts), and
// narrower than the monospaced face that fontconfig picks for Japanese without them.
class JapaneseFace : public JapaneseFixture {
protected:
    JapaneseFace() : JapaneseFixture(kScaleOne) {}

    // The width of the ink of the front panel's version line, a Latin text.
    int copyrightWidth(const std::string& step) {
        const pid_t resident = launch({});
        const std::optional<XWindow> panel = waitWindow(kWindowTitle, frmMainDesign());
        if (!panel) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // drawn once mapped
        const fs::path shot = screenshot(step);
        const platform::RectTwips& r = controlOf(frmMainDesign(), "lblCopyright").rect;
        const auto [left, top] = at(*panel, r.left, r.top);
        const auto [right, bottom] = at(*panel, r.left + r.width, r.top + r.height);
        const std::string area = std::to_string(right - left) + "x" + std::to_string(bottom - top) + "+" +
                                 std::to_string(left) + "+" + std::to_string(top);
        const ToolResult width = runTool({"convert", shot.string(), "-crop", area, "+repage", "-trim", "-format", "%w", "info:"});
        clickControl(*panel, frmMainDesign(), "cmdClose");
        EXPECT_EQ(waitExit(resident, std::chrono::seconds(15)), 0);
        return width.status == 0 ? std::atoi(width.out.c_str()) : -1;
    }
};

TEST_F(JapaneseFace, LatinTextIsDrawnInTheSameProportionalFaceAsTheInstalledProgramDraws) {
    const int asBuilt = copyrightWidth("as-built");
    const fs::path fonts = root / "fonts.conf";
    std::ofstream(fonts) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                            "<fontconfig>\n  <include>/etc/fonts/fonts.conf</include>\n  <include>"
                         << ASSISTANT_FONT_ALIASES << "</include>\n</fontconfig>\n";
    environment["FONTCONFIG_FILE"] = fonts.string();
    const int systemAliases = copyrightWidth("system-aliases");
    ASSERT_GT(asBuilt, 0);
    EXPECT_NEAR(asBuilt, systemAliases, 1);

    const ToolResult face = runTool({"fc-match", "-f", "%{family}", "\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF"},
                                    {"FONTCONFIG_FILE=" + fonts.string()});
    EXPECT_NE(face.out.find("IPAPGothic"), std::string::npos) << face.out;
}

}  // namespace
}  // namespace assistant::testing

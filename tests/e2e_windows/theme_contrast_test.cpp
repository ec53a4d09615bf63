// Every caption of the Windows program reads under a dark and a high-contrast
// system colour scheme, given to Wine as the colours of the user's registry:
// the windows keep their white backgrounds and the text on them its own colour,
// and whatever is left to the system takes both its colours from the scheme.
#include "e2e/caption_contrast.h"
#include "wine_fixture.h"

#include <utility>

namespace assistant::testing {
namespace {

constexpr double kReadable = 4.5;

struct Scheme {
    const char* name;
    std::vector<std::pair<const char*, const char*>> colours;  // HKCU\Control Panel\Colors, "R G B"
};

void PrintTo(const Scheme& scheme, std::ostream* out) { *out << scheme.name; }

const Scheme kDark{"dark",
                   {{"Window", "32 32 32"}, {"WindowText", "235 235 235"}, {"ButtonFace", "45 45 48"},
                    {"ButtonText", "235 235 235"}, {"ButtonHilight", "80 80 80"}, {"ButtonLight", "70 70 70"},
                    {"ButtonShadow", "20 20 20"}, {"ButtonDkShadow", "10 10 10"}, {"Hilight", "0 120 215"},
                    {"HilightText", "255 255 255"}, {"GrayText", "150 150 150"}, {"InfoWindow", "45 45 48"},
                    {"InfoText", "235 235 235"}}};
const Scheme kHighContrast{"high_contrast",
                           {{"Window", "0 0 0"}, {"WindowText", "255 255 255"}, {"ButtonFace", "0 0 0"},
                            {"ButtonText", "255 255 255"}, {"ButtonHilight", "255 255 255"},
                            {"ButtonLight", "255 255 255"}, {"ButtonShadow", "255 255 255"},
                            {"ButtonDkShadow", "255 255 255"}, {"Hilight", "26 235 255"}, {"HilightText", "0 0 0"},
                            {"GrayText", "63 242 63"}, {"InfoWindow", "0 0 0"}, {"InfoText", "255 255 255"}}};

class WineThemeContrast : public WineFixture, public ::testing::WithParamInterface<Scheme> {
protected:
    WineThemeContrast() : WineFixture(kScaleOne, true) {}

    void SetUp() override {
        WineFixture::SetUp();
        if (HasFatalFailure()) return;
        for (const auto& [name, value] : GetParam().colours)
            ASSERT_EQ(runWine({ASSISTANT_WINE_LOADER, "reg", "add", "HKCU\\Control Panel\\Colors", "/v", name, "/t",
                               "REG_SZ", "/d", value, "/f"}),
                      0)
                << name;
    }

    void expectReadable(const XWindow& window, const platform::WindowDesign& design) {
        EXPECT_EQ(unreadableCaptions([&] { return screenshot(design.name); }, window, design, scale.factor, kReadable),
                  "")
            << design.name;
    }
};

TEST_P(WineThemeContrast, EveryCaptionOfEveryWindowReadsOnWhatItIsDrawnOn) {
    launch({});
    const std::optional<XWindow> panel = waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << describeWindows(kWindowTitle);
    expectReadable(*panel, frmMainDesign());

    const std::optional<XWindow> console = openTestConsole(*panel);
    ASSERT_TRUE(console) << describeWindows(kConsoleTitle);
    expectReadable(*console, frmTestDesign());

    std::vector<XWindow> windows{*panel, *console};
    raisePopUps(content(), {"ERR_PAPER_JAM"}, windows);
    expectReadable(windows.back(), frmErrorDesign());
}

INSTANTIATE_TEST_SUITE_P(Schemes, WineThemeContrast, ::testing::Values(kDark, kHighContrast),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace assistant::testing

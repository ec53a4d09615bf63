// Every caption reads under the desktop's dark and high-contrast palettes: the
// windows keep their white backgrounds, so their texts must not take the
// palette's light text colour; what is left to the system takes both colours
// from the palette. Measured in screenshots, caption by caption.
#include "caption_contrast.h"
#include "desktop_fixture.h"

#include <fstream>

namespace assistant::testing {
namespace {

namespace fs = std::filesystem;

constexpr double kReadable = 4.5;
constexpr const char* kPlatformThemes = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/";

struct Palette {
    const char* name;
    const char* plugin;  // the platform theme that brings the palette
};

void PrintTo(const Palette& palette, std::ostream* out) { *out << palette.name; }

// Light text on black, as high-contrast schemes have it, in qt6ct's order of the
// palette's roles (window text, button, light, midlight, dark, mid, text, bright
// text, button text, base, window, shadow, highlight, highlighted text, link,
// visited link, alternate base, none, tooltip base, tooltip text, placeholder).
constexpr const char* kHighContrastScheme =
    "#ffffffff, #ff000000, #ffffffff, #ffffffff, #ffffffff, #ffffffff, #ffffffff, #ffffff00, #ffffffff, #ff000000, "
    "#ff000000, #ffffffff, #ff1aebff, #ff000000, #ffffff00, #ff00ff00, #ff000000, #ff000000, #ff000000, #ffffffff, "
    "#ffc0c0c0";

class ThemeContrast : public DesktopFixture, public ::testing::WithParamInterface<Palette> {
protected:
    ThemeContrast() : DesktopFixture(kScaleOne, true) {}

    void SetUp() override {
        DesktopFixture::SetUp();
        const Palette& palette = GetParam();
        if (!fs::exists(fs::path(kPlatformThemes) / palette.plugin))
            GTEST_SKIP() << palette.plugin << " is missing; ./go installs qt6-gtk-platformtheme and qt6ct";
        if (std::string(palette.name) == "dark") {
            environment["QT_QPA_PLATFORMTHEME"] = "gtk3";
            environment["GTK_THEME"] = "Adwaita:dark";
        } else {
            const fs::path config = fs::path(environment["XDG_CONFIG_HOME"]) / "qt6ct";
            fs::create_directories(config);
            const fs::path scheme = root / "high-contrast.conf";
            std::ofstream(scheme) << "[ColorScheme]\nactive_colors=" << kHighContrastScheme
                                  << "\ninactive_colors=" << kHighContrastScheme
                                  << "\ndisabled_colors=" << kHighContrastScheme << "\n";
            std::ofstream(config / "qt6ct.conf") << "[Appearance]\ncustom_palette=true\ncolor_scheme_path="
                                                 << scheme.string() << "\nstyle=Fusion\n";
            environment["QT_QPA_PLATFORMTHEME"] = "qt6ct";
        }
    }

    void expectReadable(const XWindow& window, const platform::WindowDesign& design) {
        EXPECT_EQ(unreadableCaptions([&] { return screenshot(design.name); }, window, design, scale.factor, kReadable),
                  "")
            << design.name;
    }
};

TEST_P(ThemeContrast, EveryCaptionOfEveryWindowReadsOnWhatItIsDrawnOn) {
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

INSTANTIATE_TEST_SUITE_P(Palettes, ThemeContrast,
                         ::testing::Values(Palette{"dark", "libqgtk3.so"}, Palette{"high_contrast", "libqt6ct.so"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace assistant::testing

// Every caption reads under a dark and a high-contrast theme on each desktop
// program: the windows keep their white backgrounds, so their texts must not
// take the theme's light text colour, and what is left to the system takes both
// its colours from the theme. Measured in screenshots, caption by caption.
#include "desktop/caption_contrast.h"
#include "desktop/desktop_programs.h"

namespace assistant::testing {
namespace {

constexpr double kReadable = 4.5;

template <class Program, Theme kTheme>
class InTheme : public Program {
public:
    static std::string name() { return Program::name() + "_" + nameOf(kTheme); }

protected:
    void SetUp() override {
        Program::SetUp();
        if (!this->HasFatalFailure() && !this->IsSkipped()) this->chooseTheme(kTheme);
    }
};

template <class Program>
using Themes = ::testing::Types<InTheme<Program, Theme::dark>, InTheme<Program, Theme::highContrast>>;

template <class ProgramInTheme>
class ThemeContrast : public DesktopSuite<ProgramInTheme> {
protected:
    void expectReadable(const XWindow& window, const platform::WindowDesign& design) {
        EXPECT_EQ(unreadableCaptions([&] { return this->screenshot(design.name); }, window, design, this->scale.factor,
                                     kReadable),
                  "")
            << design.name;
    }
};

TYPED_TEST_SUITE(ThemeContrast, ForEachProgram<Themes>, DesktopNames);

TYPED_TEST(ThemeContrast, EveryCaptionOfEveryWindowReadsOnWhatItIsDrawnOn) {
    this->launch({});
    const std::optional<XWindow> panel = this->waitWindow(kWindowTitle, frmMainDesign());
    ASSERT_TRUE(panel) << this->describeWindows(kWindowTitle);
    this->expectReadable(*panel, frmMainDesign());

    const std::optional<XWindow> console = this->openTestConsole(*panel);
    ASSERT_TRUE(console) << this->describeWindows(kConsoleTitle);
    this->expectReadable(*console, frmTestDesign());

    std::vector<XWindow> windows{*panel, *console};
    this->raisePopUps(this->content(), {"ERR_PAPER_JAM"}, windows);
    this->expectReadable(windows.back(), frmErrorDesign());
}

}  // namespace
}  // namespace assistant::testing

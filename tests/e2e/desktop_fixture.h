// A desktop program on a private X server (the Linux desktop program unless a
// suite names another): the process fixture with an Xvfb of the test's own, windows found by title, clicks placed from the design
// tables (twips / 12 x scale from the window's corner) and screenshots kept in
// the build tree for a person to look at.
#pragma once

#include "x_server.h"

#include "base/content_file.h"
#include "platform/design.h"
#include "process/program_fixture.h"
#include "windows/frm_error.h"
#include "windows/frm_main.h"
#include "windows/frm_test.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace assistant::testing {

// How the screen scales the windows, and how it is asked of Qt.
struct Scale {
    const char* name;
    double factor;
    const char* fontDpi;      // QT_FONT_DPI: 120 gives a device-pixel ratio of 1.25
    const char* scaleFactor;  // QT_SCALE_FACTOR
};

inline constexpr Scale kScaleOne{"x1", 1.0, "96", "1"};
inline constexpr Scale kScale120Dpi{"dpi120", 1.25, "120", "1"};
inline constexpr Scale kScaleTwo{"x2", 2.0, "96", "2"};

inline void PrintTo(const Scale& scale, std::ostream* out) { *out << scale.name; }

inline const std::string kWindowTitle = "Kelvo Lumetta Q40 Series Assistant";
inline const std::string kConsoleTitle = "Kelvo Lumetta Q40 Series Assistant Test";

class DesktopFixture : public ProgramFixture {
protected:
    // The desktop program as built; the log file only when `logging`.
    explicit DesktopFixture(Scale scale = kScaleOne, bool logging = false,
                            std::filesystem::path desktopProgram = linuxProgram());

    void SetUp() override;
    void TearDown() override;
    // The variables that make the program draw on `x` at `scale`.
    virtual void configureSession();

    // The Linux desktop program as built; defined by its suite alone.
    static std::filesystem::path linuxProgram();

    // The shipped content, as the program reads it.
    static const ContentTables& content();

    bool waitShown(const std::string& window, const std::string& title);
    bool waitTrace(const TraceEvent& wanted);

    // A visible window with this title and the design's size, none of `known`, once it is mapped.
    std::optional<XWindow> waitWindow(const std::string& title, const platform::WindowDesign& design,
                                      const std::vector<XWindow>& known = {});
    // The visible windows of this title with their places, for a failure's message.
    std::string describeWindows(const std::string& title) const;
    // Waits until the window is mapped above every other window listed.
    bool waitOnTop(const XWindow& window, const std::vector<XWindow>& below);

    // Screen position of a point given in twips from the window's client corner.
    std::pair<int, int> at(const XWindow& window, double twipsX, double twipsY) const;
    void clickControl(const XWindow& window, const platform::WindowDesign& design, const std::string& control,
                      int index = -1);
    // Moves onto the point of the front-panel picture (twips from its corner), then clicks there.
    void clickPicture(const XWindow& window, double twipsX, double twipsY);
    // Clicks the picture at a point and waits for the feature's title and explanation.
    bool clickFeature(const XWindow& panel, double twipsX, double twipsY, const PanelFeature& feature);

    // Double-clicks the front panel's background and waits for the test console on screen.
    std::optional<XWindow> openTestConsole(const XWindow& panel);
    // Clicks the first row of the console's list; gives the condition that it starts.
    ConditionEntry clickFirstCondition(const XWindow& console);
    // The front panel's check box's mean brightness in a screenshot: a tick darkens it.
    double checkBoxBrightness(const std::filesystem::path& shot, const XWindow& panel) const;

    // Saves the whole screen as the test's next numbered screenshot.
    std::filesystem::path screenshot(const std::string& step);

    // The condition of these tables with this match text.
    static ConditionEntry conditionOf(const ContentTables& tables, const std::string& code);
    // Raises each condition by a later start and waits for its pop-up, shown with its title and
    // text above `windows`, and a screenshot of it; each pop-up joins `windows`.
    void raisePopUps(const ContentTables& tables, const std::vector<std::string>& codes, std::vector<XWindow>& windows);

    Scale scale;
    std::unique_ptr<XServer> x;
    std::filesystem::path shots;

private:
    int shotNumber_ = 0;
};

const platform::ControlDesign& controlOf(const platform::WindowDesign& design, const std::string& name,
                                         int index = -1);

}  // namespace assistant::testing

// A window's native side is made at its first load and kept: an unload hides it,
// and the next load sets every control as designed again; the native side hears
// of it at the next show, and only of what differs from what it shows.
#include "platform/headless/headless_window_platform.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace assistant::platform {
namespace {

const char* nameOf(Property property) {
    switch (property) {
        case Property::Text: return "Text";
        case Property::Visible: return "Visible";
        case Property::Font: return "Font";
        case Property::Bounds: return "Bounds";
        case Property::AutoSize: return "AutoSize";
        case Property::Checked: return "Checked";
        case Property::ToolTip: return "ToolTip";
        case Property::Items: return "Items";
        case Property::Parts: return "Parts";
    }
    // Reached only by a value outside the cases. With no default label, a compiler that checks
    // switches over enums can point out a property that has no name here.
    return "?";
}

// A base class rather than a member, because bases are built in order and before members: the
// clock has to exist when HeadlessWindowPlatform receives it. Listing it second, or making it a
// member, would pass on a clock not yet constructed.
struct WithClock {
    testing::FakeClock clock;
};

// The headless platform, with a log of what each native side is told.
class RecordingPlatform : private WithClock, public headless::HeadlessWindowPlatform {
public:
    // Wraps the headless window, noting a call before passing it on. Visibility, centring, alerts
    // and bringing to front are passed on without a note, so the expected logs below never list
    // them. The log belongs to the platform, which must outlive its native windows.
    class Native : public NativeWindow {
    public:
        Native(std::unique_ptr<NativeWindow> inner, std::vector<std::string>& log)
            : inner_(std::move(inner)), log_(log) {}
        void unloaded() override {
            log_.push_back("unloaded");
            inner_->unloaded();
        }
        void titleChanged() override {
            log_.push_back("title");
            inner_->titleChanged();
        }
        void visibilityChanged() override { inner_->visibilityChanged(); }
        void controlChanged(const Control& control, Property property) override {
            log_.push_back(control.name() + " " + nameOf(property));
            inner_->controlChanged(control, property);
        }
        void centre() override { inner_->centre(); }
        void announceAlert(bool refill) override { inner_->announceAlert(refill); }
        void bringToFront() override { inner_->bringToFront(); }
        void focus(const Control& control) override {
            log_.push_back("focus " + control.name());
            inner_->focus(control);
        }

    private:
        std::unique_ptr<NativeWindow> inner_;
        std::vector<std::string>& log_;
    };

    RecordingPlatform() : HeadlessWindowPlatform(clock, nullptr) {}
    std::unique_ptr<NativeWindow> createNative(Window& window) override {
        ++made;
        // The qualified call makes the real headless window; an unqualified one would call this
        // override again without end.
        return std::make_unique<Native>(HeadlessWindowPlatform::createNative(window), log);
    }

    // Counts native windows made, which shows whether a reload reused the first one.
    int made = 0;
    std::vector<std::string> log;
};

ControlDesign control(const char* name, ControlKind kind, RectTwips rect, int tabIndex = -1) {
    ControlDesign design;
    design.name = name;
    design.kind = kind;
    design.rect = rect;
    design.tabIndex = tabIndex;
    return design;
}

WindowDesign probeDesign() {
    WindowDesign window;
    window.name = "frmProbe";
    window.caption = "Probe";
    ControlDesign title = control("lblTitle", ControlKind::Label, {120, 120, 4800, 495});
    title.text = "Title";
    ControlDesign frame = control("Shape1", ControlKind::Shape, {0, 0, 240, 120});
    // Hidden by design, so that making it visible is a change which a reload has to undo.
    frame.visible = false;
    // The list order and the tab order differ on purpose of the checks: Picture1 is fifth here but
    // has tab index 0. Property changes are logged in list order, while the focus goes to
    // Picture1.
    window.controls = {title, control("txtMessage", ControlKind::TextBox, {240, 600, 3000, 600}, 1),
                       control("chkDontShow", ControlKind::CheckBox, {3600, 2400, 255, 255}, 2),
                       control("lstErrors", ControlKind::ListBox, {240, 2400, 3000, 1500}, 3),
                       control("Picture1", ControlKind::PictureBox, {1200, 1200, 480, 360}, 0), frame};
    return window;
}

class WindowReload : public ::testing::Test {
protected:
    // Each test starts with the window loaded but not yet shown.
    WindowReload() { window.load(); }

    // Every property of every control away from its design.
    void changeEverything() {
        window.setTitle("Changed");
        Control& title = window.control("lblTitle");
        title.setText("A much longer title");
        title.setAutoSize(true);
        title.setFontSize(20);
        window.control("txtMessage").move(0, 0, 100, 100);
        window.control("chkDontShow").setChecked(1);
        window.control("lstErrors").addItem("E01");
        window.control("lstErrors").select(0);
        // Sets an area along with the tip, so the later check that the area is gone has something
        // to find.
        window.control("Picture1").setToolTip("Tip", RectTwips{1, 2, 3, 4});
        window.control("Picture1").setParts({{"Display", "The display", {0, 0, 10, 10}}});
        window.control("Shape1").setVisible(true);
    }

    RecordingPlatform platform;
    // Declared after the platform it refers to, so it is destroyed first.
    Window window{platform, probeDesign()};
};

TEST_F(WindowReload, AReloadResetsEveryControlToItsDesignThroughTheNativeSideMadeAtTheFirstLoad) {
    window.show();
    changeEverything();
    window.unload();
    // Drops the entries of the changes and of the unload, leaving only what the reload says.
    platform.log.clear();

    window.load();
    EXPECT_EQ(platform.made, 1);
    // A list is filled item by item: it hears of its reset at once.
    EXPECT_EQ(platform.log, std::vector<std::string>{"lstErrors Items"});
    platform.log.clear();
    window.show();
    // The rest when shown, per control in the order a new control takes its properties.
    const std::vector<std::string> told{"lblTitle Font",     "lblTitle AutoSize",   "lblTitle Text",
                                        "lblTitle Bounds",   "txtMessage Bounds",   "chkDontShow Checked",
                                        "Picture1 ToolTip",  "Picture1 Parts",      "Shape1 Visible",
                                        "title",             "focus Picture1"};
    // The list is missing here because it was told during load(). The window title follows the
    // controls, and the focus comes last.
    EXPECT_EQ(platform.log, told);

    EXPECT_EQ(window.title(), "Probe");
    for (const auto& now : window.controls()) {
        SCOPED_TRACE(now->name());
        // A control built afresh from the same design supplies the expected values, so the checks
        // follow the design if it changes.
        const Control designed(window, now->design());
        EXPECT_EQ(now->text(), designed.text());
        EXPECT_EQ(now->visible(), designed.visible());
        EXPECT_EQ(now->hasFont(), designed.hasFont());
        // The font is read only from a control that has one; the line above has already compared
        // whether it does.
        if (now->hasFont()) {
            EXPECT_EQ(now->font(), designed.font());
        }
        EXPECT_EQ(std::vector<float>({now->left(), now->top(), now->width(), now->height()}),
                  std::vector<float>({designed.left(), designed.top(), designed.width(), designed.height()}));
        EXPECT_FALSE(now->autoSize());
        EXPECT_EQ(now->checked(), 0);
        EXPECT_EQ(now->toolTip(), "");
        EXPECT_FALSE(now->toolTipArea());
        EXPECT_TRUE(now->items().empty());
        EXPECT_EQ(now->selectedIndex(), -1);
        EXPECT_TRUE(now->parts().empty());
    }
}

TEST_F(WindowReload, AReloadOfAnUntouchedWindowTellsTheNativeSideNothing) {
    window.unload();
    window.load();
    // Nothing was changed, so even the list, which is otherwise told of its reset at once, stays
    // silent.
    EXPECT_EQ(platform.log, std::vector<std::string>{"unloaded"});
}

// Set again after the reset, before the show: only what differs from what is on screen.
TEST_F(WindowReload, WhatALoadSetsAgainReachesTheNativeSideOnlyWhereItDiffersFromWhatItShows) {
    // Sets the title, two texts and the frame, each to something other than its design. Only the
    // message varies between calls.
    const auto fill = [this](const std::string& message) {
        window.setTitle("Printer");
        window.control("lblTitle").setText("Paper out");
        window.control("txtMessage").setText(message);
        window.control("Shape1").setVisible(true);
    };
    fill("Load paper.");
    window.show();
    window.unload();
    platform.log.clear();

    window.load();
    fill("Load paper.");
    window.show();
    // The reset and the second fill cancel out: "Paper out" went back to "Title" and then to
    // "Paper out" again, which is what the native side still shows. Telling it of each step would
    // log the label twice.
    EXPECT_EQ(platform.log, std::vector<std::string>{"focus Picture1"});

    window.unload();
    platform.log.clear();
    window.load();
    fill("Close the cover.");
    window.control("chkDontShow").setChecked(1);
    window.show();
    // The message differs from "Load paper." on screen and the box goes from clear to ticked. The
    // other values match the last show and are left out.
    EXPECT_EQ(platform.log, (std::vector<std::string>{"txtMessage Text", "chkDontShow Checked", "focus Picture1"}));

    // Loaded twice before a show: the first reset reaches the native side at the
    // second load, the second at the show.
    window.unload();
    window.load();
    window.control("lblTitle").setText("Paper jam");
    window.unload();
    platform.log.clear();
    window.load();
    window.show();
    // The first three entries take back what the earlier fill and tick left on screen. The label
    // follows them although it is the first control, because it is told at the show, where "Paper
    // jam" gives way to "Title". Setting "Paper jam" itself is not listed, as the log was cleared
    // after that.
    EXPECT_EQ(platform.log, (std::vector<std::string>{"txtMessage Text", "chkDontShow Checked", "Shape1 Visible",
                                                      "lblTitle Text", "title", "focus Picture1"}));
}

TEST_F(WindowReload, AnUnloadedWindowHasNoControlsAndIsOffTheScreen) {
    window.show();
    platform.log.clear();
    window.unload();
    EXPECT_EQ(platform.log, std::vector<std::string>{"unloaded"});
    EXPECT_TRUE(window.controls().empty());
    // Looking for a control gives null, whereas asking for one by control() throws.
    EXPECT_EQ(window.findControl("lblTitle"), nullptr);
    EXPECT_THROW(window.control("lblTitle"), PlatformError);
    EXPECT_TRUE(platform.stackingOrder().empty());

    // Shown again as a window made anew: centred once, the focus on the first stop.
    window.show();
    // No load() comes before this show, yet the controls are back. The count is 1 although the
    // window has been shown twice, so it starts again after an unload.
    EXPECT_EQ(platform.centredCount(window), 1);
    EXPECT_EQ(platform.log.back(), "focus Picture1");
}

}  // namespace
}  // namespace assistant::platform

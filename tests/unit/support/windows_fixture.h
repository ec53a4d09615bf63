// A resident state built by hand on the headless platform, with a few features
// and conditions, for the tests of the windows and the desktop services.
#pragma once

#include "base/product_title.h"
#include "commands/frm_timer.h"
#include "platform/headless/headless_window_platform.h"
#include "platform/user_input.h"
#include "startup/resident.h"
#include "support/content_builder.h"
#include "support/fake_services.h"
#include "support/process_end.h"
#include "windows/frm_error.h"
#include "windows/frm_main.h"
#include "windows/frm_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace assistant::testing {

class WindowsFixture : public ::testing::Test {
protected:
    static constexpr const char* kAppFolder = "C:\\Apps\\Assistant\\";
    static constexpr const char* kHelpFile = "C:\\Apps\\Assistant\\..\\Parvela\\Help\\Printer02.chm";

    WindowsFixture() {
        state.ui = &ui;
        state.productTitle = kProductTitle;
        state.appFolder = kAppFolder;
        state.lastActivity = sys.fakeClock.localNow();
        // Captions unlike the design texts, so that their replacement shows.
        content.captions = {"Shut", "Help!", "Front panel", "No card pop-up", "More..."};
        content.defaultTitle = "Welcome";
        content.defaultText = "Point at a part of the printer.\r\n";
        content.features = {{100, 200, 400, 500, "display.htm", "Display", "The display.\r\n"},
                            {300, 400, 600, 700, "slot.htm", "Card slot", "The card slot.\r\n"},
                            {700, 100, 900, 300, "usb.htm", "USB port", "The USB port.\r\n"}};
        content.conditions = {{"e", 1, "E01", "paper.htm", "Paper out", "Load paper.\r\n"},
                              {"e-", 0, "CLR01", "", "Paper loaded", ""},
                              {"d", 0, "D01", "", "Disconnected", "Check the cable.\r\n"}};
        useContent();
        state.frmTimer = std::make_unique<FrmTimer>(state);
        state.frmTimer->load();
        for (int slot = 1; slot <= 3; ++slot)
            state.errorWindows[static_cast<std::size_t>(slot)] = std::make_unique<FrmError>(state, slot);
    }

    // Input as a backend hands it over; the control "" is the window's background.
    static const platform::Control* target(platform::Window& window, const std::string& control, int index) {
        return control.empty() ? nullptr : &window.control(control, index);
    }
    static void send(platform::Window& window, platform::EventKind kind, const std::string& control, int index = -1,
                     float x = 0, float y = 0) {
        using platform::EventKind;
        const platform::Control* at = target(window, control, index);
        if (kind == EventKind::Click) platform::input::click(window, at);
        if (kind == EventKind::DblClick) platform::input::doubleClick(window, at);
        if (kind == EventKind::MouseMove) platform::input::pointerMove(window, at, x, y);
    }
    static void click(platform::Window& window, const std::string& control, int index = -1) {
        send(window, platform::EventKind::Click, control, index);
    }
    // A key, with the focus where the core last put it.
    static bool press(platform::Window& window, platform::Key key, bool shift = false) {
        return platform::input::key(window, platform::headless::HeadlessWindowPlatform::focusedControl(window),
                                    {key, shift});
    }

    // The tables, as the reader makes them of `content`. Windows loaded before keep
    // views of the tables they were loaded with, as the process keeps its tables.
    void useContent() {
        earlierContent.push_back(std::move(state.content));
        state.content = contentTablesOf(content);
    }

    FrmMain& frmMain() { return state.mainWindow(); }
    FrmError& popUp(int slot) { return *state.errorWindows[static_cast<std::size_t>(slot)]; }
    platform::Control& mainControl(const std::string& name, int index = -1) {
        return frmMain().window().control(name, index);
    }
    void pointAt(float x, float y) { send(frmMain().window(), platform::EventKind::MouseMove, "Picture1", -1, x, y); }

    ContentSpec content;
    std::vector<ContentTables> earlierContent;
    FakeServices sys;
    platform::headless::HeadlessWindowPlatform ui{sys.fakeClock, nullptr};  // outlives the windows in state
    Resident state{sys};
};

}  // namespace assistant::testing

// The keyboard's reach on a real build, one body for each desktop program: Tab,
// Shift+Tab and Ctrl+Tab reach every control that takes the focus, from the
// control that has it once the window is shown, and Enter presses the button
// they reach. Run on each desktop program by tests/desktop.
#pragma once

#include "e2e/desktop_fixture.h"

#include <string>
#include <vector>

namespace assistant::testing {

template <typename Fixture>
class KeyboardReach : public Fixture {
protected:
    using Keys = std::vector<std::string>;

    static Keys repeated(const std::string& key, int times) { return Keys(static_cast<std::size_t>(times), key); }

    // Each walk from the picture, then Return: the front panel's Close, reached
    // after the message box, the help link and the check box, or back from the picture.
    void walkTheFrontPanelToClose() {
        const Keys walks[] = {repeated("Tab", 4), {"shift+Tab"}, repeated("ctrl+Tab", 4)};
        int round = 0;
        for (Keys keys : walks) {
            ++round;
            SCOPED_TRACE(keys.front());
            this->launch({});
            ASSERT_TRUE(this->waitFor([&] { return this->traceCount(shown("frmMain")) == round; }));
            const std::optional<XWindow> panel = this->waitWindow(kWindowTitle, frmMainDesign());
            ASSERT_TRUE(panel) << this->describeWindows(kWindowTitle);
            keys.push_back("Return");
            this->x->pressKeys(panel->id, keys);
            EXPECT_TRUE(this->waitFor([&] { return this->traceCount(unloaded("frmMain")) == round; }))
                << "Close was not reached";
        }
    }

    // From the message box, Shift+Tab goes back round to "Assistant", which brings up
    // the front panel (closed again by its own keys); back in the pop-up the focus is
    // where it was, and four Tabs go round past the message box and both links to "Close".
    void walkAPopUpToAssistantAndClose() {
        this->launch({"ERR_PAPER_JAM"});
        ASSERT_TRUE(this->waitFor([&] { return this->traceCount(shown("frmError")) == 1; }));
        const std::optional<XWindow> popUp = this->waitWindow(kWindowTitle, frmErrorDesign());
        ASSERT_TRUE(popUp) << this->describeWindows(kWindowTitle);
        this->x->pressKeys(popUp->id, {"shift+Tab", "Return"});
        ASSERT_TRUE(this->waitFor([&] { return this->traceCount(shown("frmMain")) == 1; })) << "Assistant was not reached";
        const std::optional<XWindow> panel = this->waitWindow(kWindowTitle, frmMainDesign());
        ASSERT_TRUE(panel) << this->describeWindows(kWindowTitle);
        this->screenshot("assistant-pressed-by-keyboard");
        this->x->pressKeys(panel->id, {"shift+Tab", "Return"});
        ASSERT_TRUE(this->waitFor([&] { return this->traceCount(unloaded("frmMain")) == 1; }));

        this->x->pressKeys(popUp->id, {"Tab", "Tab", "Tab", "Tab", "Return"});
        EXPECT_TRUE(this->waitFor([&] { return this->traceCount(unloaded("frmError")) == 1; })) << "Close was not reached";
    }

    // With the picture focused, Right goes from feature to feature in the content
    // file's order and Return clicks each one: its title and text come up.
    void walkEveryFeature() {
        this->launch({});
        ASSERT_TRUE(this->waitShown("frmMain", std::string(this->content().defaultTitle)));
        const std::optional<XWindow> panel = this->waitWindow(kWindowTitle, frmMainDesign());
        ASSERT_TRUE(panel) << this->describeWindows(kWindowTitle);
        const std::vector<PanelFeature>& features = this->content().features;
        for (std::size_t i = 0; i < features.size(); ++i) {
            this->x->pressKeys(panel->id, {"Right"});
            if (i == 1) this->screenshot("second-feature-pointed-at-by-keyboard");
            this->x->pressKeys(panel->id, {"Return"});
            EXPECT_TRUE(this->waitTrace({{"window", "frmMain"},
                                         {"event", "changed"},
                                         {"title", std::string(features[i].title)},
                                         {"text", std::string(features[i].explanation)}}))
                << features[i].title;
        }
        this->screenshot("last-feature-clicked-by-keyboard");
        this->x->pressKeys(panel->id, {"Home", "space"});
        EXPECT_TRUE(this->waitFor([&] {
            const std::vector<TraceEvent> trace = this->trace();
            return !trace.empty() && trace.back().count("title") && trace.back().at("title") == features.front().title;
        })) << "Home and Space went back to the first feature";
    }

private:
    static TraceEvent shown(const char* window) { return {{"window", window}, {"event", "shown"}}; }
    static TraceEvent unloaded(const char* window) { return {{"window", window}, {"event", "unloaded"}}; }
};

}  // namespace assistant::testing

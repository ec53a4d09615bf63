/*
 * Ties the front-panel window's events to its handlers, fills the window at load and resets it for
 * each display. The constructor only registers callbacks; onLoad then sets captions and the stored
 * choice, and doRunNormal puts the default texts over the fields onLoad blanked. An unload
 * triggers the idle check, which may end the process.
 */
#include "windows/frm_main.h"

#include "base/activity_log.h"
#include "base/attempt.h"
#include "base/program_location.h"
#include "services/caption_fitting.h"
#include "services/captions.h"
#include "services/help_launcher.h"
#include "services/settings_store.h"
#include "windows/frm_test.h"
#include "windows/resident_windows.h"

namespace assistant {

using platform::EventKind;

// The callbacks capture this, so the object must keep its address, and state.ui must be set before
// construction.
FrmMain::FrmMain(ResidentWindows& state) : state_(state), window_(*state.ui, frmMainDesign()) {
    window_.onLoad([this] { onLoad(); });
    window_.onUnload([this] { attempt([this] { state_.idleEnd.endIfIdle(); }); });
    window_.on(EventKind::Click, "chkDontShow", [this](const platform::Event&) { onDontShowClick(); });
    window_.on(EventKind::Click, "cmdClose", [this](const platform::Event&) { window_.unload(); });
    window_.on(EventKind::Click, "printerHelp", [this](const platform::Event&) { showHelp(state_, state_.appFolder, ""); });
    window_.on(EventKind::Click, "detailHyperlink",
               [this](const platform::Event&) { showHelp(state_, state_.appFolder, detailTopic_); });
    window_.on(EventKind::DblClick, "", [this](const platform::Event&) { onBackgroundDblClick(); });
    // Leaving the picture for the background clears the hover frame only; the selection, frame 1,
    // stays.
    window_.on(EventKind::MouseMove, "", [this](const platform::Event&) { showHighlight(0, -1); });
    window_.on(EventKind::MouseMove, "Picture1",
               [this](const platform::Event& event) { onPictureMouseMove(event.x, event.y); });
    window_.on(EventKind::Click, "Picture1", [this](const platform::Event&) { onPictureClick(); });
    window_.onKey("Picture1", [this](platform::Key key) { return onPictureKey(key); });
    // A part number is a position in reachableFeatures, not a feature index: if that list were {0,
    // 2}, part 1 would mean feature 2. A number past the end makes at() throw.
    window_.onPartPress("Picture1", [this](int part) {
        const std::vector<int> features = reachableFeatures();
        const int k = features.at(static_cast<std::size_t>(part));
        pointAtFeature(k);
        clickFeature(k);
    });
}

void FrmMain::onLoad() {
    attempt([this] { window_.setTitle(state_.productTitle); });
    attempt([this] { applyCaptions(state_.content.uiCaptions, state_.sys, window_); });
    // Kept from load so that doRunNormal fits each title with the same starting size.
    attempt([this] { titleFontSize_ = roundHalfEven(window_.control("lblTitle").fontSize()); });
    attempt([this] { window_.control("lblCopyright").setText(getCopyrightText(state_.sys)); });
    // setChecked raises no Click (only a user's click does): Load never writes the value back.
    attempt([this] {
        // A stored 0 ticks the box; any other value leaves it clear.
        const std::int32_t showCard = readRegLong(state_.sys, "ShowCard", 1);
        window_.control("chkDontShow").setChecked(showCard == 0 ? 1 : 0);
    });
    attempt([this] { window_.control("lblTitle").setText(""); });
    attempt([this] { window_.control("txtMessage").setText(""); });
    attempt([this] { showFeatureParts(); });
}

void FrmMain::doRunNormal() {
    // Loading comes first because onLoad blanks the title and message. Each step has its own
    // attempt, so one failure does not stop the rest, and even a failed show stays here.
    attempt([this] { window_.load(); });
    attempt([this] { window_.control("lblTitle").setText(state_.content.defaultTitle); });
    attempt([this] { fitCaption(window_.control("lblTitle"), titleFontSize_); });
    attempt([this] { window_.control("txtMessage").setText(state_.content.defaultText); });
    attempt([this] { showHighlight(0, -1); });
    attempt([this] { showHighlight(1, -1); });
    attempt([this] { window_.control("detailHyperlink").setVisible(false); });
    // Drops the topic of the feature shown before, together with its hidden link.
    detailTopic_.clear();
    keyFeature_ = -1;
    attempt([this] { window_.show(); });
}

void FrmMain::onDontShowClick() {
    // A ticked box means: show nothing on card insertion.
    const bool ticked = window_.control("chkDontShow").checked() != 0;
    // The inverse of the reading in onLoad: ticked stores 0, clear stores 1.
    writeRegLong(state_.sys, "ShowCard", ticked ? 0 : 1);
}

// The test console is reachable only while the activity log is switched on.
void FrmMain::onBackgroundDblClick() {
    if (!writeLog(state_, "frmMain.From_DblClick")) return;
    if (!state_.frmTest) state_.frmTest = std::make_unique<FrmTest>(state_);
    state_.frmTest->show();
}

// Undoes the hiding in doRunNormal; a failure here reaches the caller.
void FrmMain::showDetailLink() { window_.control("detailHyperlink").setVisible(true); }

}  // namespace assistant

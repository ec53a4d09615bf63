#include "windows/frm_error.h"

#include "base/attempt.h"
#include "base/program_location.h"
#include "services/caption_fitting.h"
#include "services/captions.h"
#include "services/help_launcher.h"
#include "services/mailbox.h"
#include "windows/resident_windows.h"

namespace assistant {

using platform::EventKind;

namespace {

// The picture areas are addressed by index until the first that does not exist.
constexpr int kLastPictureIndex = 1000;

}  // namespace

FrmError::FrmError(ResidentWindows& state, int slot) : state_(state), window_(*state.ui, frmErrorDesign()) {
    window_.setTraceSlot(slot);
    window_.onLoad([this] { onLoad(); });
    window_.onUnload([this] { attempt([this] { state_.idleEnd.endIfIdle(); }); });
    window_.on(EventKind::Click, "cmdClose", [this](const platform::Event&) { window_.unload(); });
    // The front panel comes up at the interpreter's next run; this window stays.
    window_.on(EventKind::Click, "cmdOpenAssistant",
               [this](const platform::Event&) { setNewCommand(state_, ""); });
    window_.on(EventKind::Click, "detailHyperlink",
               [this](const platform::Event&) { showHelp(state_, state_.appFolder, detailTopic_); });
    window_.on(EventKind::Click, "printerHelp", [this](const platform::Event&) { showHelp(state_, state_.appFolder, ""); });
}

void FrmError::onLoad() {
    attempt([this] { applyCaptions(state_.content.uiCaptions, state_.sys, window_); });
    attempt([this] { titleFontSize_ = roundHalfEven(window_.control("lblTitle").fontSize()); });
    attempt([this] { window_.control("lblCopyright").setText(getCopyrightText(state_.sys)); });
    attempt([this] { window_.control("lblTitle").setText(""); });
    attempt([this] { window_.setTitle(state_.productTitle); });
    attempt([this] { window_.control("txtMessage").setText(""); });
}

void FrmError::doError(const std::int16_t& iError, [[maybe_unused]] std::string_view sDrive) {
    const bool known = iError >= 0 && static_cast<std::size_t>(iError) < state_.content.conditions.size();
    const ConditionEntry entry = known ? state_.content.conditions[static_cast<std::size_t>(iError)] : ConditionEntry{};

    attempt([this] { window_.load(); });
    // An unknown condition shows an empty title and message rather than the
    // title of the condition shown before.
    attempt([&] { window_.control("lblTitle").setText(std::string(entry.title)); });
    attempt([this] { fitCaption(window_.control("lblTitle"), titleFontSize_); });
    const std::string message(entry.message);
    if (known) detailTopic_ = entry.helpTopic;
    attempt([this] { window_.control("detailHyperlink").setVisible(true); });
    attempt([&] { window_.control("txtMessage").setText(message); });
    // Looked up, not caught: an event must not pay for an exception at the end of the areas.
    for (int index = 0; index <= kLastPictureIndex; ++index) {
        platform::Control* picture = window_.findControl("picGraphic", index);
        if (!picture) break;
        attempt([&] { picture->setVisible(false); });
    }

    // From here failures reach the caller.
    window_.show();
    window_.bringToFront();
}

}  // namespace assistant

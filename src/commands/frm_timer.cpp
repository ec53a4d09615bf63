/*
 * Ties the polling for commands to ownership of the instance name. load() runs the load handler,
 * which asks for the marker and turns the timer on unless the name is taken; each tick then runs
 * getNewCommand(). disable() gives up the name and the polling without unloading the window, and
 * takeNameBack() undoes that.
 */
#include "commands/frm_timer.h"

#include "base/attempt.h"
#include "base/program_location.h"
#include "commands/command_interpreter.h"
#include "windows/resident_windows.h"

namespace assistant {
namespace {

constexpr int kPollMs = 300;
constexpr const char* kDisabledTitle = "--------";

}  // namespace

platform::WindowDesign frmTimerDesign() {
    platform::WindowDesign design;
    design.name = "frmTimer";
    design.caption = "Kelvo Lumetta";
    design.left = 60;
    design.top = 348;
    design.clientWidth = 4680;
    design.clientHeight = 3192;
    design.centred = false;
    design.neverShown = true;
    design.hasIcon = false;
    return design;
}

FrmTimer::FrmTimer(ResidentWindows& state)
    : state_(state), window_(*state.ui, frmTimerDesign()), timer1_(state.ui->createTimer(kPollMs, [this] { tick(); })) {
    window_.onLoad([this] {
        const std::string name = getInstanceName(state_.location);
        attempt([&] { window_.setTitle(name); });
        attempt([&] {
            marker_ = state_.sys.createInstanceMarker(name);
            markerTaken_ = marker_ == nullptr;
        });
        attempt([&] { window_.hide(); });
        if (!markerTaken_) attempt([&] { timer1_->setEnabled(true); });
    });
    // The timer belongs to the window: it goes when the window is unloaded.
    window_.onUnload([this] {
        attempt([&] { timer1_->setEnabled(false); });
        marker_.reset();
    });
}

FrmTimer::~FrmTimer() = default;

bool FrmTimer::load() {
    // Cleared first, because the load handler sets it when the marker comes back null.
    markerTaken_ = false;
    window_.load();
    return !markerTaken_;
}

void FrmTimer::disable() {
    window_.setTitle(kDisabledTitle);
    if (marker_) marker_->rename(kDisabledTitle);
    timer1_->setEnabled(false);
}

bool FrmTimer::takeNameBack() {
    const std::string name = getInstanceName(state_.location);
    // Held in a local until it is known to exist, so a refusal leaves marker_ and the stopped
    // timer as they were.
    std::unique_ptr<platform::InstanceMarker> marker = state_.sys.createInstanceMarker(name);
    if (!marker) return false;
    marker_ = std::move(marker);
    attempt([&] { window_.setTitle(name); });
    attempt([&] { timer1_->setEnabled(true); });
    return true;
}

void FrmTimer::unload() { window_.unload(); }

void FrmTimer::tick() {
    // Off while commands run: they call doEvents(), which could otherwise deliver another tick in
    // the middle of a batch.
    attempt([&] { timer1_->setEnabled(false); });
    attempt([&] { getNewCommand(state_); });
    attempt([&] { timer1_->setEnabled(true); });
}

}  // namespace assistant

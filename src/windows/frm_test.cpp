#include "windows/frm_test.h"

#include "base/attempt.h"
#include "base/program_location.h"
#include "services/captions.h"
#include "windows/frm_error.h"
#include "windows/resident_windows.h"

namespace assistant {

using platform::EventKind;

namespace {

// The drive text a card event carries, on every platform: an argument, not a path.
constexpr const char* kDriveArgument = "G:\\";

std::string trimSpaces(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

FrmTest::FrmTest(ResidentWindows& state) : state_(state), window_(*state.ui, frmTestDesign()) {
    window_.onLoad([this] { onLoad(); });
    window_.onUnload([this] { attempt([this] { state_.idleEnd.endIfIdle(); }); });
    window_.on(EventKind::Click, "lstErrors", [this](const platform::Event&) { onListClick(); });
    // Both simulate a plain start, which reaches this instance as the empty command.
    window_.on(EventKind::Click, "cmdInsertCard", [this](const platform::Event&) { startSelf({}); });
    window_.on(EventKind::Click, "cmdRun", [this](const platform::Event&) { startSelf({}); });
    window_.on(EventKind::Click, "cmdClear", [this](const platform::Event&) { onClearClick(); });
}

void FrmTest::show() { attempt([this] { window_.show(); }); }

void FrmTest::onLoad() {
    attempt([this] {
        platform::Control& list = window_.control("lstErrors");
        for (const ConditionEntry& entry : state_.content.conditions) list.addItem(std::string(entry.title) + " | " + std::string(entry.matchText));
    });
    // The list shows the content's titles in the locale's script, which its designed
    // Arial may lack (it has no Japanese): the list takes the locale's character set.
    attempt([this] { applyLocaleCharset(state_.sys, window_.control("lstErrors")); });
    attempt([this] { window_.control("lblCopyright").setText(getCopyrightText(state_.sys)); });
}

// The code is the piece after the first "|" of the item, so a title that holds
// a "|" gives a piece of the title instead of the match text.
void FrmTest::onListClick() {
    const std::string item = window_.control("lstErrors").selectedText();
    const std::size_t first = item.find('|');
    if (first == std::string::npos) return;
    const std::size_t second = item.find('|', first + 1);
    const std::string code =
        trimSpaces(item.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
    if (code.empty()) startSelf({kDriveArgument});
    else startSelf({code, kDriveArgument});
}

// The design's handler closes a window that nothing ever shows; this closes what
// is open, the way the interpreter's closing words do.
void FrmTest::onClearClick() {
    for (std::size_t slot = 1; slot < state_.errorWindows.size(); ++slot) {
        if (!state_.errorWindows[slot]) continue;
        platform::Window& popUp = state_.errorWindows[slot]->window();
        attempt([&] { popUp.hide(); });
        attempt([&] { popUp.unload(); });
    }
}

// Started without a shell, each argument as such, so no text of the content file
// can change what runs; in the system's code page, as the printer's software
// would send it. The executable's own path: a name with a dot of its own
// ("tarvikmon.v2") is not folder + base name + suffix. A start that fails is
// ignored: the console has nowhere to report it.
void FrmTest::startSelf(const std::vector<std::string>& arguments) {
    attempt([&] {
        std::vector<std::string> encoded;
        for (const std::string& argument : arguments) encoded.push_back(state_.sys.encodeText(argument));
        state_.sys.startProgram(state_.location.path, encoded, true);
    });
}

}  // namespace assistant

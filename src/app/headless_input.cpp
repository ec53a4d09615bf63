/*
 * Turns lines appended to a text file into user input on the resident's windows. The platform's
 * idle hook calls poll, which goes on from the offset kept between calls and gives each finished
 * line to perform. That looks up the window, then the key or control, and passes the action to
 * platform::input. A line naming an unknown window, key or control is dropped silently.
 */
#include "app/headless_input.h"

#include "platform/user_input.h"
#include "windows/frm_error.h"
#include "windows/frm_main.h"
#include "windows/frm_test.h"
#include "windows/resident_windows.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace assistant {
namespace {

// "Shape1(1)" -> name "Shape1", index 1; "-" is the window's background.
void parseControl(const std::string& text, std::string& name, int& index) {
    // -1 means that the text gives no index. For "Shape1(1)" the opening bracket is found at 6,
    // atoi reads "1)" as 1, and the name is cut to "Shape1".
    index = -1;
    name = text == "-" ? std::string() : text;
    const std::size_t open = name.find('(');
    if (open != std::string::npos && name.back() == ')') {
        index = std::atoi(name.substr(open + 1).c_str());
        name.erase(open);
    }
}

}  // namespace

HeadlessInput::HeadlessInput(ResidentWindows& state, std::string path) : state_(state), path_(std::move(path)) {}

std::unique_ptr<HeadlessInput> HeadlessInput::fromEnvironment(ResidentWindows& state,
                                                              platform::headless::HeadlessWindowPlatform& windows) {
    const char* path = std::getenv("ASSISTANT_HEADLESS_INPUT");
    if (!path || !*path) return nullptr;
    auto input = std::make_unique<HeadlessInput>(state, path);
    // The hook keeps a bare pointer, so the caller must hold on to the returned object for as long
    // as the platform may call the hook.
    windows.setIdleHook([raw = input.get()] { raw->poll(); });
    return input;
}

void HeadlessInput::poll() {
    std::ifstream file(path_, std::ios::binary);
    if (!file) return;
    file.seekg(static_cast<std::streamoff>(offset_));
    std::string line;
    while (std::getline(file, line)) {
        // offset_ has not moved yet, so the next poll reads this line again from its start; a last
        // line without a line end is not performed.
        if (file.eof()) break;  // a line still being written
        // The 1 is for the '\n' that getline took; a '\r' must still count in the size, so it is
        // removed only afterwards. Moving on before perform keeps a line whose action throws from
        // being taken again by the next poll.
        offset_ += line.size() + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        perform(line);
    }
}

platform::Window* HeadlessInput::findWindow(const std::string& name) {
    if (name == "frmMain") return state_.frmMain ? &state_.frmMain->window() : nullptr;
    if (name == "frmTest") return state_.frmTest ? &state_.frmTest->window() : nullptr;
    if (name.rfind("frmError:", 0) == 0) {
        // The 9 skips "frmError:"; text that is no number gives 0, which the range check refuses.
        const int slot = std::atoi(name.c_str() + 9);
        if (slot >= 1 && slot <= 3 && state_.errorWindows[static_cast<std::size_t>(slot)])
            return &state_.errorWindows[static_cast<std::size_t>(slot)]->window();
    }
    return nullptr;
}

// The keys by the names that xdotool gives them.
std::optional<platform::KeyPress> keyNamed(const std::string& name) {
    static const std::pair<const char*, platform::Key> keys[] = {
        {"F1", platform::Key::Help},    {"Escape", platform::Key::Escape}, {"Tab", platform::Key::Tab},
        {"Return", platform::Key::Enter}, {"space", platform::Key::Space}, {"Left", platform::Key::Left},
        {"Right", platform::Key::Right}, {"Up", platform::Key::Up},         {"Down", platform::Key::Down},
        {"Home", platform::Key::Home},   {"End", platform::Key::End}};
    platform::KeyPress press;
    std::string bare = name;
    // The prefixes come off in this order: "shift+ctrl+Tab" is understood, but "ctrl+shift+Tab"
    // leaves "shift+Tab", which is not in the table.
    for (const auto& [prefix, held] : {std::pair{"shift+", &press.shift}, std::pair{"ctrl+", &press.control}})
        if (bare.rfind(prefix, 0) == 0) {
            *held = true;
            bare.erase(0, std::string_view(prefix).size());
        }
    for (const auto& [keyName, key] : keys)
        if (bare == keyName) {
            press.key = key;
            return press;
        }
    return std::nullopt;
}

void HeadlessInput::perform(const std::string& line) {
    namespace input = platform::input;
    std::istringstream words(line);
    std::string action, windowName, target;
    words >> action >> windowName >> target;
    platform::Window* window = findWindow(windowName);
    if (!window || !window->isLoaded()) return;
    if (action == "close") return input::closeRequest(*window);
    if (action == "key") {
        if (const std::optional<platform::KeyPress> press = keyNamed(target))
            input::key(*window, platform::headless::HeadlessWindowPlatform::focusedControl(*window), *press);
        return;
    }
    std::string name;
    int index = -1;
    parseControl(target.empty() ? "-" : target, name, index);
    const platform::Control* control = name.empty() ? nullptr : window->findControl(name, index);
    // Without this, a misspelt control would be taken for the background, which is also passed on
    // as null.
    if (!name.empty() && !control) return;
    if (action == "click") {
        input::click(*window, control);
    } else if (action == "dblclick") {
        input::doubleClick(*window, control);
    } else if (action == "move") {
        float x = 0, y = 0;
        words >> x >> y;
        input::pointerMove(*window, control, x, y);
    } else if (action == "check" && control) {
        input::toggle(*window, *control, control->checked() == 0);
    } else if (action == "select" && control) {
        // Stays -1 when the line has no item; a word that is no number makes it 0.
        int item = -1;
        words >> item;
        input::choose(*window, *control, item);
    }
}

}  // namespace assistant

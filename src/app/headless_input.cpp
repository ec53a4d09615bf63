#include "app/headless_input.h"

#include "windows/frm_error.h"
#include "windows/frm_main.h"
#include "windows/frm_test.h"
#include "windows/resident_windows.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace assistant {
namespace {

// "Shape1(1)" -> name "Shape1", index 1; "-" is the window's background.
void parseControl(const std::string& text, std::string& name, int& index) {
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
    windows.setIdleHook([raw = input.get()] { raw->poll(); });
    return input;
}

void HeadlessInput::poll() {
    std::ifstream file(path_, std::ios::binary);
    if (!file) return;
    file.seekg(static_cast<std::streamoff>(offset_));
    std::string line;
    while (std::getline(file, line)) {
        if (file.eof()) break;  // a line still being written
        offset_ += line.size() + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        perform(line);
    }
}

platform::Window* HeadlessInput::findWindow(const std::string& name) {
    if (name == "frmMain") return state_.frmMain ? &state_.frmMain->window() : nullptr;
    if (name == "frmTest") return state_.frmTest ? &state_.frmTest->window() : nullptr;
    if (name.rfind("frmError:", 0) == 0) {
        const int slot = std::atoi(name.c_str() + 9);
        if (slot >= 1 && slot <= 3 && state_.errorWindows[static_cast<std::size_t>(slot)])
            return &state_.errorWindows[static_cast<std::size_t>(slot)]->window();
    }
    return nullptr;
}

void HeadlessInput::perform(const std::string& line) {
    std::istringstream words(line);
    std::string action, windowName, controlText;
    words >> action >> windowName >> controlText;
    platform::Window* window = findWindow(windowName);
    if (!window || !window->isLoaded()) return;
    platform::Event event;
    parseControl(controlText.empty() ? "-" : controlText, event.control, event.index);
    if (action == "close") {
        window->requestClose();
    } else if (action == "click") {
        window->dispatch(event);
    } else if (action == "dblclick") {
        event.kind = platform::EventKind::DblClick;
        window->dispatch(event);
    } else if (action == "move") {
        event.kind = platform::EventKind::MouseMove;
        words >> event.x >> event.y;
        window->dispatch(event);
    } else if (action == "check" || action == "select") {
        platform::Control* control = window->findControl(event.control, event.index);
        if (!control) return;
        try {
            if (action == "check") {
                control->setChecked(control->checked() ? 0 : 1);
            } else {
                int item = -1;
                words >> item;
                control->select(item);
            }
        } catch (const platform::PlatformError&) {
            return;
        }
        window->dispatch(event);
    }
}

}  // namespace assistant

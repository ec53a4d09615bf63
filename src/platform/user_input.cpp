#include "platform/user_input.h"

#include <exception>

namespace assistant::platform::input {
namespace {

// The one guard between the logic and the platform's event delivery.
template <typename Step>
void guarded(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

void send(Window& window, EventKind kind, const Control* control, float x = 0, float y = 0) {
    if (!window.isLoaded()) return;
    Event event{kind, control ? control->name() : std::string(), control ? control->index() : -1, x, y};
    guarded([&] { window.dispatch(event); });
}

bool pressesLike(const Control& control) {
    return control.kind() == ControlKind::Button || (control.kind() == ControlKind::Label && control.design().link);
}

// Tab and Shift+Tab go round the tab stops; from no control they start at the
// first or the last.
bool moveFocus(Window& window, const Control* focused, bool backwards) {
    const std::vector<Control*> stops = window.tabStops();
    if (stops.empty()) return false;
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    std::ptrdiff_t at = -1;
    for (std::ptrdiff_t i = 0; i < count; ++i)
        if (stops[static_cast<std::size_t>(i)] == focused) at = i;
    const std::ptrdiff_t next = at < 0 ? (backwards ? count - 1 : 0) : (at + (backwards ? count - 1 : 1)) % count;
    window.focus(*stops[static_cast<std::size_t>(next)]);
    return true;
}

bool applyKey(Window& window, const Control* focused, KeyPress press) {
    // Ctrl+Tab moves as Tab does, as in a dialog; every other Ctrl combination is left alone.
    if (press.control && press.key != Key::Tab) return false;
    switch (press.key) {
        case Key::Help:
            // The help link's Click while the link is on screen.
            if (const Control* link = window.findControl(window.design().helpControl); link && link->visible()) {
                window.dispatch({EventKind::Click, link->name(), link->index()});
                return true;
            }
            return false;
        case Key::Escape:
            if (!window.design().escapeCloses) return false;
            window.unload();
            return true;
        case Key::Tab: return moveFocus(window, focused, press.shift);
        default: break;
    }
    if (!focused) return false;
    // A control with keys of its own (the picture's features) comes first.
    if (window.controlKey(*focused, press.key)) return true;
    if (press.key != Key::Enter && press.key != Key::Space) return false;
    if (pressesLike(*focused)) {
        window.dispatch({EventKind::Click, focused->name(), focused->index()});
        return true;
    }
    if (focused->kind() == ControlKind::CheckBox && press.key == Key::Space) {
        toggle(window, *focused, focused->checked() == 0);
        return true;
    }
    return false;
}

}  // namespace

void click(Window& window, const Control* control) { send(window, EventKind::Click, control); }

void doubleClick(Window& window, const Control* control) { send(window, EventKind::DblClick, control); }

void pointerMove(Window& window, const Control* control, float x, float y) {
    send(window, EventKind::MouseMove, control, x, y);
}

void closeRequest(Window& window) {
    guarded([&] { window.unload(); });
}

void toggle(Window& window, const Control& box, bool checked) {
    if (Control* target = window.findControl(box.name(), box.index())) guarded([&] { target->setChecked(checked ? 1 : 0); });
    send(window, EventKind::Click, &box);
}

void choose(Window& window, const Control& list, int row) {
    // A refused choice still gives the Click: the logic reads what it can.
    if (Control* target = window.findControl(list.name(), list.index())) guarded([&] { target->select(row); });
    send(window, EventKind::Click, &list);
}

void pressPart(Window& window, const Control& control, int part) {
    if (!window.isLoaded()) return;
    guarded([&] { window.pressPart(control, part); });
}

bool key(Window& window, const Control* focused, KeyPress press) {
    if (!window.isLoaded()) return false;
    bool taken = false;
    guarded([&] { taken = applyKey(window, focused, press); });
    return taken;
}

}  // namespace assistant::platform::input

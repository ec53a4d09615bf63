#include "platform/qt/qt_input_router.h"

#include "platform/backend_input.h"

namespace assistant::platform::qt {

InputRouter::InputRouter(Window& window, QObject* parent) : QObject(parent), window_(&window) {}

Control* InputRouter::find(const ControlRef& control) const {
    return window_ ? window_->findControl(control.name, control.index) : nullptr;
}

void InputRouter::send(EventKind kind, const ControlRef& control, float x, float y) {
    if (!window_ || !window_->isLoaded()) return;
    Window& window = *window_;
    guarded([&] { window.dispatch({kind, control.name, control.index, x, y}); });
}

void InputRouter::toggle(const ControlRef& control, bool checked) {
    if (Control* found = find(control)) guarded([&] { found->setChecked(checked ? 1 : 0); });
    send(EventKind::Click, control);
}

void InputRouter::choose(const ControlRef& control, int row) {
    if (Control* found = find(control)) guarded([&] { found->select(row); });
    send(EventKind::Click, control);
}

void InputRouter::close() {
    if (!window_) return;
    Window& window = *window_;
    guarded([&] { window.requestClose(); });
}

void InputRouter::press(Key key) {
    if (!window_) return;
    Window& window = *window_;
    guarded([&] { window.pressKey(key); });
}

}  // namespace assistant::platform::qt

#include "platform/qt/qt_input_router.h"

#include <QKeyEvent>
#include <QWidget>

#include <optional>

namespace assistant::platform::qt {
namespace {

std::optional<KeyPress> keyPressOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Alt and Meta combinations are the desktop's; Ctrl+Tab is a Tab as in a dialog.
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool control = modifiers & Qt::ControlModifier;
    switch (event.key()) {
        case Qt::Key_Tab: return KeyPress{Key::Tab, shift};
        case Qt::Key_Backtab: return KeyPress{Key::Tab, true};
        default: break;
    }
    if (control) return std::nullopt;
    switch (event.key()) {
        case Qt::Key_F1: return KeyPress{Key::Help, shift};
        case Qt::Key_Escape: return KeyPress{Key::Escape, shift};
        case Qt::Key_Return:
        case Qt::Key_Enter: return KeyPress{Key::Enter, shift};
        case Qt::Key_Space: return KeyPress{Key::Space, shift};
        case Qt::Key_Left: return KeyPress{Key::Left, shift};
        case Qt::Key_Right: return KeyPress{Key::Right, shift};
        case Qt::Key_Up: return KeyPress{Key::Up, shift};
        case Qt::Key_Down: return KeyPress{Key::Down, shift};
        case Qt::Key_Home: return KeyPress{Key::Home, shift};
        case Qt::Key_End: return KeyPress{Key::End, shift};
        default: return std::nullopt;
    }
}

}  // namespace

InputRouter::InputRouter(Window& window, QObject* parent) : QObject(parent), window_(&window) {}

void InputRouter::detach() {
    window_ = nullptr;
    watched_.clear();
}

void InputRouter::click(const Control* control) {
    if (window_) input::click(*window_, control);
}

void InputRouter::doubleClick(const Control* control) {
    if (window_) input::doubleClick(*window_, control);
}

void InputRouter::pointerMove(const Control* control, float x, float y) {
    if (window_) input::pointerMove(*window_, control, x, y);
}

void InputRouter::toggle(const Control& box, bool checked) {
    if (window_) input::toggle(*window_, box, checked);
}

void InputRouter::choose(const Control& list, int row) {
    if (window_) input::choose(*window_, list, row);
}

void InputRouter::pressPart(const Control& control, int part) {
    if (window_) input::pressPart(*window_, control, part);
}

void InputRouter::close() {
    if (window_) input::closeRequest(*window_);
}

void InputRouter::watchKeys(QWidget* widget, const Control* control) {
    watched_.emplace_back(widget, control);
    widget->installEventFilter(this);
}

bool InputRouter::eventFilter(QObject* watched, QEvent* event) {
    if (!window_ || event->type() != QEvent::KeyPress) return false;
    const std::optional<KeyPress> press = keyPressOf(static_cast<const QKeyEvent&>(*event));
    if (!press) return false;
    for (const auto& [widget, control] : watched_)
        if (widget == watched) return input::key(*window_, control, *press);
    return false;
}

}  // namespace assistant::platform::qt

/*
 * Passes the user's input on one window to the core's input functions, and drops it once the
 * window is detached. Widgets call the entry methods directly, while key presses come through
 * eventFilter, which finds the widget's control in the list that watchKeys fills. Both ways test
 * window_, which detach sets to null, before they reach the core.
 */
#include "platform/qt/qt_input_router.h"

#include <QKeyEvent>
#include <QWidget>

#include <optional>

namespace assistant::platform::qt {
namespace {

// A key without a case gives nullopt, and eventFilter then leaves the press to the widget, as with
// letters typed into a text box.
std::optional<Key> keyOf(int key) {
    switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return Key::Tab;
        case Qt::Key_F1: return Key::Help;
        case Qt::Key_Escape: return Key::Escape;
        case Qt::Key_Return:
        case Qt::Key_Enter: return Key::Enter;
        case Qt::Key_Space: return Key::Space;
        case Qt::Key_Left: return Key::Left;
        case Qt::Key_Right: return Key::Right;
        case Qt::Key_Up: return Key::Up;
        case Qt::Key_Down: return Key::Down;
        case Qt::Key_Home: return Key::Home;
        case Qt::Key_End: return Key::End;
        default: return std::nullopt;
    }
}

std::optional<KeyPress> keyPressOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Alt and Meta combinations are the desktop's.
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
    const std::optional<Key> key = keyOf(event.key());
    if (!key) return std::nullopt;
    // Qt reports Shift+Tab as Backtab.
    const bool shift = (modifiers & Qt::ShiftModifier) || event.key() == Qt::Key_Backtab;
    // Ctrl+Shift+Tab, for example, gives Key::Tab with both flags true.
    return KeyPress{*key, shift, static_cast<bool>(modifiers & Qt::ControlModifier)};
}

}  // namespace

InputRouter::InputRouter(Window& window, QObject* parent) : QObject(parent), window_(&window) {}

// The event filters stay installed, but eventFilter passes everything through once window_ is
// null.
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
    // The search in eventFilter stops at the first match, so a widget registered twice would keep
    // its first control.
    watched_.emplace_back(widget, control);
    widget->installEventFilter(this);
}

bool InputRouter::eventFilter(QObject* watched, QEvent* event) {
    if (!window_ || event->type() != QEvent::KeyPress) return false;
    const std::optional<KeyPress> press = keyPressOf(static_cast<const QKeyEvent&>(*event));
    if (!press) return false;
    // The result of input::key is returned at once, and true keeps the press from the widget. The
    // loop must not go on after that call: a handler that unloads the window can lead to detach,
    // which empties watched_.
    for (const auto& [widget, control] : watched_)
        if (widget == watched) return input::key(*window_, control, *press);
    return false;
}

}  // namespace assistant::platform::qt

// Carries a user's input from the widgets of one window to its Window, for as
// long as that window's native side lives; afterwards input is dropped, so that
// a handler that unloads its own window leaves no widget calling into it.
#pragma once

#include "platform/window.h"

#include <QObject>

#include <string>

namespace assistant::platform::qt {

struct ControlRef {
    std::string name;  // empty: the window's background
    int index = -1;
};

class InputRouter : public QObject {
public:
    InputRouter(Window& window, QObject* parent);

    void detach() { window_ = nullptr; }
    bool attached() const { return window_ != nullptr; }

    void send(EventKind kind, const ControlRef& control, float x = 0, float y = 0);
    // A check box's new state reaches its control before its Click.
    void toggle(const ControlRef& control, bool checked);
    // A list box's choice reaches its control before its Click.
    void choose(const ControlRef& control, int row);
    void close();
    void press(Key key);

private:
    Control* find(const ControlRef& control) const;

    Window* window_;
};

}  // namespace assistant::platform::qt

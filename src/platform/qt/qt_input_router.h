// Carries a user's input from the widgets of one window to the core's input
// entries, for as long as that window's native side lives; afterwards input is
// dropped, so that a handler that unloads its own window leaves no widget
// calling into it. It also watches the keys of every widget of the window and
// keeps from the widget those that the core takes.
#pragma once

#include "platform/user_input.h"
#include "platform/window.h"

#include <QObject>

#include <utility>
#include <vector>

class QWidget;

namespace assistant::platform::qt {

class InputRouter : public QObject {
public:
    InputRouter(Window& window, QObject* parent);

    void detach();
    bool attached() const { return window_ != nullptr; }

    // control: null for the window's background.
    void click(const Control* control);
    void doubleClick(const Control* control);
    void pointerMove(const Control* control, float x, float y);
    void toggle(const Control& box, bool checked);
    void choose(const Control& list, int row);
    void pressPart(const Control& control, int part);
    void close();
    // The keys pressed while `widget` has the focus are the keys of `control`.
    void watchKeys(QWidget* widget, const Control* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Window* window_;
    std::vector<std::pair<QObject*, const Control*>> watched_;
};

}  // namespace assistant::platform::qt

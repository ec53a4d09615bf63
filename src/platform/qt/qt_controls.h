// The child side of a Qt window: one adapter per control of the design, of a
// class per control kind, that makes the widget showing the control and mirrors
// the control's state on it.
#pragma once

#include "platform/window.h"

#include <memory>

class QWidget;

namespace assistant::platform::qt {

class InputRouter;
class QtWindowPlatform;

class QtControl {
public:
    virtual ~QtControl() = default;
    QtControl(const QtControl&) = delete;
    QtControl& operator=(const QtControl&) = delete;

    const Control& control() const { return control_; }
    QWidget* widget() const { return widget_; }

    // Every property, in the order a new control takes them.
    void applyAll();
    // What every kind mirrors alike (visibility, font, bounds, tooltip); a kind adds its own.
    virtual void apply(Property property);

protected:
    // The widget's parent owns it; the adapter only keeps it in step.
    QtControl(const Control& control, QWidget* widget, InputRouter& router);

    const Control& control_;
    QWidget* widget_;
};

// The one factory: the adapter of the control's kind, its widget made inside `parent`.
std::unique_ptr<QtControl> makeQtControl(const Control& control, QWidget* parent, InputRouter& router,
                                         QtWindowPlatform& platform);

}  // namespace assistant::platform::qt

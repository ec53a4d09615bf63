// One window on Qt: a top-level widget built from the window's design table
// alone, an adapter per control, mirroring the state that the Window and its
// controls own; hidden while the window is unloaded.
#pragma once

#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_delete_later.h"
#include "platform/qt/qt_input_router.h"
#include "platform/window.h"

#include <memory>
#include <vector>

class QWidget;

namespace assistant::platform::qt {

class QtWindowPlatform;
class ClientWidget;

class QtNativeWindow : public NativeWindow {
public:
    QtNativeWindow(QtWindowPlatform& platform, Window& window);
    ~QtNativeWindow() override;

    void unloaded() override;
    void titleChanged() override;
    void visibilityChanged() override;
    void controlChanged(const Control& control, Property property) override;
    void centre() override;
    void bringToFront() override;
    void focus(const Control& control) override;
    void announceAlert(bool refill) override;

    QWidget* topLevel() const;

private:
    void placeAsDesigned();
    void showAccessibleTexts();
    QtControl* adapterOf(const Control& control) const;

    Window& window_;
    std::unique_ptr<ClientWidget, DeleteLater> client_;
    InputRouter* router_;  // owned by client_, so that it outlives this object with the widgets
    std::vector<std::unique_ptr<QtControl>> controls_;
};

}  // namespace assistant::platform::qt

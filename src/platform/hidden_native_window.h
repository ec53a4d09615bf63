// The native side of a window that is never shown (the hidden poll window):
// nothing of it is ever on screen, so a backend makes nothing for it.
#pragma once

#include "platform/window.h"

namespace assistant::platform {

class HiddenNativeWindow : public NativeWindow {
public:
    void titleChanged() override {}
    void visibilityChanged() override {}
    void controlChanged(const Control&, Property) override {}
    void centre() override {}
    void bringToFront() override {}
};

}  // namespace assistant::platform

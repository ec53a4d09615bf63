// A user's input as every backend reports it, one entry per kind. The rules
// about input live here once: a tick or a choice reaches its control before the
// Click, no failure of the logic reaches the platform's event delivery (which is
// not exception safe), and the keys (Tab and Shift+Tab, Ctrl+Tab as Tab, through
// the controls that take the focus, Enter and Space on a button, link or check
// box, F1, Escape).
// A backend reports what happened and drops its own handling of a key taken here.
// The window may be unloaded when an entry returns.
#pragma once

#include "platform/window.h"

namespace assistant::platform::input {

// Press and release over the same control make a Click; the release that ends a
// double-click makes none.
class ClickTracker {
public:
    void press() { pressed_ = true; }
    void doubleClick() { pressed_ = false; }
    bool release(bool inside) {
        const bool click = pressed_ && inside;
        pressed_ = false;
        return click;
    }

private:
    bool pressed_ = false;
};

// control: null for the window's own background.
void click(Window& window, const Control* control);
void doubleClick(Window& window, const Control* control);
// x, y: twips of the control's client area.
void pointerMove(Window& window, const Control* control, float x, float y);
// The window's close box: an unload that is never refused.
void closeRequest(Window& window);
// The check box's new state, then its Click.
void toggle(Window& window, const Control& box, bool checked);
// The list's new choice (-1: none), then its Click.
void choose(Window& window, const Control& list, int row);
// A key pressed while `focused` has the focus (null: no control has it).
// True when the key was taken here; the backend then leaves it alone.
bool key(Window& window, const Control* focused, KeyPress press);
// A part of a control pressed as a whole, as a screen reader does (a feature of the picture).
void pressPart(Window& window, const Control& control, int part);

}  // namespace assistant::platform::input

/*
 * Answers screen readers about a control from two sources: the system's standard object for the
 * window, and the name, description and parts that the core holds. A request first asks whether
 * the child id is the control itself (0) or a part (1 to n); control() and part() look these up
 * afresh at each call, so no pointer to the control is kept. Positions and hit tests work in
 * screen coordinates, and a part's default action goes into the core as input. WM_GETOBJECT enters
 * through answerAccessibleRequest.
 */
#include "platform/win32/window/control_accessible.h"

#include "platform/user_input.h"
#include "platform/win32/window/forwarding_accessible.h"
#include "platform/win32/window/win32_controls.h"

#include <optional>
#include <string>

namespace assistant::platform::win32 {
namespace {

class ControlAccessible final : public ForwardingAccessible {
public:
    using ForwardingAccessible::ForwardingAccessible;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (!count) return E_POINTER;
        const ChildControl* self = control();
        *count = self ? static_cast<LONG>(self->control().parts().size()) : 0;
        // Once the window is gone the count is 0 as well as the call failing, which lets
        // accNavigate and accHitTest ignore the result.
        return self ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // The parts are simple elements: the control answers for them.
        return part(child) ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (isSelf(child)) return control() ? toBstr(control()->control().accessibleName(), name) : E_FAIL;
        const std::optional<ControlPart> found = part(child);
        return found ? toBstr(found->name, name) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        // Parts have no value; the control's own is the standard object's, such as the text of an
        // edit.
        return isSelf(child) ? standard_->get_accValue(child, value) : DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (isSelf(child))
            return control() ? toBstr(control()->control().accessibleDescription(), description) : E_FAIL;
        const std::optional<ControlPart> found = part(child);
        return found ? toBstr(found->description, description) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!role) return E_POINTER;
        // Null once the window is gone: the control itself is then left to the standard object,
        // and a part is refused below.
        const ChildControl* self = control();
        // The system knows the standard controls; a picture box is a window class of ours.
        if (isSelf(child) && !(self && self->control().kind() == ControlKind::PictureBox))
            return standard_->get_accRole(child, role);
        if (!isSelf(child) && !part(child)) return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = isSelf(child) ? ROLE_SYSTEM_GRAPHIC : ROLE_SYSTEM_PUSHBUTTON;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (isSelf(child)) return standard_->get_accState(child, state);
        if (!state) return E_POINTER;
        if (!part(child)) return E_INVALIDARG;
        state->vt = VT_I4;
        // 0 is the normal state: no flag such as unavailable, focused or pressed is set.
        state->lVal = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR*) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR*, VARIANT, LONG*) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR*) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT*) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (isSelf(child)) return standard_->get_accDefaultAction(child, action);
        return part(child) ? toBstr("Press", action) : DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        if (isSelf(child)) return standard_->accLocation(left, top, width, height, child);
        if (!left || !top || !width || !height) return E_POINTER;
        const std::optional<ControlPart> found = part(child);
        if (!found) return E_INVALIDARG;
        // The part's area is relative to the control; the scale turns it into device pixels of the
        // client area, and the corner is then moved to the screen.
        const RECT area = control()->owner().scale().rect(static_cast<float>(found->area.left),
                                                          static_cast<float>(found->area.top),
                                                          static_cast<float>(found->area.width),
                                                          static_cast<float>(found->area.height));
        POINT corner{area.left, area.top};
        ::ClientToScreen(window_, &corner);
        *left = corner.x;
        *top = corner.y;
        *width = area.right - area.left;
        *height = area.bottom - area.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (!end) return E_POINTER;
        LONG count = 0;
        get_accChildCount(&count);
        // 0 stands for no target, and so does a number beyond count; both end in VT_EMPTY with
        // S_FALSE.
        LONG to = 0;
        if (isSelf(start)) {
            if (direction == NAVDIR_FIRSTCHILD) to = count > 0 ? 1 : 0;
            else if (direction == NAVDIR_LASTCHILD) to = count;
            else return standard_->accNavigate(direction, start, end);
        } else if (part(start)) {
            // Parts form one row whatever their layout, so down and right both mean the next one.
            // With 3 parts, next from 3 gives 4, which is past the end; previous from 1 gives 0,
            // which is refused likewise.
            if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN || direction == NAVDIR_RIGHT) to = start.lVal + 1;
            else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP || direction == NAVDIR_LEFT) to = start.lVal - 1;
        } else {
            return E_INVALIDARG;
        }
        if (to < 1 || to > count) {
            end->vt = VT_EMPTY;
            return S_FALSE;
        }
        end->vt = VT_I4;
        end->lVal = to;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
        if (!hit) return E_POINTER;
        LONG count = 0;
        get_accChildCount(&count);
        // Parts are tried before the control, in order, so where two overlap the lower number
        // wins. The right and bottom edges are exclusive: left 100 and width 50 cover x from 100
        // to 149.
        for (LONG i = 1; i <= count; ++i) {
            VARIANT child;
            child.vt = VT_I4;
            child.lVal = i;
            LONG left = 0, top = 0, width = 0, height = 0;
            if (accLocation(&left, &top, &width, &height, child) == S_OK && x >= left && x < left + width &&
                y >= top && y < top + height) {
                *hit = child;
                return S_OK;
            }
        }
        // No part lies there: the standard object decides about the rest.
        return standard_->accHitTest(x, y, hit);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (isSelf(child)) return standard_->accDoDefaultAction(child);
        if (!part(child)) return DISP_E_MEMBERNOTFOUND;
        ChildControl* self = control();
        // Child ids start at 1 and the core's part indexes at 0, so child 1 presses part 0. self
        // is not used after the press.
        input::pressPart(self->owner().window(), self->control(), static_cast<int>(child.lVal - 1));
        return S_OK;
    }
private:
    // The control while its window lives; a reader may keep this object longer.
    ChildControl* control() const { return ::IsWindow(window_) ? ChildControl::of(window_) : nullptr; }
    // Made from the control's part when asked for.
    std::optional<ControlPart> part(const VARIANT& child) const {
        const ChildControl* self = control();
        // A child given as anything but a VT_I4 number, or as 0 for the control itself, is no
        // part.
        if (!self || child.vt != VT_I4 || child.lVal < 1) return std::nullopt;
        const ControlParts& parts = self->control().parts();
        // The bound is that of the current parts: an id a reader kept from a longer list finds
        // nothing.
        if (static_cast<std::size_t>(child.lVal) > parts.size()) return std::nullopt;
        return parts[static_cast<std::size_t>(child.lVal - 1)];
    }
};

}  // namespace

HRESULT makeControlAccessible(HWND control, IAccessible** out) { return makeForwarding<ControlAccessible>(control, out); }

LRESULT answerAccessibleRequest(HWND control, WPARAM wParam, LPARAM lParam) {
    return answerClientRequest<ControlAccessible>(control, wParam, lParam);
}

}  // namespace assistant::platform::win32

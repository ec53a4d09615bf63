/*
 * Gives the core's controls their Win32 child windows and keeps the two in step. apply() carries
 * one property at a time from the core to the window; command() and pointerInput() carry the
 * user's actions back as input calls. Labels get their mouse and focus messages through a
 * subclass, picture boxes through pictureProc, and both end in pointerInput(). A shape has no
 * window: the picture box that contains it draws it. A window finds its ChildControl through a
 * stored pointer, so the object must stay at its address while the window handles messages.
 */
#include "platform/win32/window/win32_controls.h"

#include "platform/colour_pairs.h"
#include "platform/design_units.h"
#include "platform/line_breaks.h"

#include "platform/win32/ansi_text.h"
#include "platform/win32/window/control_accessible.h"
#include "platform/win32/window/win32_window_platform.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <optional>

namespace assistant::platform::win32 {
namespace {

// Links a window to its ChildControl. The entry is taken off at WM_NCDESTROY, after which
// ChildControl::of finds nothing.
constexpr const char* kControlProperty = "AssistantControl";

DWORD alignStyle(Align align) {
    switch (align) {
        case Align::Right: return SS_RIGHT;
        case Align::Centre: return SS_CENTER;
        case Align::Left: break;
    }
    return SS_LEFT;
}

struct Made {
    const char* className;
    DWORD style;
    DWORD exStyle;
};

// The core moves the focus by the keys, so no control carries a tab stop of the dialog manager's.
Made windowClassFor(const ControlDesign& design) {
    switch (design.kind) {
        // SS_NOTIFY makes the static take mouse hits instead of letting them fall through to its
        // parent, without which inputProc would see no clicks; SS_NOPREFIX shows an ampersand as
        // it is.
        case ControlKind::Label: return {"STATIC", SS_NOTIFY | SS_NOPREFIX | alignStyle(design.align), 0};
        case ControlKind::TextBox: {
            DWORD style = ES_LEFT | ES_AUTOVSCROLL;
            if (design.multiLine) style |= ES_MULTILINE;
            if (design.verticalScroll) style |= WS_VSCROLL;
            if (design.readOnly) style |= ES_READONLY;
            return {"EDIT", style, WS_EX_CLIENTEDGE};
        }
        case ControlKind::Button: return {"BUTTON", BS_PUSHBUTTON | BS_MULTILINE, 0};
        case ControlKind::CheckBox: return {"BUTTON", BS_AUTOCHECKBOX, 0};
        // An item wider than the list is scrolled to, never cut: its end is the code.
        case ControlKind::ListBox:
            // LBS_NOTIFY is what sends LBN_SELCHANGE to command(); LBS_NOINTEGRALHEIGHT keeps the
            // height the core asked for rather than trimming it to whole rows.
            return {"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE};
        case ControlKind::PictureBox: return {kPictureClass, 0, 0};
        case ControlKind::Shape: break;
    }
    return {nullptr, 0, 0};
}

}  // namespace

std::unique_ptr<ChildControl> makeChildControl(Win32NativeWindow& owner, const Control& control, int id) {
    return std::unique_ptr<ChildControl>(new ChildControl(owner, control, id));
}

ChildControl::ChildControl(Win32NativeWindow& owner, const Control& control, int id)
    : owner_(owner), control_(control) {
    const ControlDesign& design = control.design();
    // A label without a background of its own is drawn transparent, on the window's.
    const std::optional<Rgb> back = design.kind == ControlKind::Label
                                        ? design.backColour
                                        : controlColours(control.window().design(), design).back;
    // Kept as a member because colours() hands this brush out again and again, and it has to
    // outlive the painting that uses it.
    if (back) backBrush_.reset(::CreateSolidBrush(toColorRef(*back)));
    const Made made = windowClassFor(design);
    // A shape stops here, with no window made; apply() and place() treat it apart for that reason.
    if (!made.className) return;
    // Created hidden and of no size: position and visibility come with applyAll(). The id travels
    // in the menu argument, where Windows expects it for child windows.
    hwnd_ = ::CreateWindowExA(made.exStyle, made.className, "", WS_CHILD | made.style, 0, 0, 0, 0, owner.handle(),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleA(nullptr), nullptr);
    if (!hwnd_) throw PlatformError("cannot create the control " + control.name());
    ::SetPropA(hwnd_, kControlProperty, this);
    // User data is set only after creation, so pictureProc leaves the messages sent during
    // creation to DefWindowProcA.
    if (design.kind == ControlKind::PictureBox) {
        ::SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // A window of its own class is named by its text for screen readers without our object.
        ::SetWindowTextA(hwnd_, utf8ToAnsi(control.accessibleName()).c_str());
    } else {
        ::SetWindowSubclass(hwnd_, accessibleProc, 2, reinterpret_cast<DWORD_PTR>(this));
        // The subclass added last is called first: a label's messages pass inputProc, then
        // accessibleProc, then the static itself.
        if (design.kind == ControlKind::Label) ::SetWindowSubclass(hwnd_, inputProc, 1, reinterpret_cast<DWORD_PTR>(this));
    }
}

ChildControl* ChildControl::of(HWND window) { return static_cast<ChildControl*>(::GetPropA(window, kControlProperty)); }

void ChildControl::applyAll() {
    for (const Property property : kPropertyOrder) apply(property);
}

HWND ChildControl::containerHandle() const {
    const ChildControl* container = owner_.childOf(control_.design().containerName);
    return container ? container->handle() : owner_.handle();
}

void ChildControl::invalidateBeneath() {
    // A transparent label leaves its old text behind unless what lies beneath
    // is drawn again first.
    RECT now{};
    if (hwnd_) {
        ::GetWindowRect(hwnd_, &now);
        ::MapWindowPoints(nullptr, owner_.handle(), reinterpret_cast<POINT*>(&now), 2);
    }
    // Old and new place both need it: a label moved from x 10 to x 200 would leave its text at 10
    // if only the new area were redrawn.
    for (const RECT& area : {placed_, now})
        ::RedrawWindow(owner_.handle(), &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void ChildControl::place() {
    const RECT r = owner_.scale().rect(control_.left(), control_.top(), control_.width(), control_.height());
    // A shape is redrawn with its whole container, which also wipes its old outline. No erase is
    // asked for, as a picture box fills its client area when it paints.
    if (control_.kind() == ControlKind::Shape) {
        ::InvalidateRect(containerHandle(), nullptr, FALSE);
    } else {
        ::SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        if (control_.kind() == ControlKind::Label) invalidateBeneath();
    }
    // Stored last: invalidateBeneath() above still needs the previous place in placed_.
    placed_ = r;
}

void ChildControl::apply(Property property) {
    const ControlKind kind = control_.kind();
    if (kind == ControlKind::Shape) {
        if (property == Property::Bounds || property == Property::Visible) place();
        return;
    }
    switch (property) {
        case Property::Text:
            // A picture box is left out below because its window text holds the accessible name; a
            // list box shows items instead.
            if (kind == ControlKind::TextBox)
                ::SetWindowTextA(hwnd_, utf8ToAnsi(withLineBreaks(control_.text(), "\r\n")).c_str());
            else if (kind != ControlKind::ListBox && kind != ControlKind::PictureBox)
                ::SetWindowTextA(hwnd_, utf8ToAnsi(control_.text()).c_str());
            if (kind == ControlKind::Label) invalidateBeneath();
            break;
        case Property::Visible:
            ::ShowWindow(hwnd_, control_.visible() ? SW_SHOWNA : SW_HIDE);
            break;
        case Property::Font:
            if (control_.hasFont()) {
                ::SendMessageA(hwnd_, WM_SETFONT,
                               reinterpret_cast<WPARAM>(owner_.platform().font(control_.font(), owner_.scale())),
                               TRUE);
                if (kind == ControlKind::Label) invalidateBeneath();
                // The widest item has to be measured again in the new font.
                if (kind == ControlKind::ListBox) fillList();
            }
            break;
        case Property::Bounds: place(); break;
        case Property::AutoSize:
            // While sized to its caption the label keeps it on one line, whatever
            // the rounding of its width; otherwise it wraps within its width.
            if (kind == ControlKind::Label) {
                // The alignment is a number in the low bits, not a set of flags, so the old one is
                // cleared first: SS_RIGHT (2) joined with SS_LEFTNOWORDWRAP (12) would give 14,
                // which is SS_BITMAP.
                LONG_PTR style = ::GetWindowLongPtrA(hwnd_, GWL_STYLE) & ~static_cast<LONG_PTR>(SS_TYPEMASK);
                style |= control_.autoSize() ? SS_LEFTNOWORDWRAP : alignStyle(control_.design().align);
                ::SetWindowLongPtrA(hwnd_, GWL_STYLE, style);
                invalidateBeneath();
            }
            break;
        case Property::Checked:
            if (kind == ControlKind::CheckBox) {
                const int state = control_.checked();
                ::SendMessageA(hwnd_, BM_SETCHECK,
                               state == 0 ? BST_UNCHECKED : state == 1 ? BST_CHECKED : BST_INDETERMINATE, 0);
            }
            break;
        case Property::ToolTip: owner_.setToolTip(hwnd_, control_.toolTip(), control_.toolTipArea()); break;
        case Property::Items:
            if (kind == ControlKind::ListBox) fillList();
            break;
        // Nothing to push: the accessible object reads the parts from the core at each request.
        case Property::Parts: break;
    }
}

// Works by count and appends only what the list lacks, which keeps the rows already there: with 3
// rows and 5 items, the items at index 3 and 4 are added. With fewer items than rows the list is
// built anew.
void ChildControl::fillList() {
    const auto& items = control_.items();
    // LB_GETCOUNT gives LB_ERR, -1, on failure; the maximum turns that into 0 before the cast to
    // an unsigned type.
    auto count = static_cast<std::size_t>(std::max<LRESULT>(0, ::SendMessageA(hwnd_, LB_GETCOUNT, 0, 0)));
    if (count > items.size()) {
        ::SendMessageA(hwnd_, LB_RESETCONTENT, 0, 0);
        count = 0;
    }
    for (std::size_t i = count; i < items.size(); ++i)
        ::SendMessageA(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(utf8ToAnsi(items[i]).c_str()));
    // The horizontal scroll bar reaches the end of the widest item.
    const WindowDc dc(hwnd_);
    const Selected font(dc.get(), reinterpret_cast<HGDIOBJ>(::SendMessageA(hwnd_, WM_GETFONT, 0, 0)));
    // Starts from 0 and covers all items on each call, so the scroll range can shrink as well as
    // grow.
    int widest = 0;
    for (const std::string& item : items) {
        const std::string ansi = utf8ToAnsi(item);
        SIZE extent{};
        ::GetTextExtentPoint32A(dc.get(), ansi.c_str(), static_cast<int>(ansi.size()), &extent);
        widest = std::max(widest, static_cast<int>(extent.cx));
    }
    ::SendMessageA(hwnd_, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + owner_.scale().logicalToDevice(4)), 0);
}

// Sets the colours on dc and returns the background brush, which the caller must not delete; null
// means no choice is made here.
HBRUSH ChildControl::colours(HDC dc) {
    const ControlDesign& design = control_.design();
    const ColourPair pair = controlColours(control_.window().design(), design);
    switch (design.kind) {
        case ControlKind::Label:
            ::SetTextColor(dc, toColorRef(*pair.text));
            // With a brush the label is opaque. Without one its text is drawn over what is there,
            // which is why its changes go through invalidateBeneath().
            if (backBrush_) {
                ::SetBkColor(dc, toColorRef(*pair.back));
                return backBrush_.get();
            }
            ::SetBkMode(dc, TRANSPARENT);
            return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
        case ControlKind::TextBox:
        case ControlKind::ListBox:
        case ControlKind::CheckBox:
            // A read-only edit would take the dialog colour; it stays a box in the window colour.
            ::SetTextColor(dc, pair.text ? toColorRef(*pair.text) : ::GetSysColor(COLOR_WINDOWTEXT));
            ::SetBkColor(dc, pair.back ? toColorRef(*pair.back) : ::GetSysColor(COLOR_WINDOW));
            return backBrush_ ? backBrush_.get() : ::GetSysColorBrush(COLOR_WINDOW);
        case ControlKind::Button:
            // The corners around a themed button show the window's background.
            return owner_.backBrush();
        case ControlKind::PictureBox:
        case ControlKind::Shape: break;
    }
    return nullptr;
}

// The kind is checked with the code because codes are numbered per class: BN_CLICKED and
// STN_CLICKED are both 0.
void ChildControl::command(WORD code) {
    Window& window = owner_.window();
    // BS_AUTOCHECKBOX has switched the box before BN_CLICKED arrives, so BM_GETCHECK reads the new
    // state.
    if (control_.kind() == ControlKind::CheckBox && code == BN_CLICKED)
        input::toggle(window, control_, ::SendMessageA(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED);
    else if (control_.kind() == ControlKind::ListBox && code == LBN_SELCHANGE)
        input::choose(window, control_, static_cast<int>(::SendMessageA(hwnd_, LB_GETCURSEL, 0, 0)));
    else if (control_.kind() == ControlKind::Button && code == BN_CLICKED)
        input::click(window, &control_);
}

// True means the message is used up. Focus changes give false because the window's own procedure
// has to see them too.
bool ChildControl::pointerInput(UINT message, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
            // The capture brings the button's release here even when the pointer has left the
            // control, so clicks_ learns how the press ended.
            clicks_.press();
            ::SetCapture(hwnd_);
            return true;
        case WM_LBUTTONDBLCLK:
            clicks_.doubleClick();
            input::doubleClick(owner_.window(), &control_);
            return true;
        case WM_LBUTTONUP: {
            RECT client{};
            ::GetClientRect(hwnd_, &client);
            // Under the capture a release outside can have negative coordinates; these macros keep
            // the sign, so 0xFFFB reads as -5 and not as 65531.
            const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const bool click = clicks_.release(::PtInRect(&client, at));
            // Let go before the click runs, since its handler may unload this window, and only if
            // the capture is still ours.
            if (::GetCapture() == hwnd_) ::ReleaseCapture();
            if (click) input::click(owner_.window(), &control_);
            return true;
        }
        case WM_MOUSEMOVE:
            input::pointerMove(owner_.window(), &control_, owner_.scale().twips(GET_X_LPARAM(lParam)),
                               owner_.scale().twips(GET_Y_LPARAM(lParam)));
            return true;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (message == WM_KILLFOCUS) owner_.hideKeyboardTip();
            // The focus cue comes and goes with the focus.
            ::InvalidateRect(hwnd_, nullptr, TRUE);
            if (control_.kind() == ControlKind::Label) invalidateBeneath();
            return false;
        default: return false;
    }
}

LRESULT CALLBACK ChildControl::accessibleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                              DWORD_PTR) {
    // The window's last message: property and subclass come off, and the message still goes on to
    // the next procedure.
    if (message == WM_NCDESTROY) {
        ::RemovePropA(window, kControlProperty);
        ::RemoveWindowSubclass(window, accessibleProc, id);
    } else if (message == WM_GETOBJECT) {
        if (const LRESULT answer = answerAccessibleRequest(window, wParam, lParam)) return answer;
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK ChildControl::inputProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR data) {
    auto* self = reinterpret_cast<ChildControl*>(data);
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(window, inputProc, id);
    } else if (message == WM_SETCURSOR && self->control_.design().link) {
        ::SetCursor(::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
        // TRUE stops further handling; otherwise the static's class cursor would replace the hand.
        return TRUE;
    } else if (message == WM_PAINT && self->control_.design().link && ::GetFocus() == window) {
        // The label paints first: DrawFocusRect inverts pixels, so the cue needs fresh ones under
        // it, and a second drawing in place would remove it.
        const LRESULT painted = ::DefSubclassProc(window, message, wParam, lParam);
        const WindowDc dc(window);
        self->drawFocus(dc.get());
        return painted;
    } else if (self->pointerInput(message, lParam)) {
        // The handler may have unloaded the window: nothing of it is touched here.
        return 0;
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}

// dc must be that of the shape's container, whose top left corner the shape's position counts
// from.
void ChildControl::drawOutline(HDC dc, const Control& shape) const {
    const Scale& scale = owner_.scale();
    const RECT area = scale.rect(shape.left(), shape.top(), shape.width(), shape.height());
    const UniqueBrush brush(::CreateSolidBrush(toColorRef(shape.design().foreColour.value_or(kBlack))));
    for (const PixelEdges& band : outlineBands({area.left, area.top, area.right, area.bottom},
                                               scale.logicalToDevice(shape.design().borderPixels))) {
        const RECT edge{band.left, band.top, band.right, band.bottom};
        if (edge.right > edge.left && edge.bottom > edge.top) ::FillRect(dc, &edge, brush.get());
    }
}

void ChildControl::paintPicture(HDC target) const {
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    // Drawn off screen first, so that a moving outline never flickers.
    const MemoryDc memory(target);
    const HDC dc = memory.get();
    const UniqueBitmap canvas(::CreateCompatibleBitmap(target, client.right, client.bottom));
    {
        const Selected onCanvas(dc, canvas.get());
        ::FillRect(dc, &client, backBrush_ ? backBrush_.get() : ::GetSysColorBrush(COLOR_BTNFACE));
        if (const std::string& name = control_.design().picture; !name.empty()) {
            if (const HBITMAP bitmap = owner_.platform().picture(name)) {
                // Whole, at one logical pixel per picture pixel, from the top left corner.
                BITMAP info{};
                ::GetObjectA(bitmap, sizeof info, &info);
                // Where 100 logical pixels are 150 device pixels, a picture 100 wide is drawn 150
                // wide. HALFTONE averages pixels when shrinking, and Windows requires the brush
                // origin to be set after it.
                const MemoryDc source(target);
                const Selected picture(source.get(), bitmap);
                ::SetStretchBltMode(dc, HALFTONE);
                ::SetBrushOrgEx(dc, 0, 0, nullptr);
                ::StretchBlt(dc, 0, 0, owner_.scale().logicalToDevice(info.bmWidth),
                             owner_.scale().logicalToDevice(info.bmHeight), source.get(), 0, 0, info.bmWidth,
                             info.bmHeight, SRCCOPY);
            }
        }
        // Shapes come after the picture, in the window's order of controls, so later ones lie on
        // top; the container is matched by name.
        for (const auto& shape : control_.window().controls())
            if (shape->kind() == ControlKind::Shape && shape->visible() &&
                shape->design().containerName == control_.name())
                drawOutline(dc, *shape);
        if (::GetFocus() == hwnd_) drawFocus(dc);
        ::BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    }
}

void ChildControl::drawFocus(HDC dc) const {
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    ::DrawFocusRect(dc, &client);
}

LRESULT CALLBACK pictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<ChildControl*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self) return ::DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
        // Claims the erase as done: paintPicture fills the whole client area, and an erase on the
        // screen would flicker.
        case WM_ERASEBKGND: return 1;
        case WM_GETOBJECT:
            if (const LRESULT answer = answerAccessibleRequest(window, wParam, lParam)) return answer;
            return ::DefWindowProcA(window, message, wParam, lParam);
        case WM_NCDESTROY:
            ::RemovePropA(window, kControlProperty);
            return ::DefWindowProcA(window, message, wParam, lParam);
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = ::BeginPaint(window, &paint);
            self->paintPicture(dc);
            ::EndPaint(window, &paint);
            return 0;
        }
        default:
            if (self->pointerInput(message, lParam)) return 0;
            return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace assistant::platform::win32

/*
 * Creates one top-level window from its design, keeps it in step with the state of the Window, and
 * turns its messages into input for the core. Messages enter through windowProc, which finds the
 * object in the window's user data and hands them to handleMessage; what that leaves unanswered
 * goes to DefWindowProcA. Changes travel the other way, to the child that shows the changed
 * control. The window classes must be registered before the first window is constructed. Input may
 * run logic that destroys this object, so handlers touch no member after passing it on.
 */
#include "platform/win32/window/win32_native_window.h"

#include "platform/win32/ansi_text.h"
#include "platform/win32/window/alert_accessible.h"
#include "platform/win32/window/win32_controls.h"
#include "platform/win32/window/win32_window_platform.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <optional>

namespace assistant::platform::win32 {
namespace {

constexpr const char* kWindowClass = "AssistantWindow";
// A fixed frame with a close box, as the designed windows have.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS;
// Child ids count up from here in creation order: 100, 101, 102. WM_COMMAND finds its child by
// window handle, so nothing here looks up an id.
constexpr int kFirstControlId = 100;

}  // namespace

void registerWindowClasses(HINSTANCE instance) {
    // No background brush is set, because handleMessage fills the client area itself at
    // WM_ERASEBKGND.
    WNDCLASSEXA top{};
    top.cbSize = sizeof top;
    // Without this style a quick second press would come as another WM_LBUTTONDOWN and
    // WM_LBUTTONDBLCLK would not arrive.
    top.style = CS_DBLCLKS;
    top.lpfnWndProc = Win32NativeWindow::windowProc;
    top.hInstance = instance;
    top.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    top.lpszClassName = kWindowClass;
    ::RegisterClassExA(&top);

    WNDCLASSEXA picture{};
    picture.cbSize = sizeof picture;
    picture.style = CS_DBLCLKS;
    picture.lpfnWndProc = pictureProc;
    picture.hInstance = instance;
    picture.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    picture.lpszClassName = kPictureClass;
    ::RegisterClassExA(&picture);
}

// The class is checked before the user data is read, since a window of another class may keep
// anything there. The result is also null once the destructor has cleared the slot.
Win32NativeWindow* Win32NativeWindow::of(HWND window) {
    // A longer class name is cut to 31 characters and still cannot equal the 15 of kWindowClass.
    // If the call fails the name stays empty and does not match.
    char name[32] = {};
    ::GetClassNameA(window, name, sizeof name);
    if (std::string_view(name) != kWindowClass) return nullptr;
    return reinterpret_cast<Win32NativeWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
}

namespace {

std::optional<Key> keyOf(WPARAM virtualKey) {
    switch (virtualKey) {
        case VK_TAB: return Key::Tab;
        case VK_F1: return Key::Help;
        case VK_ESCAPE: return Key::Escape;
        case VK_RETURN: return Key::Enter;
        case VK_SPACE: return Key::Space;
        case VK_LEFT: return Key::Left;
        case VK_RIGHT: return Key::Right;
        case VK_UP: return Key::Up;
        case VK_DOWN: return Key::Down;
        case VK_HOME: return Key::Home;
        case VK_END: return Key::End;
        default: return std::nullopt;
    }
}

std::optional<KeyPress> keyPressOf(WPARAM virtualKey) {
    // Alt combinations are the system's.
    if (::GetKeyState(VK_MENU) < 0) return std::nullopt;
    const std::optional<Key> key = keyOf(virtualKey);
    if (!key) return std::nullopt;
    // GetKeyState is negative while a key is down, and it answers for the message being handled,
    // not for the moment of the call.
    return KeyPress{*key, ::GetKeyState(VK_SHIFT) < 0, ::GetKeyState(VK_CONTROL) < 0};
}

}  // namespace

// False leaves the key to the caller: it has no Key value, or Alt is down. When the focus is not
// on one of the children, the core gets a null control.
bool Win32NativeWindow::key(HWND focus, WPARAM virtualKey) {
    const std::optional<KeyPress> press = keyPressOf(virtualKey);
    if (!press) return false;
    const ChildControl* child = childOf(focus);
    return input::key(window_, child ? &child->control() : nullptr, *press);
}

Win32NativeWindow::Win32NativeWindow(Win32WindowPlatform& platform, Window& window)
    : platform_(platform),
      window_(window),
      alert_(!window.design().alertTitle.empty()),
      backBrush_(::CreateSolidBrush(toColorRef(window.design().backColour))) {
    const HINSTANCE instance = ::GetModuleHandleA(nullptr);
    // The window procedure takes the handle at WM_NCCREATE, before the first message it handles.
    if (!::CreateWindowExA(0, kWindowClass, "", kWindowStyle, 0, 0, 0, 0, nullptr, nullptr, instance, this)) {
        // A window that fails during creation has already been destroyed by the system, so the
        // handle is let go here. Otherwise the member's destructor would destroy it a second time
        // as the exception leaves.
        static_cast<void>(hwnd_.release());
        throw PlatformError("cannot create the window " + window.name());
    }
    // The DPI is known only once the window exists, which is why it is created with no size and
    // placed afterwards.
    scale_ = Scale(static_cast<int>(::GetDpiForWindow(hwnd_.get())));
    if (window.design().hasIcon) {
        ::SendMessageA(hwnd_.get(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(platform.icon(false)));
        ::SendMessageA(hwnd_.get(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(platform.icon(true)));
    }
    titleChanged();
    placeClientArea();

    int id = kFirstControlId;
    // All children are made before the first takes its properties, so a lookup through childOf or
    // controlHandle during applyAll can find each of them.
    for (const Control* control : window.creationOrder()) children_.push_back(makeChildControl(*this, *control, id++));
    for (const auto& child : children_) child->applyAll();
}

Win32NativeWindow::~Win32NativeWindow() {
    // Messages of the destruction no longer reach this object.
    ::SetWindowLongPtrA(hwnd_.get(), GWLP_USERDATA, 0);
}

// Hides the window but keeps it for the next load, dropping half-finished input and returning to
// the designed place and size.
void Win32NativeWindow::unloaded() {
    ::ShowWindow(hwnd_.get(), SW_HIDE);
    // Only a capture held by this window or one of its children is released; another window's
    // stays.
    if (const HWND captured = ::GetCapture(); captured && (captured == hwnd_.get() || ::IsChild(hwnd_.get(), captured)))
        ::ReleaseCapture();
    clicks_ = {};
    for (const auto& child : children_) child->forgetInput();
    // Cleared after the hide, because hiding an active window can send WM_ACTIVATE, which would
    // store the old focus again.
    focused_ = nullptr;
    hideKeyboardTip();
    placeClientArea();
}

void Win32NativeWindow::placeClientArea() {
    const WindowDesign& design = window_.design();
    // The rectangle starts as the client area and is then grown outwards by the frame. With a left
    // border of 8 pixels, a client area designed to start at x 300 puts the window at 292.
    RECT frame = scale_.rect(static_cast<float>(design.left), static_cast<float>(design.top),
                             static_cast<float>(design.clientWidth), static_cast<float>(design.clientHeight));
    ::AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, 0, static_cast<UINT>(scale_.dpi()));
    // The designed position is the client area's; a centred window is placed when shown.
    ::SetWindowPos(hwnd_.get(), nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

// A control with an index of 0 or more is passed over even when its name matches.
ChildControl* Win32NativeWindow::childOf(const std::string& controlName) const {
    for (const auto& child : children_)
        if (child->control().name() == controlName && child->control().index() < 0) return child.get();
    return nullptr;
}

// Compares addresses, not names, so the argument must be the very object the child was made for.
HWND Win32NativeWindow::controlHandle(const Control& control) const {
    for (const auto& child : children_)
        if (&child->control() == &control) return child->handle();
    return nullptr;
}

// The handle is tested because an outline's is null: without the test, a null argument would find
// the first outline.
ChildControl* Win32NativeWindow::childOf(HWND handle) const {
    for (const auto& child : children_)
        if (handle && child->handle() == handle) return child.get();
    return nullptr;
}

void Win32NativeWindow::titleChanged() { ::SetWindowTextA(hwnd_.get(), utf8ToAnsi(window_.title()).c_str()); }

// UpdateWindow paints the shown window at once, without waiting for the thread to take its next
// message.
void Win32NativeWindow::visibilityChanged() {
    ::ShowWindow(hwnd_.get(), window_.isVisible() ? SW_SHOWNORMAL : SW_HIDE);
    if (!window_.isVisible()) return;
    ::UpdateWindow(hwnd_.get());
}

void Win32NativeWindow::controlChanged(const Control& control, Property property) {
    for (const auto& child : children_)
        if (&child->control() == &control) child->apply(property);
}

// The flag makes no difference here. The call needs its namespace, since the bare name would find
// this member function.
void Win32NativeWindow::announceAlert(bool) { win32::announceAlert(hwnd_.get()); }

// Centres the whole frame in the work area, which leaves out the taskbar, of the window's own
// monitor, or of the primary one if it is on none. In a work area from 0 to 1920, a window 400
// wide starts at 760.
void Win32NativeWindow::centre() {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoA(::MonitorFromWindow(hwnd_.get(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    RECT frame{};
    ::GetWindowRect(hwnd_.get(), &frame);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    ::SetWindowPos(hwnd_.get(), nullptr, work.left + (work.right - work.left - width) / 2,
                   work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32NativeWindow::bringToFront() {
    // Topmost for a moment: in front of every window that is not topmost, even
    // where the foreground lock keeps a background process from activating.
    ::SetWindowPos(hwnd_.get(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    ::SetWindowPos(hwnd_.get(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

void Win32NativeWindow::focus(const Control& control) {
    const HWND child = controlHandle(control);
    if (!child) return;
    // Stored before SetFocus, which activates an inactive window: the WM_ACTIVATE this sends then
    // restores the focus to this child and not to the previous one.
    focused_ = child;
    ::SetFocus(child);
    // A focus moved by the keyboard shows its cue.
    ::SendMessageA(hwnd_.get(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

// Made when the first tip is needed. After a failure the handle stays null, so the next call tries
// again.
bool Win32NativeWindow::makeTooltips() {
    if (!tooltips_)
        tooltips_ = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_.get(), nullptr,
                                      ::GetModuleHandleA(nullptr), nullptr);
    return tooltips_ != nullptr;
}

void Win32NativeWindow::setToolTip(HWND child, const std::string& text, const std::optional<RectTwips>& area) {
    if (!child) return;
    const bool known = std::find(tipped_.begin(), tipped_.end(), child) != tipped_.end();
    // A child that has no tool has no tip to clear, so no tooltip window is made for it.
    if (text.empty() && !known) return;
    if (!makeTooltips()) return;
    std::string ansi = utf8ToAnsi(text);
    TOOLINFOA tool{};
    // The size without the struct's last member, which older common controls accept too; they
    // refuse the full size and add no tool.
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    // The tool is identified by the child's window handle, and the tooltip watches that window's
    // mouse messages itself, so none need relaying.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = hwnd_.get();
    tool.uId = reinterpret_cast<UINT_PTR>(child);
    tool.lpszText = ansi.data();
    // The tool stays while its text changes, so that a tip on screen follows at once.
    if (known) {
        ::SendMessageA(tooltips_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    } else {
        ::SendMessageA(tooltips_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        tipped_.push_back(child);
    }
    // Takes down a tip that is on screen at the moment its text is emptied.
    if (text.empty()) ::SendMessageA(tooltips_, TTM_POP, 0, 0);
    // A call without an area also ends an earlier keyboard tip.
    if (area && !text.empty() && ::GetFocus() == child)
        showKeyboardTip(child, ansi, *area);
    else
        hideKeyboardTip();
}

// A tracked tool of its own: the pointer's tool shows only where the pointer rests.
void Win32NativeWindow::showKeyboardTip(HWND child, const std::string& ansi, const RectTwips& area) {
    // A copy, because lpszText takes a pointer to writable characters.
    std::string text = ansi;
    TOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    // With uId left at 0, this tool stays distinct from the children's, whose ids are their
    // handles.
    tool.hwnd = hwnd_.get();
    tool.lpszText = text.data();
    ::SendMessageA(tooltips_, keyboardTip_ ? TTM_UPDATETIPTEXTA : TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    // Stays true after the tip is hidden: the tool is added once, and later tips only change its
    // text.
    keyboardTip_ = true;
    const RECT placed = scale_.rect(static_cast<float>(area.left), static_cast<float>(area.top),
                                    static_cast<float>(area.width), static_cast<float>(area.height));
    // The tip hangs from the area's lower left corner. If that is 10, 40 in a child whose client
    // area begins at 500, 300 on the screen, the tip goes to 510, 340. It is positioned before it
    // is activated, so it does not first appear at its last place.
    POINT below{placed.left, placed.bottom};
    ::ClientToScreen(child, &below);
    ::SendMessageA(tooltips_, TTM_TRACKPOSITION, 0, MAKELPARAM(below.x, below.y));
    ::SendMessageA(tooltips_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

// Without a tracked tool there may be no tooltip window either, so nothing is sent.
void Win32NativeWindow::hideKeyboardTip() {
    if (!keyboardTip_) return;
    TOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = hwnd_.get();
    ::SendMessageA(tooltips_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

bool Win32NativeWindow::pointerInput(UINT message, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
            // The capture brings the release here even when the pointer has left the window.
            clicks_.press();
            ::SetCapture(hwnd_.get());
            return true;
        case WM_LBUTTONDBLCLK:
            clicks_.doubleClick();
            input::doubleClick(window_, nullptr);
            return true;
        case WM_LBUTTONUP: {
            RECT client{};
            ::GetClientRect(hwnd_.get(), &client);
            // Under capture the coordinates can be negative, so they are read as signed: LOWORD
            // would turn -5 into 65531. PtInRect leaves out the right and bottom edges: in a
            // client area 400 wide, x 399 is inside and 400 is not.
            const bool click = clicks_.release(::PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
            // Given back before the click is reported, as the logic may unload this window and
            // hwnd_ could not be read afterwards.
            if (::GetCapture() == hwnd_.get()) ::ReleaseCapture();
            if (click) input::click(window_, nullptr);
            return true;
        }
        case WM_MOUSEMOVE:
            input::pointerMove(window_, nullptr, scale_.twips(GET_X_LPARAM(lParam)), scale_.twips(GET_Y_LPARAM(lParam)));
            return true;
        default: return false;
    }
}

LRESULT Win32NativeWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: {
            RECT client{};
            ::GetClientRect(hwnd_.get(), &client);
            ::FillRect(reinterpret_cast<HDC>(wParam), &client, backBrush_.get());
            // A nonzero answer tells the system that the background is already erased.
            return 1;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
            if (ChildControl* child = childOf(reinterpret_cast<HWND>(lParam)))
                if (const HBRUSH brush = child->colours(reinterpret_cast<HDC>(wParam)))
                    return reinterpret_cast<LRESULT>(brush);
            break;
        case WM_COMMAND:
            // A command from no control has a null lParam, matches no child and goes to the
            // default handling.
            if (ChildControl* child = childOf(reinterpret_cast<HWND>(lParam))) {
                // The window may be gone once the logic has had its Click.
                child->command(HIWORD(wParam));
                return 0;
            }
            break;
        case WM_GETOBJECT:
            if (alert_)
                if (const LRESULT answer = answerAlertRequest(hwnd_.get(), wParam, lParam)) return answer;
            break;
        case WM_CLOSE:
            // Not passed on to DefWindowProcA, which would destroy the window; the core decides
            // what a close request does.
            input::closeRequest(window_);
            return 0;
        case WM_ACTIVATE:
            // The focus leaves with the window and comes back where it was, as in a dialog.
            if (LOWORD(wParam) == WA_INACTIVE) {
                // Only a child's focus is remembered; if the frame itself has it, the earlier
                // child stays stored.
                if (const HWND focus = ::GetFocus(); focus && ::IsChild(hwnd_.get(), focus)) focused_ = focus;
            } else if (focused_ && ::IsWindow(focused_)) {
                ::SetFocus(focused_);
                // Returns here because the default handling would move the focus to the top-level
                // window.
                return 0;
            }
            break;
        case WM_DPICHANGED: {
            // Replaced before the children apply their fonts and bounds, so that they can measure
            // with the new DPI, for example 144 at 150 per cent.
            scale_ = Scale(HIWORD(wParam));
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            ::SetWindowPos(hwnd_.get(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                           suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            for (const auto& child : children_) {
                child->apply(Property::Font);
                child->apply(Property::Bounds);
            }
            ::InvalidateRect(hwnd_.get(), nullptr, TRUE);
            return 0;
        }
        default:
            if (pointerInput(message, lParam)) return 0;
    }
    // The branches that pass input or commands to the logic return before this line, since hwnd_
    // may be gone by then.
    return ::DefWindowProcA(hwnd_.get(), message, wParam, lParam);
}

LRESULT CALLBACK Win32NativeWindow::windowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Win32NativeWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        // CreateWindowExA has not returned yet, but the messages it sends from here on need hwnd_
        // in handleMessage.
        self->hwnd_.reset(handle);
        ::SetWindowLongPtrA(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Win32NativeWindow*>(::GetWindowLongPtrA(handle, GWLP_USERDATA));
    // Covers messages that come before WM_NCCREATE and those sent after the destructor has cleared
    // the slot.
    if (!self) return ::DefWindowProcA(handle, message, wParam, lParam);
    return self->handleMessage(message, wParam, lParam);
}

}  // namespace assistant::platform::win32

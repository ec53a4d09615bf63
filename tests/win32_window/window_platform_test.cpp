// The Win32 window platform's translation of the core's windows: the standard
// controls it makes from the design tables, their geometry, fonts and texts, and
// the user's input as the system's events. Runs under Wine on the build's Xvfb.
#include "platform/win32/window/control_accessible.h"
#include "platform/win32/window/win32_controls.h"
#include "platform/win32/window/win32_native_window.h"
#include "platform/win32/window/win32_window_platform.h"
#include "platform/window.h"
#include "commands/frm_timer.h"
#include "windows/frm_error.h"
#include "windows/frm_main.h"
#include "windows/frm_test.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <oleacc.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace assistant::platform::win32 {
namespace {

// Tests drive the core's Window and Control and then look at the real windows through plain Win32
// calls, or send those windows messages and look at the core. The handleOf pair is the bridge
// between both sides. The platform is a fixture member, so it outlives the windows that a test
// body creates.
class Win32Windows : public ::testing::Test {
protected:
    Win32WindowPlatform platform{nullptr};

    static HWND handleOf(const Window& window) {
        // Needs a window that has been loaded or shown, as it goes through the native window. The
        // cast to a reference throws if that is of another kind.
        return dynamic_cast<const Win32NativeWindow&>(*window.native()).handle();
    }
    // An index of -1 names a control that is not part of an array. The result is null for a
    // control without a window of its own, such as Shape1.
    static HWND handleOf(Window& window, const std::string& name, int index = -1) {
        return dynamic_cast<const Win32NativeWindow&>(*window.native()).controlHandle(window.control(name, index));
    }
    static std::string className(HWND window) {
        char name[64] = {};
        ::GetClassNameA(window, name, sizeof name);
        return name;
    }
    static std::string textOf(HWND window) {
        char text[512] = {};
        ::GetWindowTextA(window, text, sizeof text);
        return text;
    }
    static RECT placeInParent(HWND child) {
        // GetWindowRect answers in screen coordinates; mapping the rectangle as two points turns
        // both corners into the parent's client coordinates, which the design places are compared
        // with.
        RECT r{};
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    static LOGFONTA fontOf(HWND window) {
        // Only a description is copied out, the font stays the control's. Without a font the
        // structure keeps its zeros.
        LOGFONTA log{};
        ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0)), sizeof log, &log);
        return log;
    }
    Scale scaleOf(const Window& window) const {
        return Scale(static_cast<int>(::GetDpiForWindow(handleOf(window))));
    }
    // Lets the thread's messages run until the condition holds or two seconds pass.
    bool pumpUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // The condition is tested before any message runs, so one that already holds returns at
        // once and leaves the queue as it is. A test that must rule out a late extra event has to
        // call doEvents afterwards.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            platform.doEvents();
            ::Sleep(5);
        }
        return true;
    }
};

TEST(Win32Units, FontsArePointsAt120DotsPerInchTimesTheScale) {
    // The height is points times 120/72, times dpi/96: 8.4 points give 14 at 96 dpi and 28 at 192,
    // while 14.4 points give 24 and, at 120 dpi, 30. The 17.5 of 8.4 points at 120 dpi is expected
    // as 17. A negative lfHeight asks for the height of the characters, not of the whole line
    // cell.
    const struct {
        float points;
        int dpi;
        LONG height;
    } cases[] = {{8.4f, 96, -14}, {9.6f, 96, -16}, {14.4f, 96, -24}, {8.4f, 120, -17}, {14.4f, 120, -30},
                 {8.4f, 192, -28}};
    for (const auto& c : cases) {
        FontSpec font;
        font.face = "Arial";
        font.size = c.points;
        EXPECT_EQ(Scale(c.dpi).logFont(font).lfHeight, c.height) << c.points << " pt at " << c.dpi;
    }
    FontSpec styled;
    styled.face = "Arial";
    styled.charset = 128;
    styled.bold = true;
    styled.underline = true;
    const LOGFONTA log = Scale(96).logFont(styled);
    EXPECT_STREQ(log.lfFaceName, "Arial");
    EXPECT_EQ(log.lfCharSet, 128);
    EXPECT_EQ(log.lfWeight, FW_BOLD);
    EXPECT_TRUE(log.lfUnderline);
}

TEST_F(Win32Windows, EachControlIsItsStandardControlAtItsDesignPlace) {
    Window main(platform, frmMainDesign());
    main.load();
    const Scale scale = scaleOf(main);
    RECT client{};
    ::GetClientRect(handleOf(main), &client);
    // The design's size is that of the client area; the frame and title bar come on top of it.
    EXPECT_EQ(client.right, scale.pixels(9384));
    EXPECT_EQ(client.bottom, scale.pixels(6228));

    const struct {
        const char* name;
        int index;
        const char* windowClass;
    } cases[] = {{"lblTitle", -1, "Static"},    {"txtMessage", -1, "Edit"},  {"printerHelp", -1, "Static"},
                 {"Picture1", -1, kPictureClass}, {"chkDontShow", -1, "Button"}, {"cmdClose", -1, "Button"}};
    for (const auto& c : cases) {
        const HWND child = handleOf(main, c.name, c.index);
        ASSERT_TRUE(child) << c.name;
        // Window class names do not depend on upper and lower case, so the comparison ignores it
        // too.
        EXPECT_STRCASEEQ(className(child).c_str(), c.windowClass) << c.name;
        const RectTwips& r = main.control(c.name, c.index).design().rect;
        const RECT want = scale.rect(r.left, r.top, r.width, r.height);
        const RECT got = placeInParent(child);
        EXPECT_EQ(got.left, want.left) << c.name;
        EXPECT_EQ(got.top, want.top) << c.name;
        EXPECT_EQ(got.right, want.right) << c.name;
        EXPECT_EQ(got.bottom, want.bottom) << c.name;
    }
    // The outlines are drawn by the picture box and never take its input.
    EXPECT_EQ(handleOf(main, "Shape1", 0), nullptr);
    // The outline is made visible first, because a hidden one would prove nothing about who gets
    // the input.
    Control& hover = main.control("Shape1", 0);
    hover.move(120, 120, 600, 600);
    hover.setVisible(true);
    const HWND picture = handleOf(main, "Picture1");
    const POINT onTheOutline{scale.pixels(121), scale.pixels(400)};
    // CWP_ALL skips no child, not even a hidden, disabled or transparent one, so getting the
    // picture box itself back means that no child window lies at this point.
    EXPECT_EQ(::ChildWindowFromPointEx(picture, onTheOutline, CWP_ALL), picture);

    Window list(platform, frmTestDesign());
    list.load();
    EXPECT_STRCASEEQ(className(handleOf(list, "lstErrors")).c_str(), "ListBox");
}

TEST_F(Win32Windows, AMoveToAMonitorOfAnotherScaleLaysTheWindowOutAgain) {
    Window main(platform, frmMainDesign());
    main.load();
    const Scale twice(192);
    // The rectangle that the system would suggest for the new scale; the extra 20 and 40 pixels
    // leave room for a frame. The message is sent, not posted, so the new layout is in place when
    // the call returns.
    RECT suggested{0, 0, twice.pixels(9384) + 20, twice.pixels(6228) + 40};
    ::SendMessageA(handleOf(main), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));

    const RectTwips& r = main.control("cmdClose").design().rect;
    // The expectation comes from the design's twips and not from the earlier pixel places, so
    // rounding at the first scale must not carry over into the second.
    const RECT want = twice.rect(r.left, r.top, r.width, r.height);
    const RECT got = placeInParent(handleOf(main, "cmdClose"));
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.bottom, want.bottom);
    EXPECT_EQ(fontOf(handleOf(main, "lblTitle")).lfHeight, twice.logFont(main.control("lblTitle").font()).lfHeight);
}

TEST_F(Win32Windows, FontsTextsAndAutomaticSizeFollowTheControls) {
    Window main(platform, frmMainDesign());
    main.load();
    const Scale scale = scaleOf(main);
    const LOGFONTA title = fontOf(handleOf(main, "lblTitle"));
    EXPECT_STREQ(title.lfFaceName, "Arial");
    EXPECT_EQ(title.lfHeight, scale.logFont(main.control("lblTitle").font()).lfHeight);
    EXPECT_EQ(title.lfWeight, FW_BOLD);
    EXPECT_TRUE(fontOf(handleOf(main, "printerHelp")).lfUnderline);

    main.control("txtMessage").setText("first\nsecond");
    // The core separates lines with a bare line feed, but an edit control breaks lines only at a
    // carriage return and line feed.
    EXPECT_EQ(textOf(handleOf(main, "txtMessage")), "first\r\nsecond");
    main.setTitle("Kelvo Lumetta Q40 Series Assistant");
    EXPECT_EQ(textOf(handleOf(main)), "Kelvo Lumetta Q40 Series Assistant");

    // Sized to its caption in the very font that draws it.
    Control& copyright = main.control("lblCopyright");
    copyright.setAutoSize(true);
    copyright.setText("Copyright (c) 2003 - Kelvodyne, a long line of text");
    const HWND label = handleOf(main, "lblCopyright");
    SIZE extent{};
    {
        const WindowDc dc(label);
        // A fresh device context has the system's default font selected, so the label's own must
        // be selected before measuring. The block releases both before the label is looked at
        // again.
        const Selected font(dc.get(), reinterpret_cast<HGDIOBJ>(::SendMessageA(label, WM_GETFONT, 0, 0)));
        const std::string text = copyright.text();
        ::GetTextExtentPoint32A(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    }
    const RECT placed = placeInParent(label);
    // The measured width is converted from the system's scale to the window's; where the two are
    // equal it is the text's width itself. One pixel is allowed for rounding.
    EXPECT_NEAR(placed.right - placed.left, extent.cx * scale.factor() / platform.systemScale().factor(), 1);

    Control& box = main.control("chkDontShow");
    box.setChecked(1);
    EXPECT_EQ(::SendMessageA(handleOf(main, "chkDontShow"), BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(Win32Windows, InputBecomesTheSystemsEvents) {
    Window main(platform, frmMainDesign());
    std::vector<std::string> events;
    // Makes a handler that writes one line per event: the given word, the control's name and the
    // position cut to whole numbers. The list is captured by reference, so it must live as long as
    // the window may raise events.
    const auto record = [&](const char* what) {
        return [&events, what](const Event& event) {
            events.push_back(std::string(what) + " " + event.control + " " + std::to_string(static_cast<int>(event.x)) +
                             "," + std::to_string(static_cast<int>(event.y)));
        };
    };
    main.on(EventKind::Click, "chkDontShow", record("click"));
    main.on(EventKind::Click, "printerHelp", record("click"));
    main.on(EventKind::DblClick, "printerHelp", record("dblclick"));
    main.on(EventKind::MouseMove, "Picture1", record("move"));
    // Unloads the window from inside a Click of one of its own controls, so the platform still has
    // to return through a window that has just been unloaded.
    main.on(EventKind::Click, "cmdClose", [&](const Event&) { main.unload(); });
    main.show();
    const Scale scale = scaleOf(main);

    ::SendMessageA(handleOf(main, "chkDontShow"), BM_CLICK, 0, 0);
    EXPECT_EQ(main.control("chkDontShow").checked(), 1) << "the box's state reaches its control before the Click";
    const HWND link = handleOf(main, "printerHelp");
    ::SendMessageA(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // LoadCursorA returns the same shared handle for a system cursor each time, so comparing
    // handles is enough.
    EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND))) << "a link shows the hand";
    ::SendMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::SendMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    ::SendMessageA(link, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(2, 2));
    ::SendMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    // A press that ends outside the label is no Click.
    ::SendMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::SendMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(-50, 2));
    ::SendMessageA(handleOf(main, "Picture1"), WM_MOUSEMOVE, 0,
                   MAKELPARAM(scale.logicalToDevice(120), scale.logicalToDevice(60)));
    // Press and release make the Click; the second press of a double click makes a DblClick, and
    // its release adds no further Click. The press released at -50 leaves no line. A move is
    // reported in twips, 12 to a logical unit: 120 and 60 become 1440 and 720.
    EXPECT_EQ(events, (std::vector<std::string>{"click chkDontShow 0,0", "click printerHelp 0,0",
                                                "dblclick printerHelp 0,0", "move Picture1 1440,720"}));

    // A handler that unloads its own window hides it under its Click; its
    // controls feed nothing in until the next load, which shows them as designed.
    const HWND top = handleOf(main);
    // Both handles are taken while the window is loaded and used after the unload, which hides the
    // native window but does not destroy it; the next show brings back the same one.
    const HWND box = handleOf(main, "chkDontShow");
    ::SendMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::SendMessageA(handleOf(main, "cmdClose"), BM_CLICK, 0, 0);
    EXPECT_FALSE(main.isLoaded());
    EXPECT_FALSE(::IsWindowVisible(top));
    // From here on the list must stay empty: neither the click on the box of the unloaded window
    // nor the release of a press begun before the unload may reach a handler.
    events.clear();
    ::SendMessageA(box, BM_CLICK, 0, 0);
    main.show();
    ::SendMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(events.empty()) << "a press before the unload is no Click after it";
    EXPECT_EQ(handleOf(main), top);
    EXPECT_TRUE(::IsWindowVisible(top));
    // The first click of the test had left the box checked, so this state can only come from the
    // new load.
    EXPECT_EQ(::SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(Win32Windows, TheCloseBoxUnloadsAndDoEventsRunsWhatIsPending) {
    Window popUp(platform, frmErrorDesign());
    popUp.show();
    EXPECT_TRUE(::IsWindowVisible(handleOf(popUp)));
    ::PostMessageA(handleOf(popUp), WM_CLOSE, 0, 0);
    // A posted message waits in the queue, whereas a sent one would have run the close before this
    // line.
    EXPECT_TRUE(popUp.isLoaded()) << "nothing runs before the pending messages are let through";
    platform.doEvents();
    EXPECT_FALSE(popUp.isLoaded());
}

TEST_F(Win32Windows, F1RunsTheHelpLinkAndEscapeClosesThePopUp) {
    Window popUp(platform, frmErrorDesign());
    int helpClicks = 0;
    popUp.on(EventKind::Click, "detailHyperlink", [&](const Event&) { ++helpClicks; });
    popUp.show();
    // The keys as the message loop takes them, with the focus in the message box.
    const HWND focus = handleOf(popUp, "txtMessage");
    ::PostMessageA(focus, WM_KEYDOWN, VK_F1, 0);
    platform.doEvents();
    // The key was aimed at the message box, yet it arrives as a Click of the link, so the same
    // handler serves mouse and keyboard.
    EXPECT_EQ(helpClicks, 1);
    ::PostMessageA(focus, WM_KEYDOWN, VK_ESCAPE, 0);
    platform.doEvents();
    // The test registers no handler that closes the window, so the unload follows from the key
    // alone.
    EXPECT_FALSE(popUp.isLoaded());
}

TEST_F(Win32Windows, TabFromTheMessageBoxReachesTheButtonsAndEnterPressesTheFocusedOne) {
    Window popUp(platform, frmErrorDesign());
    int closes = 0;
    popUp.on(EventKind::Click, "cmdClose", [&](const Event&) { ++closes; });
    popUp.show();
    // Stops the test if it fails, since the Tab steps below count from this control.
    ASSERT_EQ(::GetFocus(), handleOf(popUp, "txtMessage")) << "the first stop has the focus once shown";
    const char* const order[] = {"detailHyperlink", "printerHelp", "cmdClose"};
    // Each Tab goes to whichever control has the focus at that moment, so a wrong step shows up at
    // its own name and the following ones start from there.
    for (const char* next : order) {
        ::PostMessageA(::GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        platform.doEvents();
        EXPECT_EQ(::GetFocus(), handleOf(popUp, next)) << next;
    }
    ::PostMessageA(::GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
    platform.doEvents();
    // The handler only counts, so the pop-up stays loaded and a second Click from the same key
    // would be seen.
    EXPECT_EQ(closes, 1);
}

TEST_F(Win32Windows, ScreenReadersReadTheControlsNamesAndThePicturesPartsAsButtonsTheyPress) {
    Window main(platform, frmMainDesign());
    std::vector<int> pressed;
    main.onPartPress("Picture1", [&](int part) { pressed.push_back(part); });
    main.show();
    // A part is a name, a description and a rectangle of left, top, width and height in twips,
    // relative to the picture box.
    main.control("Picture1").setParts({{"Print button", "Prints the photo.", {120, 60, 120, 96}}, {"Slot", "", {0, 0, 12, 12}}});
    // The object that WM_GETOBJECT hands over (Wine cannot hand it to another apartment).
    IAccessible* picture = nullptr;
    ASSERT_EQ(makeControlAccessible(handleOf(main, "Picture1"), &picture), S_OK);
    // Takes over the string and frees it, also when the call failed; SysFreeString accepts null.
    // Narrowing character by character is right only for ASCII, which the names here are.
    const auto text = [](HRESULT result, BSTR value) {
        std::wstring wide = SUCCEEDED(result) && value ? std::wstring(value) : L"<none>";
        ::SysFreeString(value);
        return std::string(wide.begin(), wide.end());
    };
    VARIANT self{}, first{}, second{};
    self.vt = first.vt = second.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    // Accessible children are numbered from 1, because 0 is CHILDID_SELF, the picture box itself.
    // The core numbers its parts from 0, so child 1 is part 0.
    first.lVal = 1;
    second.lVal = 2;
    LONG count = 0;
    EXPECT_EQ(picture->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 2);
    BSTR value = nullptr;
    // The call stands in a statement of its own because the order in which arguments are evaluated
    // is not fixed: nested in the call of text, the old value could be read before the new one is
    // stored.
    HRESULT result = picture->get_accName(self, &value);
    EXPECT_EQ(text(result, value), "Printer control panel");
    result = picture->get_accName(first, &value);
    EXPECT_EQ(text(result, value), "Print button");
    result = picture->get_accDescription(first, &value);
    EXPECT_EQ(text(result, value), "Prints the photo.");
    VARIANT role{};
    EXPECT_EQ(picture->get_accRole(first, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);

    const Scale scale = scaleOf(main);
    POINT corner{0, 0};
    ::ClientToScreen(handleOf(main, "Picture1"), &corner);
    LONG left = 0, top = 0, width = 0, height = 0;
    // accLocation answers in screen pixels as left, top, width and height, so the picture's client
    // corner is added to the scaled place of the part.
    EXPECT_EQ(picture->accLocation(&left, &top, &width, &height, first), S_OK);
    EXPECT_EQ(left, corner.x + scale.pixels(120));
    EXPECT_EQ(top, corner.y + scale.pixels(60));
    EXPECT_EQ(width, scale.pixels(120));
    EXPECT_EQ(height, scale.pixels(96));

    EXPECT_EQ(picture->accDoDefaultAction(second), S_OK);
    // Child 2 was pressed, which the core hears as part 1.
    EXPECT_EQ(pressed, (std::vector<int>{1}));
    picture->Release();

    // Every other control keeps the system's object, named and described as the core names it.
    IAccessible* box = nullptr;
    ASSERT_EQ(makeControlAccessible(handleOf(main, "chkDontShow"), &box), S_OK);
    result = box->get_accName(self, &value);
    EXPECT_EQ(text(result, value), "Don't show on card insertion") << "the label beside it";
    result = box->get_accDescription(self, &value);
    EXPECT_EQ(text(result, value), main.control("chkDontShow").accessibleDescription());
    box->Release();
    // And the request itself is answered where the window gets it.
    EXPECT_NE(::SendMessageA(handleOf(main, "chkDontShow"), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)), 0);
}

// The announcements a screen reader would hear: the windows that raised an alert.
std::vector<HWND> announced;
// Keeps only alerts raised for a window's client area as a whole. As the hook is out of context,
// this runs on the test's own thread while it handles messages, so the list needs no lock.
void CALLBACK onAlert(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (object == OBJID_CLIENT && child == CHILDID_SELF) announced.push_back(window);
}

TEST_F(Win32Windows, EachConditionPopUpIsAnAlertNamedByItsTitleAndAnnouncedWhenItComesUp) {
    ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
    // The list is global because the hook's callback has no parameter for user data, so what an
    // earlier run left must go first.
    announced.clear();
    // Limited to this process, so alerts of other programs do not count; thread 0 stands for all
    // of its threads.
    const HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, onAlert,
                                                 ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_TRUE(hook);
    // What a reader gets of a window's client area: its role and its name.
    const auto seen = [](HWND window) {
        IAccessible* object = nullptr;
        const HRESULT found = ::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                           reinterpret_cast<void**>(&object));
        // A failure returns its error code in place of the role, so the failed comparison prints
        // the cause.
        if (FAILED(found)) return std::pair<LONG, std::string>{static_cast<LONG>(found), "<none>"};
        VARIANT self{}, role{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        object->get_accRole(self, &role);
        const std::wstring wide = SUCCEEDED(object->get_accName(self, &name)) && name ? name : L"<none>";
        ::SysFreeString(name);
        object->Release();
        return std::pair<LONG, std::string>{role.vt == VT_I4 ? role.lVal : 0, std::string(wide.begin(), wide.end())};
    };

    Window popUp(platform, frmErrorDesign());
    popUp.load();
    // Filled between load and show, so that the pop-up already has its name when the first alert
    // goes out.
    popUp.control("lblTitle").setText("Paper jam");
    popUp.show();
    EXPECT_EQ(seen(handleOf(popUp)), (std::pair<LONG, std::string>{ROLE_SYSTEM_ALERT, "Paper jam"}));
    EXPECT_EQ(textOf(handleOf(popUp)), "Condition") << "the window's title stays";
    EXPECT_TRUE(pumpUntil([&] { return announced.size() == 1; })) << "announced once when shown";

    // Filled anew while on screen: named by the new condition and announced again.
    popUp.control("lblTitle").setText("Out of ink");
    // The name is asked for before any message is let through, so it has to follow the new title
    // at once and not only with the announcement.
    EXPECT_EQ(seen(handleOf(popUp)).second, "Out of ink");
    EXPECT_TRUE(pumpUntil([&] { return announced.size() == 2; }));

    // The front panel is no alert, and it is not announced.
    Window main(platform, frmMainDesign());
    main.show();
    EXPECT_EQ(seen(handleOf(main)).first, ROLE_SYSTEM_CLIENT);
    platform.doEvents();
    // Messages have run once more by now, so a repeated alert or one from the front panel would
    // stand here beside the two of the pop-up.
    EXPECT_EQ(announced, (std::vector<HWND>{handleOf(popUp), handleOf(popUp)}));
    ::UnhookWinEvent(hook);
    ::CoUninitialize();
}

TEST_F(Win32Windows, TimersTickOnlyWhileEnabled) {
    int ticks = 0;
    const std::unique_ptr<Timer> timer = platform.createTimer(10, [&] { ++ticks; });
    EXPECT_FALSE(timer->enabled());
    timer->setEnabled(true);
    // Two ticks show that the timer repeats and is not spent after the first.
    EXPECT_TRUE(pumpUntil([&] { return ticks >= 2; }));
    timer->setEnabled(false);
    // The count is taken after disabling. Fifty milliseconds are five periods, and doEvents would
    // then deliver a tick that was still on its way.
    const int stopped = ticks;
    ::Sleep(50);
    platform.doEvents();
    EXPECT_EQ(ticks, stopped);
}

TEST_F(Win32Windows, TheToolTipOfThePictureFollowsItsControl) {
    Window main(platform, frmMainDesign());
    main.show();
    main.control("Picture1").setToolTip("Colour display");
    // The tip is a window of its own, so it is searched for among the thread's windows by class.
    // The callback cannot capture anything, so the result travels through the LPARAM, and
    // returning FALSE ends the search at the first match.
    HWND tips = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            char name[64] = {};
            ::GetClassNameA(window, name, sizeof name);
            if (std::string(name) != TOOLTIPS_CLASSA) return TRUE;
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&tips));
    ASSERT_TRUE(tips);
    const auto tipText = [&] {
        char text[128] = {};
        TOOLINFOA tool{};
        // This size leaves out the structure's last member, which older common controls do not
        // know.
        tool.cbSize = TTTOOLINFOA_V2_SIZE;
        tool.hwnd = handleOf(main);
        // A tool is identified by the pair of owner window and id, here the top-level window and
        // the picture's handle; both must match what the platform registered.
        tool.uId = reinterpret_cast<UINT_PTR>(handleOf(main, "Picture1"));
        tool.lpszText = text;
        ::SendMessageA(tips, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
        return std::string(text);
    };
    EXPECT_EQ(tipText(), "Colour display");
    main.control("Picture1").setToolTip("Memory card slot");
    EXPECT_EQ(tipText(), "Memory card slot");
    main.control("Picture1").setToolTip("");
    // The buffer starts zeroed, so this holds whether the tip's text is empty or the tool is no
    // longer there.
    EXPECT_EQ(tipText(), "");
}

TEST_F(Win32Windows, ThePollWindowMakesNoWindowThatALaterStartCouldFind) {
    Window poll(platform, frmTimerDesign());
    poll.load();
    poll.setTitle("tarvik_poll_window_test");
    poll.show();
    // A later start looks for the resident instance by window title, so not even a title and a
    // show may bring up a top-level window here.
    EXPECT_EQ(::FindWindowExA(nullptr, nullptr, nullptr, "tarvik_poll_window_test"), nullptr);
}

}  // namespace
}  // namespace assistant::platform::win32

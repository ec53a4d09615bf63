// The base of this program's accessible objects (MSAA): the system's own object
// for a window's client area, to which everything not overridden is left.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <string_view>

namespace assistant::platform::win32 {

// The functions of oleacc and oleaut32 that the objects need, loaded once from
// the system folder at the first request: a program that no screen reader asks
// never loads them.
struct Accessibility {
    decltype(&::CreateStdAccessibleObject) createStandard = nullptr;
    decltype(&::LresultFromObject) resultFrom = nullptr;
    decltype(&::SysAllocStringLen) allocString = nullptr;

    static const Accessibility& get();
    bool usable() const { return createStandard && resultFrom && allocString; }
};

HRESULT toBstr(std::string_view utf8, BSTR* out);

class ForwardingAccessible : public IAccessible {
public:
    // Takes the reference held on `standard`.
    ForwardingAccessible(HWND window, IAccessible* standard) : window_(window), standard_(standard) {}
    virtual ~ForwardingAccessible() { standard_->Release(); }
    ForwardingAccessible(const ForwardingAccessible&) = delete;
    ForwardingAccessible& operator=(const ForwardingAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&refs_)); }
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: screen readers call the interface itself.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return standard_->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return standard_->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return standard_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override { return standard_->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override { return standard_->accHitTest(x, y, hit); }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return standard_->accDoDefaultAction(child); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

protected:
    static bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

    HWND window_;
    IAccessible* standard_;

private:
    LONG refs_ = 1;
};

// The system's object for the client area of `window`, to be wrapped; null where
// oleacc cannot be loaded.
IAccessible* standardClientObject(HWND window);

// Hands `accessible` to the reader that sent WM_GETOBJECT and releases it; 0
// (the system answers) where that fails.
LRESULT answerWith(IAccessible* accessible, WPARAM wParam);

// An `Object` (a ForwardingAccessible made from the window and the system's
// object) for the client area of `window`; the caller releases it.
template <typename Object>
HRESULT makeForwarding(HWND window, IAccessible** out) {
    if (!out) return E_POINTER;
    IAccessible* standard = standardClientObject(window);
    *out = standard ? new Object(window, standard) : nullptr;
    return standard ? S_OK : E_FAIL;
}

// The answer to WM_GETOBJECT with an `Object` for the client area; 0 leaves the
// request to the system.
template <typename Object>
LRESULT answerClientRequest(HWND window, WPARAM wParam, LPARAM lParam) {
    if (static_cast<LONG>(lParam) != OBJID_CLIENT) return 0;
    IAccessible* accessible = nullptr;
    return SUCCEEDED(makeForwarding<Object>(window, &accessible)) ? answerWith(accessible, wParam) : 0;
}

}  // namespace assistant::platform::win32

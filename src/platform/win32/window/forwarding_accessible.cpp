/*
 * Loads the oleacc and oleaut32 functions on demand and supplies the shared parts of an accessible
 * object: COM identity and lifetime, string conversion, and the answer to WM_GETOBJECT.
 * standardClientObject must succeed before an object is made, since it checks that the functions
 * are there; answerWith then gives the object to the reader and drops the maker's reference.
 */
#include "platform/win32/window/forwarding_accessible.h"

namespace assistant::platform::win32 {

const Accessibility& Accessibility::get() {
    // Runs once; a failed load is remembered too. The libraries are not freed, since the pointers
    // must stay valid.
    static const Accessibility loaded = [] {
        Accessibility a;
        const HMODULE oleacc = ::LoadLibraryExA("oleacc.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        const HMODULE oleaut = ::LoadLibraryExA("oleaut32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!oleacc || !oleaut) return a;
        a.createStandard = reinterpret_cast<decltype(a.createStandard)>(
            reinterpret_cast<void*>(::GetProcAddress(oleacc, "CreateStdAccessibleObject")));
        a.resultFrom = reinterpret_cast<decltype(a.resultFrom)>(
            reinterpret_cast<void*>(::GetProcAddress(oleacc, "LresultFromObject")));
        a.allocString = reinterpret_cast<decltype(a.allocString)>(
            reinterpret_cast<void*>(::GetProcAddress(oleaut, "SysAllocStringLen")));
        return a;
    }();
    return loaded;
}

// Calls allocString unchecked: makeForwarding creates objects only where usable() held. The
// receiver frees the string.
HRESULT toBstr(std::string_view utf8, BSTR* out) {
    if (!out) return E_POINTER;
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    *out = Accessibility::get().allocString(wide.data(), static_cast<UINT>(wide.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE ForwardingAccessible::QueryInterface(REFIID id, void** out) {
    if (!out) return E_POINTER;
    if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
        *out = static_cast<IAccessible*>(this);
        // The pointer handed out counts as a reference of its own.
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE ForwardingAccessible::Release() {
    // The count is kept in a local, as the member is gone after the delete.
    const LONG left = ::InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT STDMETHODCALLTYPE ForwardingAccessible::GetTypeInfoCount(UINT* count) {
    if (count) *count = 0;
    return S_OK;
}

IAccessible* standardClientObject(HWND window) {
    const Accessibility& functions = Accessibility::get();
    if (!functions.usable()) return nullptr;
    IAccessible* standard = nullptr;
    const HRESULT made =
        functions.createStandard(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard));
    return SUCCEEDED(made) ? standard : nullptr;
}

LRESULT answerWith(IAccessible* accessible, WPARAM wParam) {
    const LRESULT result = Accessibility::get().resultFrom(IID_IAccessible, wParam, accessible);
    accessible->Release();
    // LresultFromObject reports failure as a negative value, which must not go out as an answer.
    return result > 0 ? result : 0;
}

}  // namespace assistant::platform::win32

// Owners of the Win32 handles the services use: each closes its handle once,
// with the function that handle needs.
#pragma once

#include <windows.h>

#include <utility>

namespace assistant::platform::win32 {

// Owns one handle, with kInvalid standing for none. The declared move operations rule out copying,
// so two owners cannot come to close the same handle.
template <typename Handle, Handle kInvalid, auto close>
class UniqueOwner {
public:
    UniqueOwner() = default;
    explicit UniqueOwner(Handle handle) : handle_(handle) {}
    UniqueOwner(UniqueOwner&& other) noexcept : handle_(std::exchange(other.handle_, kInvalid)) {}
    UniqueOwner& operator=(UniqueOwner&& other) noexcept {
        // The other owner is emptied first, then reset closes the handle held here and takes the
        // new one.
        if (this != &other) reset(std::exchange(other.handle_, kInvalid));
        return *this;
    }
    ~UniqueOwner() { reset(); }

    Handle get() const { return handle_; }
    // For calls that hand back a handle through a pointer. The old handle is closed first, since
    // the call would overwrite it and leak it.
    Handle* receive() {
        reset();
        return &handle_;
    }
    explicit operator bool() const { return handle_ != kInvalid; }
    void reset(Handle handle = kInvalid) {
        if (handle_ != kInvalid) close(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = kInvalid;
};

inline void closeHandle(HANDLE handle) { ::CloseHandle(handle); }
inline void closeKey(HKEY key) { ::RegCloseKey(key); }
inline void freeModule(HMODULE module) { ::FreeLibrary(module); }

// A file: CreateFileA gives INVALID_HANDLE_VALUE on failure.
class UniqueFile : public UniqueOwner<HANDLE, nullptr, closeHandle> {
public:
    UniqueFile() = default;
    // INVALID_HANDLE_VALUE becomes nullptr, so a failed open tests false and is not passed to
    // CloseHandle.
    explicit UniqueFile(HANDLE handle)
        : UniqueOwner(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
};

using UniqueHandle = UniqueOwner<HANDLE, nullptr, closeHandle>;
using UniqueKey = UniqueOwner<HKEY, nullptr, closeKey>;
using UniqueModule = UniqueOwner<HMODULE, nullptr, freeModule>;

}  // namespace assistant::platform::win32

#include "platform/win32/plain_files.h"

namespace assistant::platform::win32 {
namespace {

// Every writer of the log holds this lock while it appends: one byte far past
// any end a log reaches, where nobody reads or writes. One that is held for
// longer than any append takes (by a stranger) is written past, not waited on.
class AppendLock {
public:
    explicit AppendLock(HANDLE file) : file_(file) {
        region_.Offset = 0xFFFFFFFF;
        region_.OffsetHigh = 0x7FFFFFFF;
        const ULONGLONG giveUp = ::GetTickCount64() + kWaitMs;
        for (;;) {
            locked_ = ::LockFileEx(file_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &region_) != 0;
            if (locked_ || ::GetTickCount64() >= giveUp) return;
            ::Sleep(1);
        }
    }
    ~AppendLock() {
        if (locked_) ::UnlockFileEx(file_, 0, 1, 0, &region_);
    }
    AppendLock(const AppendLock&) = delete;
    AppendLock& operator=(const AppendLock&) = delete;

private:
    static constexpr ULONGLONG kWaitMs = 50;
    HANDLE file_;
    OVERLAPPED region_{};
    bool locked_ = false;
};

// What a directory search for ordinary files passes over: folders, devices and
// links, and files with the hidden or system attribute.
constexpr DWORD kNotOrdinary = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT |
                               FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

}  // namespace

bool isOrdinaryFile(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & kNotOrdinary);
}

UniqueFile openUnfollowed(const std::string& path, DWORD access, DWORD share, DWORD disposition) {
    UniqueFile file(::CreateFileA(path.c_str(), access, share, nullptr, disposition,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (file && isReparsePointOrFolder(file.get())) {
        file.reset();
        ::SetLastError(ERROR_CANT_ACCESS_FILE);
    }
    return file;
}

bool isReparsePointOrFolder(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info)) return true;
    return (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0 ||
           ::GetFileType(file) != FILE_TYPE_DISK;
}

bool appendAtEnd(HANDLE file, std::string_view bytes) {
    LARGE_INTEGER end{};
    if (!::SetFilePointerEx(file, LARGE_INTEGER{}, &end, FILE_END)) return false;
    DWORD written = 0;
    const BOOL wrote = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    if (wrote && written == bytes.size()) return true;
    if (written > 0 && ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN)) ::SetEndOfFile(file);
    return false;
}

bool appendToExistingFile(const std::string& path, std::string_view bytes) {
    // Append-only access makes every write land at the end; the lock makes it
    // one piece where the system does not (Wine), beside other processes that
    // log at the same moment. OPEN_EXISTING: a log that was deleted meanwhile
    // stays deleted.
    const UniqueFile file = openUnfollowed(path, FILE_READ_DATA | FILE_APPEND_DATA | SYNCHRONIZE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file || !::GetFileInformationByHandle(file.get(), &info) || (info.dwFileAttributes & kNotOrdinary)) return false;
    const AppendLock lock(file.get());
    LARGE_INTEGER before{};
    ::GetFileSizeEx(file.get(), &before);
    DWORD written = 0;
    if (::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size())
        return true;
    LARGE_INTEGER after{};
    // Taken back only while the torn line is still the last thing in the file.
    if (written > 0 && ::GetFileSizeEx(file.get(), &after) && after.QuadPart == before.QuadPart + written) {
        const UniqueFile truncating = openUnfollowed(path, GENERIC_WRITE,
                                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                     OPEN_EXISTING);
        if (truncating && ::SetFilePointerEx(truncating.get(), before, nullptr, FILE_BEGIN))
            ::SetEndOfFile(truncating.get());
    }
    return false;
}

std::optional<std::string> readToEnd(HANDLE file) {
    std::string content;
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file, buffer, sizeof buffer, &got, nullptr)) return std::nullopt;
        if (got == 0) return content;
        content.append(buffer, got);
    }
}

std::optional<std::string> readFile(const std::string& path) {
    const UniqueFile file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file || ::GetFileType(file.get()) != FILE_TYPE_DISK) return std::nullopt;
    return readToEnd(file.get());
}

std::optional<std::uint64_t> fileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace assistant::platform::win32

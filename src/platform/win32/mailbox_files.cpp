/*
 * Posts to the mailbox, takes from it and handles the files beside it, one attempt per call. The
 * post, the take, the read and the append open a handle first and check the file through it, so
 * the file checked is the file used. The take also moves or deletes through that handle, before it
 * closes. Share modes keep the two sides apart: the post shares nothing and the take admits
 * readers alone, so neither sees the other's work half done.
 */
#include "platform/win32/mailbox_files.h"

#include "platform/win32/ansi_text.h"
#include "platform/win32/plain_files.h"

#include <cstring>
#include <utility>
#include <vector>

namespace assistant::platform::win32 {
namespace {

// A second name would let the records reach a file elsewhere, or let the
// delete of the take leave them in place under the other name.
bool hasOneName(HANDLE file) {
    // A failed query counts as a refusal, the same as a second hard link.
    BY_HANDLE_FILE_INFORMATION info{};
    return ::GetFileInformationByHandle(file, &info) && info.nNumberOfLinks == 1;
}

// The handle must carry DELETE access, and the name goes only once the handle closes.
bool deleteWhileHeld(HANDLE file) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

// Where nothing is yet: a batch kept there is never replaced.
bool moveWhileHeld(HANDLE file, const std::string& keptPath) {
    const std::wstring target = widen(keptPath, CP_ACP);
    // The struct already has room for one character of FileName, which covers the terminator: a
    // path of 10 characters sets a FileNameLength of 20 but copies 22 bytes.
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = FALSE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(target.size() * sizeof(wchar_t));
    std::memcpy(rename->FileName, target.c_str(), (target.size() + 1) * sizeof(wchar_t));
    return ::SetFileInformationByHandle(file, FileRenameInfo, rename, static_cast<DWORD>(buffer.size())) != 0;
}

bool isFolder(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The trailing full stop and line break go, so that the text fits into a longer message; when the
// system has no text, the number stands in, as in "error 1234".
std::string systemMessage(DWORD error) {
    char text[256];
    DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                    text, sizeof text, nullptr);
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' || text[length - 1] == '.')) --length;
    return length > 0 ? std::string(text, length) : "error " + std::to_string(error);
}

class AppendingFile : public AppendFile {
public:
    explicit AppendingFile(UniqueFile file) : file_(std::move(file)) {}
    bool append(std::string_view bytes) override {
        DWORD written = 0;
        return ::WriteFile(file_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
               written == bytes.size();
    }

private:
    UniqueFile file_;
};

}  // namespace

MailboxPost tryPostToMailbox(const std::string& path, std::string_view bytes) {
    // DELETE access is asked for here so that a failed post can remove the file it made through
    // this same handle.
    const UniqueFile file(::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_SHARING_VIOLATION) return {false, path + " is in use by another process"};
        if (isFolder(path)) return {false, path + " is a folder"};
        return {false, "cannot open " + path + ": " + systemMessage(error)};
    }
    // After a successful OPEN_ALWAYS the last error tells whether the file was there before, so it
    // is read ahead of any call that could overwrite it.
    const bool created = ::GetLastError() != ERROR_ALREADY_EXISTS;
    if (isReparsePointOrFolder(file.get())) return {false, path + " is a link (a reparse point)"};
    if (!hasOneName(file.get())) return {false, path + " has another name (a hard link)"};
    if (appendAtEnd(file.get(), bytes)) return {true, {}};
    // Saved first, since the delete below may replace the last error.
    const DWORD error = ::GetLastError();
    // A post that fails leaves no empty mailbox behind for the taker to find.
    if (created) deleteWhileHeld(file.get());
    return {false, "cannot write " + path + ": " + systemMessage(error)};
}

MailboxTake tryTakeMailbox(const std::string& path, const std::string& keptPath) {
    const UniqueFile file(::CreateFileA(path.c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file) {
        const DWORD error = ::GetLastError();
        // A folder at the path refuses the open as a held file does, but stays a folder.
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || isFolder(path);
        return {missing ? MailboxStatus::Missing : MailboxStatus::Busy, {}};
    }
    // Not ours to take; retrying would not change it.
    if (isReparsePointOrFolder(file.get()) || !hasOneName(file.get())) return {MailboxStatus::Missing, {}};
    std::optional<std::string> content = readToEnd(file.get());
    // Nothing is removed unread: a file that cannot be read stays for the next take.
    if (!content) return {MailboxStatus::Busy, {}};
    // Something already at keptPath makes the move fail, and the mailbox is then deleted instead;
    // its content is in memory by now.
    const bool kept = moveWhileHeld(file.get(), keptPath);
    if (!kept) deleteWhileHeld(file.get());
    return {MailboxStatus::Taken, std::move(*content), kept};
}

std::optional<std::string> readMailboxFile(const std::string& path) {
    const UniqueFile file = openUnfollowed(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (!file || !hasOneName(file.get())) return std::nullopt;
    return readToEnd(file.get());
}

std::unique_ptr<AppendFile> openMailboxFile(const std::string& path) {
    // Append access without general write access makes the system place each write at the end of
    // the file.
    UniqueFile file = openUnfollowed(path, FILE_APPEND_DATA | SYNCHRONIZE, FILE_SHARE_READ, OPEN_ALWAYS);
    if (!file || !hasOneName(file.get())) return nullptr;
    return std::make_unique<AppendingFile>(std::move(file));
}

bool removeMailboxFile(const std::string& path) {
    if (::DeleteFileA(path.c_str())) return true;
    const DWORD error = ::GetLastError();
    // A file that was already gone counts as removed.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace assistant::platform::win32

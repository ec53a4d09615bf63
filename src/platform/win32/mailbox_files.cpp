#include "platform/win32/mailbox_files.h"

#include "platform/win32/plain_files.h"

#include <utility>

namespace assistant::platform::win32 {
namespace {

// A second name would let the records reach a file elsewhere, or let the
// delete of the take leave them in place under the other name.
bool hasOneName(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    return ::GetFileInformationByHandle(file, &info) && info.nNumberOfLinks == 1;
}

bool deleteWhileHeld(HANDLE file) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

}  // namespace

bool tryPostToMailbox(const std::string& path, std::string_view bytes) {
    const UniqueFile file = openUnfollowed(path, GENERIC_READ | GENERIC_WRITE | DELETE, 0, OPEN_ALWAYS);
    if (!file) return false;
    const bool created = ::GetLastError() != ERROR_ALREADY_EXISTS;
    if (!hasOneName(file.get())) return false;
    if (appendAtEnd(file.get(), bytes)) return true;
    // A post that fails leaves no empty mailbox behind for the taker to find.
    if (created) deleteWhileHeld(file.get());
    return false;
}

MailboxTake tryTakeMailbox(const std::string& path) {
    const UniqueFile file(::CreateFileA(path.c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file) {
        const DWORD error = ::GetLastError();
        // A folder at the path refuses the open as a held file does, but stays a folder.
        const DWORD attributes = ::GetFileAttributesA(path.c_str());
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                             (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
        return {missing ? MailboxStatus::Missing : MailboxStatus::Busy, {}};
    }
    // Not ours to take; retrying would not change it.
    if (isReparsePointOrFolder(file.get()) || !hasOneName(file.get())) return {MailboxStatus::Missing, {}};
    std::optional<std::string> content = readToEnd(file.get());
    // Nothing is removed unread: a file that cannot be read stays for the next take.
    if (!content) return {MailboxStatus::Busy, {}};
    deleteWhileHeld(file.get());
    if (const auto lineEnd = content->find('\r'); lineEnd != std::string::npos) content->resize(lineEnd);
    return {MailboxStatus::Taken, std::move(*content)};
}

}  // namespace assistant::platform::win32

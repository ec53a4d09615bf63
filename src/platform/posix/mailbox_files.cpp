#include "platform/posix/mailbox_files.h"

#include "platform/posix/plain_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

namespace assistant::platform::posix {
namespace {

// A file of another user, or anything that is not a plain file, is never ours to
// write or take, whoever put it at the path.
bool isOwnRegularFile(const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
}

// False once a taker has removed the file we hold, or put another in its place.
bool isStillAtPath(int fd, const std::string& path) {
    struct stat held {};
    struct stat atPath {};
    return ::fstat(fd, &held) == 0 && held.st_nlink > 0 && ::lstat(path.c_str(), &atPath) == 0 &&
           atPath.st_dev == held.st_dev && atPath.st_ino == held.st_ino;
}

void truncateTo(int fd, off_t size) {
    while (::ftruncate(fd, size) != 0 && errno == EINTR) {
    }
}

}  // namespace

UniqueFd openMailboxForPost(const std::string& path) {
    UniqueFd file(::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600));
    struct stat status {};
    if (file && (::fstat(file.get(), &status) != 0 || !isOwnRegularFile(status))) file.reset();
    return file;
}

bool appendUnderLock(const UniqueFd& file, const std::string& path, std::string_view bytes) {
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) return false;
    struct stat before {};
    if (::fstat(file.get(), &before) != 0 || !isStillAtPath(file.get(), path)) return false;
    const ssize_t written = ::write(file.get(), bytes.data(), bytes.size());
    if (written == static_cast<ssize_t>(bytes.size())) return true;
    // A short write (a full disk) would leave half a record in front of the
    // next attempt's whole one: take it back.
    if (written > 0) truncateTo(file.get(), before.st_size);
    return false;
}

MailboxPost tryPostToMailbox(const std::string& path, std::string_view bytes) {
    const UniqueFd file = openMailboxForPost(path);
    if (file && appendUnderLock(file, path, bytes)) return {true, {}};
    return {false, path + " could not be written"};
}

MailboxTake tryTakeMailbox(const std::string& path) {
    UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!file) {
        // A symbolic link (ELOOP) is left alone like a file of another user;
        // retrying would not change it.
        const int error = errno;
        return {error == ENOENT || error == ELOOP ? MailboxStatus::Missing : MailboxStatus::Busy, {}};
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !isOwnRegularFile(status)) return {MailboxStatus::Missing, {}};
    if (::flock(file.get(), LOCK_SH | LOCK_NB) != 0) return {MailboxStatus::Busy, {}};
    std::optional<std::string> content = readToEnd(file.get());
    // Nothing is removed unread: a file that cannot be read stays for the next take.
    if (!content) return {MailboxStatus::Busy, {}};
    // Removed while the lock is held: a poster that opened the file meanwhile
    // finds it gone once it gets the lock, and opens a new one.
    if (isStillAtPath(file.get(), path)) ::unlink(path.c_str());
    if (const auto lineEnd = content->find('\r'); lineEnd != std::string::npos) content->resize(lineEnd);
    return {MailboxStatus::Taken, std::move(*content)};
}

}  // namespace assistant::platform::posix

#include "platform/posix/mailbox_files.h"

#include "platform/posix/plain_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

namespace assistant::platform::posix {
namespace {

constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

// Why a file at the mailbox path is not ours to write or take, whoever put it
// there; empty when it is. A second name would let a post append to a file
// elsewhere.
std::string refusal(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) return "is a folder";
    if (!S_ISREG(status.st_mode)) return "is not a plain file";
    if (status.st_uid != ::geteuid()) return "belongs to another user";
    if (status.st_nlink != 1) return "has another name (a hard link)";
    return {};
}

std::string openFailure(const std::string& path, int error, const char* doing) {
    if (error == ELOOP) return path + " is a symbolic link";
    if (error == EISDIR) return path + " is a folder";
    return std::string(doing) + " " + path + ": " + std::strerror(error);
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

// Moved where nothing is yet; a file system that cannot promise that gets a
// plain rename once the place is seen free, which only the resident would fill.
bool moveTo(const std::string& path, const std::string& keptPath) {
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, keptPath.c_str(), RENAME_NOREPLACE) == 0) return true;
    struct stat existing {};
    return (errno == EINVAL || errno == ENOSYS) && ::lstat(keptPath.c_str(), &existing) != 0 && errno == ENOENT &&
           ::rename(path.c_str(), keptPath.c_str()) == 0;
}

// Every byte, or the error that stopped it; several writes are still one
// record to a taker, which cannot read while the post holds its lock.
int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

class AppendingFile : public AppendFile {
public:
    explicit AppendingFile(UniqueFd fd) : fd_(std::move(fd)) {}
    bool append(std::string_view bytes) override { return writeAll(fd_.get(), bytes) == 0; }

private:
    UniqueFd fd_;
};

}  // namespace

MailboxFile openMailboxForPost(const std::string& path) {
    MailboxFile file;
    const char* doing = "cannot open";
    file.fd.reset(::open(path.c_str(), O_RDWR | O_APPEND | kOpenFlags));
    if (!file.fd && errno == ENOENT) {
        // Made here, so that a post that fails can take away what it made. A
        // poster that made it first meanwhile fails this attempt, not the next.
        doing = "cannot create";
        file.fd.reset(::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | kOpenFlags, 0600));
        file.made = static_cast<bool>(file.fd);
    }
    struct stat status {};
    if (!file.fd || ::fstat(file.fd.get(), &status) != 0) {
        file.failure = openFailure(path, errno, doing);
    } else if (const std::string why = refusal(status); !why.empty()) {
        file.failure = path + " " + why;
    }
    if (!file.failure.empty()) file.fd.reset();
    return file;
}

MailboxPost appendUnderLock(const MailboxFile& file, const std::string& path, std::string_view bytes) {
    const int fd = file.fd.get();
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return {false, path + " is in use by another process"};
    struct stat before {};
    if (::fstat(fd, &before) != 0 || !isStillAtPath(fd, path)) return {false, path + " was taken meanwhile"};
    const int error = writeAll(fd, bytes);
    if (error == 0) return {true, {}};
    // Half a record would stand in front of the next attempt's whole one, and an
    // empty file of our making would be taken, empty, at every poll.
    truncateTo(fd, before.st_size);
    if (file.made && before.st_size == 0 && isStillAtPath(fd, path)) ::unlink(path.c_str());
    return {false, "cannot write " + path + ": " + std::strerror(error)};
}

MailboxPost tryPostToMailbox(const std::string& path, std::string_view bytes) {
    const MailboxFile file = openMailboxForPost(path);
    if (!file.fd) return {false, file.failure};
    return appendUnderLock(file, path, bytes);
}

MailboxTake tryTakeMailbox(const std::string& path, const std::string& keptPath) {
    UniqueFd file(::open(path.c_str(), O_RDONLY | kOpenFlags));
    if (!file) {
        // A symbolic link (ELOOP) is left alone like a file of another user;
        // retrying would not change it.
        const int error = errno;
        return {error == ENOENT || error == ELOOP ? MailboxStatus::Missing : MailboxStatus::Busy, {}};
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !refusal(status).empty()) return {MailboxStatus::Missing, {}};
    if (::flock(file.get(), LOCK_SH | LOCK_NB) != 0) return {MailboxStatus::Busy, {}};
    std::optional<std::string> content = readToEnd(file.get());
    // Nothing is removed unread: a file that cannot be read stays for the next take.
    if (!content) return {MailboxStatus::Busy, {}};
    // Moved or removed while the lock is held: a poster that opened the file
    // meanwhile finds it gone once it gets the lock, and opens a new one.
    bool kept = false;
    if (isStillAtPath(file.get(), path)) {
        kept = moveTo(path, keptPath);
        if (!kept) ::unlink(path.c_str());
    }
    return {MailboxStatus::Taken, std::move(*content), kept};
}

std::optional<std::string> readMailboxFile(const std::string& path) {
    const UniqueFd file(::open(path.c_str(), O_RDONLY | kOpenFlags));
    struct stat status {};
    if (!file || ::fstat(file.get(), &status) != 0 || !refusal(status).empty()) return std::nullopt;
    return readToEnd(file.get());
}

std::unique_ptr<AppendFile> openMailboxFile(const std::string& path) {
    UniqueFd file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | kOpenFlags, 0600));
    struct stat status {};
    if (!file || ::fstat(file.get(), &status) != 0 || !refusal(status).empty()) return nullptr;
    return std::make_unique<AppendingFile>(std::move(file));
}

bool removeMailboxFile(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

}  // namespace assistant::platform::posix

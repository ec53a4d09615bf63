// The two sides of the command mailbox on Linux: flock stands in for the share
// modes (a post locks exclusively, a take shares), and the take moves the file
// aside while it still holds its lock, so that no post is lost or taken twice.
#pragma once

#include "platform/posix/unique_fd.h"
#include "platform/system_services.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace assistant::platform::posix {

// One attempt each; the caller retries.
MailboxPost tryPostToMailbox(const std::string& path, std::string_view bytes);
MailboxTake tryTakeMailbox(const std::string& path, const std::string& keptPath);
// A plain file of this user's under one name, not through a link; nothing otherwise.
std::optional<std::string> readMailboxFile(const std::string& path);
std::unique_ptr<AppendFile> openMailboxFile(const std::string& path);
bool removeMailboxFile(const std::string& path);

// The mailbox as a post opened it: whether the open made the file, or why
// there is no descriptor.
struct MailboxFile {
    UniqueFd fd;
    bool made = false;
    std::string failure;
};

// The two halves of a post, apart so that a test can remove the file between
// the open and the lock, as a taker may.
MailboxFile openMailboxForPost(const std::string& path);
MailboxPost appendUnderLock(const MailboxFile& file, const std::string& path, std::string_view bytes);

}  // namespace assistant::platform::posix

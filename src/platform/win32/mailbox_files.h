// The two sides of the mailbox on Win32, with CreateFile's sharing modes: the
// post opens for reading and writing and shares nothing; the take opens for
// reading, shares only reading, and moves the file aside (or deletes it) while
// it still holds it, so that no post can slip in between the read and the move.
// A reparse point, a folder or a file with more than one name at the mailbox
// path is never written or taken.
#pragma once

#include "platform/system_services.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace assistant::platform::win32 {

MailboxPost tryPostToMailbox(const std::string& path, std::string_view bytes);
MailboxTake tryTakeMailbox(const std::string& path, const std::string& keptPath);
// A plain file under one name, not through a reparse point; nothing otherwise.
std::optional<std::string> readMailboxFile(const std::string& path);
std::unique_ptr<AppendFile> openMailboxFile(const std::string& path);
bool removeMailboxFile(const std::string& path);

}  // namespace assistant::platform::win32

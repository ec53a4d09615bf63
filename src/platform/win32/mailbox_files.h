// The two sides of the mailbox on Win32, with CreateFile's sharing modes: the
// post opens for reading and writing and shares nothing; the take opens for
// reading, shares only reading, and deletes the file while it still holds it,
// so that no post can slip in between the read and the delete.
// A reparse point, a folder or a file with more than one name at the mailbox
// path is never written or taken.
#pragma once

#include "platform/system_services.h"

#include <string>
#include <string_view>

namespace assistant::platform::win32 {

MailboxPost tryPostToMailbox(const std::string& path, std::string_view bytes);
MailboxTake tryTakeMailbox(const std::string& path);

}  // namespace assistant::platform::win32

// The folder of this user's session that every start of the assistant and of its
// launchers shares, whatever their environment: the instance markers live in one,
// and the launchers start the assistant (and so keep its mailbox) in another.
#pragma once

#include "platform/posix/unique_fd.h"

#include <string>

namespace assistant::platform::posix {

// The folder that the login manager makes for the user: /run/user/<uid>.
std::string loginRuntimeFolder();

// <runtime>/<name>, where <runtime> is the first of $XDG_RUNTIME_DIR and the login
// folder that is this user's own private folder; else ${TMPDIR:-/tmp}/<name>-<uid>,
// else (another user made that one first) ${XDG_CACHE_HOME:-~/.cache}/<name>. Made
// (0700) when `create` and missing. Invalid when it is missing or not this user's
// alone; `path`, when given, is where it was looked for.
UniqueFd openSessionFolder(const std::string& name, bool create, const std::string& loginFolder = loginRuntimeFolder(),
                           std::string* path = nullptr);

}  // namespace assistant::platform::posix

// The instance marker on Linux: a lock on a file in a folder that only this
// user can write. Taking the lock is the atomic "create if absent", and the
// kernel lets it go when the process ends, however it ends (kill -9 included),
// so a marker never goes stale. Another user can neither take nor block it.
#pragma once

#include "platform/posix/session_folder.h"
#include "platform/posix/unique_fd.h"
#include "platform/system_services.h"

#include <memory>
#include <string>
#include <string_view>

namespace assistant::platform::posix {

// The session folder (session_folder.h) "kelvodyne-assistant"; made when `create`
// and missing. Invalid when the folder is missing or not this user's alone.
UniqueFd openMarkerFolder(bool create, const std::string& loginFolder = loginRuntimeFolder());

// The marker file's name for an instance name on a scope ("" for none); any
// text gives a plain file name, and distinct pairs give distinct names.
std::string markerFileName(const std::string& name, const std::string& scope);

// A file of the instance on a scope: "dir/base.ext" becomes "dir/base@scope.ext",
// so that residents on two displays in one folder do not take each other's files.
std::string scopedPath(const std::string& path, const std::string& scope);
// The same into a buffer that the caller keeps, with the scope as markerFileName
// escapes it (scopeInFileNames): once the buffer has grown, nothing is allocated.
void scopePathInto(std::string& into, const std::string& path, std::string_view escapedScope);
std::string scopeInFileNames(const std::string& scope);

// The display that the desktop build's windows go to, as Qt chooses it from the
// environment; "" without one. A start on another display is another session.
std::string displayScope();

// True only while a process of this user holds the marker of name on scope.
bool instanceExists(const std::string& name, const std::string& scope = "",
                    const std::string& loginFolder = loginRuntimeFolder());
// Null when the marker is held. Any other failure gives a marker that holds no
// name, so that the start goes on as the resident instance.
std::unique_ptr<InstanceMarker> createInstanceMarker(const std::string& name, const std::string& scope = "",
                                                     const std::string& loginFolder = loginRuntimeFolder());

}  // namespace assistant::platform::posix

// The program's plain text files on Win32: the content file, the log and the
// trace. The log is never written through a reparse point (a symbolic link or
// a junction) at its path: such a file is opened as the link itself and refused.
#pragma once

#include "platform/win32/unique_handle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace assistant::platform::win32 {

// A file that a directory search for ordinary files finds: no folder, device or
// reparse point, and without the hidden or system attribute.
bool isOrdinaryFile(const std::string& path);
// Opens without following a reparse point at the path; an empty owner for one.
UniqueFile openUnfollowed(const std::string& path, DWORD access, DWORD share, DWORD disposition);
bool isReparsePointOrFolder(HANDLE file);
// Appends in one write at the end of a file held exclusively; a short write (a
// full disk) is taken back, so that no later record is glued to half of this one.
bool appendAtEnd(HANDLE file, std::string_view bytes);
// The same for an ordinary file that others append to as well (the log).
bool appendToExistingFile(const std::string& path, std::string_view bytes);
std::optional<std::string> readToEnd(HANDLE file);
std::optional<std::string> readFile(const std::string& path);
std::optional<std::uint64_t> fileSize(const std::string& path);

}  // namespace assistant::platform::win32

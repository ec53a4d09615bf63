// Ordinary files: the presence test, the log's append that never creates, and
// whole-file reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace assistant::platform::posix {

bool isOrdinaryFile(const std::string& path);
// True when the file was there, even if the line could not be written.
bool appendToExistingFile(const std::string& path, std::string_view bytes);
// Nothing for anything but an ordinary file that can be read whole.
std::optional<std::string> readFile(const std::string& path);
std::optional<std::uint64_t> fileSize(const std::string& path);
// Everything from the descriptor's position to its end; nothing on a read error.
std::optional<std::string> readToEnd(int fd);

}  // namespace assistant::platform::posix

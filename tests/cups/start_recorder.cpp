// Stands in for the assistant: appends one line to the file named by
// BRIDGE_START_RECORD with its current folder and each argument, tab-separated.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    const char* record = std::getenv("BRIDGE_START_RECORD");
    if (!record) return 3;
    std::string line = std::filesystem::current_path().string();
    for (int i = 1; i < argc; ++i) line += std::string("\t") + argv[i];
    line += "\n";
    const int fd = ::open(record, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 4;
    ::close(fd);
    return 0;
}

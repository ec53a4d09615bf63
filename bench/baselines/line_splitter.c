/* Reads a file with one read() into a buffer of its size and finds every line
   end with memchr: the floor of reading a content file. usage: line_splitter FILE */
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat status;
    if (fd < 0 || fstat(fd, &status) != 0) return 1;
    char* const text = malloc((size_t)status.st_size + 1);
    if (!text) return 1;
    size_t length = 0;
    for (ssize_t got; (got = read(fd, text + length, (size_t)status.st_size + 1 - length)) > 0;) length += (size_t)got;
    size_t lines = 0;
    for (const char* at = text; (at = memchr(at, '\r', (size_t)(text + length - at))) != NULL; ++at) ++lines;
    return lines == 0;
}

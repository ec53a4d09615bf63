/* Stands in for the assistant in the bridge's bench: appends the moment of its
   start (CLOCK_MONOTONIC, nanoseconds) and its first argument to the file named
   by BRIDGE_BENCH_STAMPS. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* path = getenv("BRIDGE_BENCH_STAMPS");
    if (!path) return 3;
    char line[512];
    const int length = snprintf(line, sizeof line, "%lld %s\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec,
                                argc > 1 ? argv[1] : "");
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || length <= 0 || write(fd, line, (size_t)length) != length) return 4;
    close(fd);
    return 0;
}

/* What a later start must do at least, in plain C: look the resident instance's
 * marker up (is its file locked? "-" for no look-up), then open, lock, append to
 * and close the mailbox.
 * usage: plain_hand_off MARKER MAILBOX TEXT */
#define _GNU_SOURCE
#include <fcntl.h>
#include <string.h>
#include <sys/file.h>
#include <unistd.h>

static int markerExists(const char* path) {
    if (strcmp(path, "-") == 0) return 1;
    const int fd = open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return 0;
    struct flock lock;
    memset(&lock, 0, sizeof lock);
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const int found = fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    close(fd);
    return found;
}

int main(int argc, char** argv) {
    if (argc != 4 || !markerExists(argv[1])) return 1;
    const int fd = open(argv[2], O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) return 1;
    const size_t length = strlen(argv[3]);
    const int written = write(fd, argv[3], length) == (ssize_t)length;
    return close(fd) == 0 && written ? 0 : 1;
}

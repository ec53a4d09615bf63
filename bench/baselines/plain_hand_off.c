/* What a later start must do at least, in plain C: look the resident instance's
 * marker up (a connect to its socket; "@name" for the abstract namespace, "-" for
 * none), then open, lock, append to and close the mailbox.
 * usage: plain_hand_off SOCKET MAILBOX TEXT */
#include <fcntl.h>
#include <stddef.h>
#include <string.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

static int markerExists(const char* name) {
    if (strcmp(name, "-") == 0) return 1;
    struct sockaddr_un address;
    memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const size_t length = strlen(name);
    if (length >= sizeof address.sun_path) return 0;
    memcpy(address.sun_path, name, length);
    if (name[0] == '@') address.sun_path[0] = '\0';
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    const int found = connect(fd, (struct sockaddr*)&address, (socklen_t)(offsetof(struct sockaddr_un, sun_path) + length)) == 0;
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

/* Runs a program once and prints what it cost, as one line:
 *   wall_us peak_rss_kb user_us system_us exit_status
 * The program runs as a child of this small static process: a child of a large
 * process would report its parent's peak memory as its own, since the kernel
 * carries the figure across fork and exec.
 * usage: measure_exec FOLDER [NAME=VALUE...] PROGRAM [ARGUMENT...]
 * (the variables are set for the program only; its output is dropped) */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long nowUs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}

static long long microseconds(struct timeval value) { return (long long)value.tv_sec * 1000000 + value.tv_usec; }

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: measure_exec FOLDER [NAME=VALUE...] PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    int program = 2;
    while (program < argc - 1 && argv[program][0] != '/' && strchr(argv[program], '=')) ++program;
    const long long start = nowUs();
    const pid_t pid = fork();
    if (pid == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        if (chdir(argv[1]) != 0) _exit(126);
        for (int i = 2; i < program; ++i) putenv(argv[i]);
        execv(argv[program], argv + program);
        _exit(127);
    }
    if (pid < 0) return 1;
    int status = 0;
    struct rusage usage;
    if (wait4(pid, &status, 0, &usage) != pid) return 1;
    const long long wall = nowUs() - start;
    printf("%lld %ld %lld %lld %d\n", wall, usage.ru_maxrss, microseconds(usage.ru_utime), microseconds(usage.ru_stime),
           WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return 0;
}

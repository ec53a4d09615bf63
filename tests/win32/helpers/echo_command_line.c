/* Writes the command line it was started with, as the system gives it, into the
   file that the variable ECHO_COMMAND_LINE names. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

int main(void) {
    const char* path = getenv("ECHO_COMMAND_LINE");
    if (!path) return 2;
    FILE* out = fopen(path, "wb");
    if (!out) return 3;
    const char* line = GetCommandLineA();
    fwrite(line, 1, strlen(line), out);
    fclose(out);
    return 0;
}

/* Writes the command line it was started with, as the system gives it, into the
   file that the variable ECHO_COMMAND_LINE names: whole or not at all, as it
   is written beside it first. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

int main(void) {
    const char* path = getenv("ECHO_COMMAND_LINE");
    if (!path) return 2;
    char part[MAX_PATH];
    snprintf(part, sizeof part, "%s.part", path);
    FILE* out = fopen(part, "wb");
    if (!out) return 3;
    const char* line = GetCommandLineA();
    fwrite(line, 1, strlen(line), out);
    fclose(out);
    return MoveFileExA(part, path, MOVEFILE_REPLACE_EXISTING) ? 0 : 4;
}

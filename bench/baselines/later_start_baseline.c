/* The least a later start of the Windows program can do: find the resident's
   marker window with FindWindowExA and append one record to the mailbox, with
   the same sharing rules, then end. Arguments: the instance name, the command. */
#include <windows.h>

#include <string.h>

int main(int argc, char** argv) {
    if (argc < 3 || !FindWindowExA(NULL, NULL, NULL, argv[1])) return 1;
    char path[MAX_PATH];
    lstrcpynA(path, argv[1], MAX_PATH - 4);
    lstrcatA(path, ".tmp");
    HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return 2;
    SetFilePointer(file, 0, NULL, FILE_END);
    DWORD written = 0;
    WriteFile(file, "|", 1, &written, NULL);
    WriteFile(file, argv[2], (DWORD)strlen(argv[2]), &written, NULL);
    CloseHandle(file);
    return 0;
}

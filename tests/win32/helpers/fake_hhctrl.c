/* A stand-in for hhctrl.ocx: HtmlHelpA writes each call it gets, one line of
   owner, command, data and file, to the file that ASSISTANT_FAKE_HELP_LOG names. */
#include <windows.h>

#include <stdio.h>

__declspec(dllexport) HWND WINAPI HtmlHelpA(HWND owner, LPCSTR file, UINT command, DWORD_PTR data) {
    char log[MAX_PATH];
    if (!GetEnvironmentVariableA("ASSISTANT_FAKE_HELP_LOG", log, sizeof log)) return NULL;
    FILE* out = fopen(log, "ab");
    if (!out) return NULL;
    fprintf(out, "%s %u %llu %s\n", owner == GetDesktopWindow() ? "desktop" : owner ? "other" : "null", command,
            (unsigned long long)data, file ? file : "(null)");
    fclose(out);
    return (HWND)(DWORD_PTR)0x1234;
}

/* Another program's window: a hidden top-level window titled with its first
   argument, kept until the process is ended (at most a minute). */
#include <windows.h>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    HWND window = CreateWindowExA(0, "STATIC", argv[1], WS_POPUP, 0, 0, 0, 0, NULL, NULL, GetModuleHandleA(NULL), NULL);
    if (!window) return 3;
    for (int i = 0; i < 600; ++i) {
        MSG message;
        while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        Sleep(100);
    }
    return 0;
}

/* A screen reader's ear for alerts, outside the program: prints "listening",
   then for each EVENT_SYSTEM_ALERT of any process the role number and the name
   of the object it names ("8|Paper jam"), until it is ended. */
#include <windows.h>
#include <oleacc.h>

#include <stdio.h>

static void CALLBACK heard(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child, DWORD thread,
                           DWORD time) {
    IAccessible* accessible = NULL;
    VARIANT self, role;
    BSTR name = NULL;
    (void)hook, (void)event, (void)thread, (void)time;
    if (FAILED(AccessibleObjectFromEvent(window, object, child, &accessible, &self)) || !accessible) {
        printf("0|\n");
        fflush(stdout);
        return;
    }
    VariantInit(&role);
    accessible->lpVtbl->get_accRole(accessible, self, &role);
    accessible->lpVtbl->get_accName(accessible, self, &name);
    printf("%ld|%ls\n", role.vt == VT_I4 ? role.lVal : 0L, name ? name : L"");
    fflush(stdout);
    SysFreeString(name);
    accessible->lpVtbl->Release(accessible);
}

int main(void) {
    MSG message;
    CoInitialize(NULL);
    if (!SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, NULL, heard, 0, 0, WINEVENT_OUTOFCONTEXT)) return 1;
    printf("listening\n");
    fflush(stdout);
    while (GetMessageA(&message, NULL, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}

// window_style <title>: prints the window styles of the top-level window titled <title>, as
// the names of the frame's and the title bar's style bits that are set, one line, so that the
// end-to-end test can tell a sizing frame or a maximise button from the thin fixed frame. Exits
// with 1 if no such window is there within five seconds.
#include "find_window_win.h"

#include <cstdio>
#include <cwchar>
#include <windows.h>

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 2) {
        std::fputws(L"usage: window_style <title>\n", stderr);
        return 2;
    }
    HWND window = FindWindowTitled(argv[1]);
    if (!window) {
        std::fwprintf(stderr, L"window_style: no window titled %ls\n", argv[1]);
        return 1;
    }
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR extended = GetWindowLongPtrW(window, GWL_EXSTYLE);
    struct Bit
    {
        LONG_PTR value;
        const char* name;
    };
    // WS_CAPTION is WS_BORDER | WS_DLGFRAME: the three are told apart.
    const Bit styles[] = {{WS_POPUP, "WS_POPUP"},
                          {WS_BORDER, "WS_BORDER"},
                          {WS_DLGFRAME, "WS_DLGFRAME"},
                          {WS_SYSMENU, "WS_SYSMENU"},
                          {WS_THICKFRAME, "WS_THICKFRAME"},
                          {WS_MINIMIZEBOX, "WS_MINIMIZEBOX"},
                          {WS_MAXIMIZEBOX, "WS_MAXIMIZEBOX"}};
    const Bit extendedStyles[] = {{WS_EX_DLGMODALFRAME, "WS_EX_DLGMODALFRAME"},
                                  {WS_EX_WINDOWEDGE, "WS_EX_WINDOWEDGE"},
                                  {WS_EX_TOOLWINDOW, "WS_EX_TOOLWINDOW"}};
    const char* separator = "";
    for (const Bit& bit : styles) {
        if (style & bit.value) {
            std::printf("%s%s", separator, bit.name);
            separator = " ";
        }
    }
    for (const Bit& bit : extendedStyles) {
        if (extended & bit.value) {
            std::printf("%s%s", separator, bit.name);
            separator = " ";
        }
    }
    std::printf("\n");
    return 0;
}

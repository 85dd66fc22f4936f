#pragma once

#include <windows.h>

// The top-level window titled `title`, looked for until it is there or five seconds have
// passed (the program under test may still be starting); null if none came.
inline HWND FindWindowTitled(const wchar_t* title)
{
    HWND window = nullptr;
    for (int tries = 0; tries < 50 && !window; ++tries) {
        window = FindWindowW(nullptr, title);
        if (!window) {
            Sleep(100);
        }
    }
    return window;
}

// label_extent <title> <designed width> <pixels> <width>=<text>...: for each label of the
// top-level window titled <title>, the width its text's ink takes in the face Tahoma (to the
// right end of its last glyph), measured with the system's own text API (GDI), beside the width the
// label has in that window. The window may be scaled as a whole from its definition (<designed
// width> wide, labels <width> wide in <pixels>-pixel Tahoma): its client area's width gives the
// scale of the labels' widths and of their font. Prints one line per label: its text, the text's
// width, the label's width, and "fits" or "cut", separated by tabs. Exits with 1 if there is no
// such window.
#include "find_window_win.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>
#include <windows.h>

namespace {

std::string Utf8(const std::wstring& text)
{
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc < 5) {
        std::fputws(L"usage: label_extent <title> <designed width> <pixels> <width>=<text>...\n",
                    stderr);
        return 2;
    }
    HWND window = FindWindowTitled(argv[1]);
    RECT client = {};
    if (!window || !GetClientRect(window, &client)) {
        std::fwprintf(stderr, L"label_extent: no window titled %ls\n", argv[1]);
        return 1;
    }
    // The program rounds each scaled length to the nearest pixel, as here.
    const double scale = static_cast<double>(client.right - client.left) / _wtoi(argv[2]);
    const int pixels = static_cast<int>(std::lround(_wtoi(argv[3]) * scale));
    HDC screen = GetDC(window);
    HFONT font = CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH, L"Tahoma");
    HGDIOBJ old = SelectObject(screen, font);
    for (int at = 4; at < argc; ++at) {
        const std::wstring argument = argv[at];
        const size_t equals = argument.find(L'=');
        const std::wstring text =
            equals == std::wstring::npos ? argument : argument.substr(equals + 1);
        const int place = static_cast<int>(std::lround(_wtoi(argument.c_str()) * scale));
        SIZE size = {};
        GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
        // Where the ink ends: the last glyph's space after its ink (its C width) is no part of
        // what a label can cut.
        ABC last = {};
        if (!text.empty()) {
            GetCharABCWidthsW(screen, text.back(), text.back(), &last);
        }
        const long ink = size.cx - last.abcC;
        std::printf("%s\t%ld\t%d\t%s\n", Utf8(text).c_str(), ink, place,
                    ink <= place ? "fits" : "cut");
    }
    SelectObject(screen, old);
    DeleteObject(font);
    ReleaseDC(window, screen);
    return 0;
}

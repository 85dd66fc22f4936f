// text_extent [face] [pixel height] [dpi scale]: the width that the system's own text API (GDI)
// gives each of the window's 16-pixel label texts in the face, beside the width the window's
// definition gives the label, which was laid out in Windows' own Tahoma. No Qt: under Wine it
// shows whether a text that does not fit its label is the font's doing or the program's.
// Built with the Windows program's benchmarks (scripts/build-windows --tests).
#include <cstdio>
#include <cwchar>
#include <windows.h>

int wmain(int argc, wchar_t* argv[])
{
    const wchar_t* face = argc > 1 ? argv[1] : L"Tahoma";
    const int pixels = argc > 2 ? _wtoi(argv[2]) : 16;
    const int scale = argc > 3 ? _wtoi(argv[3]) : 1;
    struct Label
    {
        const wchar_t* text;
        int width;
    };
    const Label labels[] = {{L"Define Style:", 90}, {L"Save a list of random numbers with", 252},
                            {L"entries:", 53},      {L"Min:", 31},
                            {L"Max:", 34},          {L"Number of digits:", 125}};
    HDC screen = GetDC(nullptr);
    HFONT font =
        CreateFontW(-pixels * scale, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
    HGDIOBJ old = SelectObject(screen, font);
    wchar_t chosen[LF_FACESIZE] = {};
    GetTextFaceW(screen, LF_FACESIZE, chosen);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(screen, &metrics);
    std::wprintf(L"face %ls at %d pixels: height %ld, average width %ld\n", chosen, pixels * scale,
                 metrics.tmHeight, metrics.tmAveCharWidth);
    int status = 0;
    for (const Label& label : labels) {
        SIZE size = {};
        GetTextExtentPoint32W(screen, label.text, static_cast<int>(wcslen(label.text)), &size);
        const int place = label.width * scale;
        std::wprintf(L"%-36ls text %4ld  label %4d  %ls\n", label.text, size.cx, place,
                     size.cx <= place ? L"fits" : L"cut");
        if (size.cx > place) {
            status = 1;
        }
    }
    SelectObject(screen, old);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return status;
}

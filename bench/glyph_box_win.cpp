// glyph_box [face] [pixel height]: for each glyph of "0Specify", the black box that GDI's
// GetGlyphOutline reports (its left edge from the pen position, and its width) beside the ink
// that GDI's own ExtTextOut draws for it (its first and last inked column from the pen
// position). A program that renders each glyph within the reported box, as Qt's font engines
// do, loses the columns of ink outside it. No Qt.
#include <cstdio>
#include <cwchar>
#include <windows.h>

int wmain(int argc, wchar_t* argv[])
{
    const wchar_t* face = argc > 1 ? argv[1] : L"Tahoma";
    const int pixels = argc > 2 ? _wtoi(argv[2]) : 16;
    const int size = pixels * 4;
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(dc, bitmap);
    HFONT font = CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                             DEFAULT_PITCH, face);
    SelectObject(dc, font);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    const int pen = pixels; // the pen's x in the bitmap, room for ink left of it
    int status = 0;
    for (const wchar_t* c = L"0Specify"; *c; ++c) {
        GLYPHMETRICS metrics = {};
        GetGlyphOutlineW(dc, *c, GGO_METRICS, &metrics, 0, nullptr, &identity);
        auto* pixel = static_cast<DWORD*>(bits);
        for (int i = 0; i < size * size; ++i) {
            pixel[i] = 0x00FFFFFF;
        }
        GdiFlush();
        ExtTextOutW(dc, pen, pixels, 0, nullptr, c, 1, nullptr);
        GdiFlush();
        int first = size, last = -1;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if ((pixel[y * size + x] & 0xFFFFFF) != 0xFFFFFF) {
                    first = x < first ? x : first;
                    last = x > last ? x : last;
                }
            }
        }
        const int boxLeft = metrics.gmptGlyphOrigin.x;
        const int boxRight = boxLeft + static_cast<int>(metrics.gmBlackBoxX) - 1;
        const bool within = last < 0 || (first - pen >= boxLeft && last - pen <= boxRight);
        std::wprintf(L"'%lc'  reported box %3d..%3d  drawn ink %3d..%3d  %ls\n", *c, boxLeft,
                     boxRight, first - pen, last - pen, within ? L"within" : L"outside the box");
        if (!within) {
            status = 1;
        }
    }
    DeleteObject(font);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return status;
}

// hold_file <path> <seconds>: opens the file at <path> shared with no one, as an editor that keeps
// its document open does, creates "<path>.held" once it holds it, and keeps it for <seconds> or
// until it is ended. The list file's tests and the end-to-end test use it as the other program.
#include <cstdlib>
#include <cwchar>
#include <string>
#include <windows.h>

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 3) {
        std::fputws(L"usage: hold_file <path> <seconds>\n", stderr);
        return 2;
    }
    const std::wstring path = argv[1];
    const HANDLE held = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) {
        std::fwprintf(stderr, L"hold_file: cannot open %ls: error %lu\n", path.c_str(),
                      GetLastError());
        return 1;
    }
    const HANDLE marker = CreateFileW((path + L".held").c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker != INVALID_HANDLE_VALUE) {
        CloseHandle(marker);
    }
    Sleep(static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10)) * 1000u);
    CloseHandle(held);
    return 0;
}

#include "generator/replace_file.h"
#include "generator/replace_way.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <windows.h>

namespace belmira {
namespace {

// The path as the wide calls take it; false for bytes that are not UTF-8.
bool ToWide(const std::string& text, std::wstring& wide)
{
    wide.clear();
    if (text.empty()) {
        return true;
    }
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                           static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) {
        return false;
    }
    wide.resize(static_cast<std::size_t>(length));
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                               static_cast<int>(text.size()), wide.data(), length) == length;
}

std::string ToUtf8(const wchar_t* text, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// The system's wording of an error, from its message table in the user's language.
std::string ErrorText(DWORD error)
{
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = length > 0 ? ToUtf8(buffer, static_cast<int>(length)) : std::string();
    LocalFree(buffer);
    return text;
}

[[noreturn]] void ThrowCannotCreate(const std::string& path, DWORD error)
{
    throw ListFileError::Creating(path, ErrorText(error));
}

[[noreturn]] void ThrowWriteError()
{
    throw ListFileError::Writing();
}

// Closes its handle when it goes, so that no way out of ReplaceFileContent leaves one behind.
class Handle
{
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : m_handle(handle) {}
    Handle(Handle&& other) noexcept : m_handle(std::exchange(other.m_handle, INVALID_HANDLE_VALUE))
    {}
    Handle& operator=(Handle&& other) noexcept
    {
        std::swap(m_handle, other.m_handle);
        return *this;
    }
    ~Handle()
    {
        if (IsOpen()) {
            CloseHandle(m_handle);
        }
    }

    HANDLE Get() const { return m_handle; }
    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    // Closes now and tells whether the system reported success.
    bool Close() { return CloseHandle(std::exchange(m_handle, INVALID_HANDLE_VALUE)) != 0; }

private:
    HANDLE m_handle;
};

// The temporary file the list is written to before it takes the target's place. Unless Keep()
// is called it is removed when it goes, whatever made the export fail.
class TemporaryFile
{
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { Remove(); }

    // Creates a new file beside `target`; false with the system's error code set.
    bool Create(const std::wstring& target);
    void Remove()
    {
        m_file = Handle();
        if (!m_path.empty()) {
            DeleteFileW(m_path.c_str());
            m_path.clear();
        }
    }
    void Keep() { m_path.clear(); }

    Handle& File() { return m_file; }
    const std::wstring& Path() const { return m_path; }

private:
    Handle m_file;
    std::wstring m_path;
};

bool TemporaryFile::Create(const std::wstring& target)
{
    // Named after the target, so that one left by a crash tells which list it was; short enough
    // for any file system's name limit.
    const std::size_t separator = target.find_last_of(L"\\/");
    const std::size_t nameStart = separator == std::wstring::npos ? 0 : separator + 1;
    const std::wstring prefix =
        target.substr(0, nameStart) + L"." + target.substr(nameStart, 200) + L".";
    static std::uint64_t counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        std::uint64_t mix = static_cast<std::uint64_t>(now.QuadPart) ^
                            (static_cast<std::uint64_t>(GetCurrentProcessId()) << 32) ^
                            (++counter * 0x9E3779B97F4A7C15u);
        wchar_t suffix[8];
        for (wchar_t& c : suffix) {
            c = L"0123456789abcdefghijklmnopqrstuvwxyz"[mix % 36];
            mix /= 36;
        }
        std::wstring path = prefix + std::wstring(suffix, 8);
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            m_file = Handle(file);
            m_path = std::move(path);
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) {
            return false;
        }
    }
    return false; // the last error is ERROR_FILE_EXISTS
}

// Writes all of `bytes`, continuing after partial writes; false on an error or a write that
// takes nothing.
bool WriteAll(HANDLE file, const std::string& bytes)
{
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const DWORD chunk = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!WriteFile(file, next, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

// Writes the list over the open file, as the only way left where no temporary file can take its
// place. Where the new list is longer, its tail goes beyond the old content first, which takes
// the room it needs on any file system (Wine's reservations reserve nothing): a full disk then
// cuts the file back to the old list, whole. Only then does the list go over the old one from
// the start, and the file is cut to it last. Cutting first would leave an empty file for the
// whole write, and the old list lost at a full disk. A device (NUL, a port) has no length.
void WriteInPlace(const std::string& path, Handle& file, bool disk, const std::string& content)
{
    LARGE_INTEGER size{};
    if (disk && !GetFileSizeEx(file.Get(), &size)) {
        ThrowCannotCreate(path, GetLastError());
    }
    const std::size_t old = static_cast<std::size_t>(size.QuadPart);
    if (disk && old < content.size()) {
        LARGE_INTEGER end{};
        end.QuadPart = size.QuadPart;
        if (!SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN)) {
            ThrowCannotCreate(path, GetLastError());
        }
        if (!WriteAll(file.Get(), content.substr(old))) {
            SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN);
            SetEndOfFile(file.Get());
            ThrowWriteError();
        }
    }
    const std::size_t over = disk ? std::min(old, content.size()) : content.size();
    if (disk && !SetFilePointerEx(file.Get(), LARGE_INTEGER{}, nullptr, FILE_BEGIN)) {
        ThrowCannotCreate(path, GetLastError());
    }
    // The cut, at the end of what was just written, is needed only where the list is shorter.
    if (!WriteAll(file.Get(), content.substr(0, over)) ||
        (disk && content.size() < old && !SetEndOfFile(file.Get()))) {
        ThrowWriteError();
    }
    // The whole list is in the file now: a failure to flush it is no write error.
    if (disk && !FlushFileBuffers(file.Get())) {
        throw ListFileError::Unconfirmed(path, ErrorText(GetLastError()));
    }
    if (!file.Close()) {
        throw ListFileError::Unconfirmed(path, ErrorText(GetLastError()));
    }
}

} // namespace

void ReplaceFileContent(const std::string& path, const std::string& content)
{
    std::wstring target;
    if (!ToWide(path, target) || target.empty() || target.find(L'\0') != std::wstring::npos) {
        ThrowCannotCreate(path, ERROR_INVALID_NAME);
    }

    // The file being replaced stays open, shared with no one, until its successor is written, so
    // that a file another program holds open is refused before anything is written, and no
    // program can open it meanwhile. A read-only file cannot be opened for writing.
    Handle existing(CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!existing.IsOpen()) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) {
            ThrowCannotCreate(path, error);
        }
    }
    const bool replacing = existing.IsOpen();
    BY_HANDLE_FILE_INFORMATION replaced{};
    if (replacing && !GetFileInformationByHandle(existing.Get(), &replaced)) {
        replaced.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
    }
    // A device is written to, not replaced by a file.
    if (replacing && GetFileType(existing.Get()) != FILE_TYPE_DISK &&
        ChooseWay(true, Obstacle::NotAFile) == ReplaceWay::WriteInPlace) {
        WriteInPlace(path, existing, false, content);
        return;
    }

    TemporaryFile temporary;
    if (!temporary.Create(target)) {
        const DWORD error = GetLastError();
        // A folder this user may not create files in still lets a writable file be written.
        const Obstacle obstacle =
            error == ERROR_ACCESS_DENIED ? Obstacle::FolderRefuses : Obstacle::Failure;
        if (ChooseWay(replacing, obstacle) == ReplaceWay::WriteInPlace) {
            WriteInPlace(path, existing, true, content);
            return;
        }
        ThrowCannotCreate(path, error);
    }
    Handle& file = temporary.File();
    if (!WriteAll(file.Get(), content) || !FlushFileBuffers(file.Get()) || !file.Close()) {
        ThrowWriteError();
    }

    // ReplaceFileW keeps the replaced file's security and creation time; it needs the file
    // closed.
    existing = Handle();
    const BOOL done = replacing ? ReplaceFileW(target.c_str(), temporary.Path().c_str(), nullptr,
                                               REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                                : MoveFileExW(temporary.Path().c_str(), target.c_str(),
                                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!done) {
        const DWORD error = GetLastError();
        // Here the old file is gone and the new one has kept its temporary name: it must not be
        // lost too.
        if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT &&
            GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
            if (!MoveFileExW(temporary.Path().c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
                temporary.Keep();
                ThrowWriteError();
            }
            temporary.Keep();
            return;
        }
        ThrowCannotCreate(path, error);
    }
    temporary.Keep();
    // Hidden or archive, as the old file was (Wine's ReplaceFileW does not carry them over).
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (replacing) {
        const DWORD now = GetFileAttributesW(target.c_str());
        const DWORD wanted = (now & ~kKept) | (replaced.dwFileAttributes & kKept);
        if (now != INVALID_FILE_ATTRIBUTES && now != wanted) {
            SetFileAttributesW(target.c_str(), wanted);
        }
    }
}

} // namespace belmira

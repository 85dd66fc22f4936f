#include "generator/list_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace belmira {
namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

bool LocaleIsUtf8()
{
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// The system's wording of an error, without the trailing blanks, line breaks and full stops that
// the error box would otherwise double.
std::string ErrorText(int error)
{
    std::string text = std::strerror(error);
    const auto end = text.find_last_not_of(" \t\r\n.");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

[[noreturn]] void ThrowCannotCreate(const std::string& path, int error)
{
    throw ListFileError("Cannot create file \"" + path + "\". " + ErrorText(error));
}

[[noreturn]] void ThrowWriteError()
{
    throw ListFileError("Stream write error");
}

// Opens the file for this program alone and only then empties it, so that a file another program
// holds locked keeps its content. Returns the descriptor, or -1 with errno set.
int OpenExclusive(const std::string& path)
{
    if (path.find('\0') != std::string::npos) {
        errno = EINVAL; // the system would silently open a shorter path
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        return -1;
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    struct stat status = {};
    if (result == 0) {
        result = ::fstat(fd, &status);
    }
    // A device or pipe has no length to cut; ftruncate refuses them.
    if (result == 0 && S_ISREG(status.st_mode)) {
        result = ::ftruncate(fd, 0);
    }
    if (result != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// Writes all of `bytes`, continuing after partial writes; false on an error or a write that
// takes nothing.
bool WriteAll(int fd, const std::string& bytes)
{
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

void SaveNumberList(const std::string& path, const std::vector<std::string>& numbers)
{
    // The whole content is ready before the file is touched, so nothing after the open can fail
    // for want of memory and leave the descriptor behind.
    std::string content;
    if (LocaleIsUtf8()) {
        content.append(kUtf8Mark);
    }
    for (const std::string& number : numbers) {
        content.append(number).append("\r\n");
    }

    const int fd = OpenExclusive(path);
    if (fd < 0) {
        ThrowCannotCreate(path, errno);
    }
    if (!WriteAll(fd, content)) {
        ::close(fd);
        ThrowWriteError();
    }
    // Some file systems (network, quota) report a failed write only here.
    if (::close(fd) != 0) {
        ThrowWriteError();
    }
}

} // namespace belmira

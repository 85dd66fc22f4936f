// Starts a program and reports, from the X server's own events, how long it took until a
// top-level window with the given title was mapped, and the program's peak resident memory once
// that window has had time for its first paint. No polling: the time is that of the MapNotify.
//   map_wait TITLE PROGRAM [ARGS...]
// prints "map_ms=<milliseconds> peak_kib=<KiB>" and ends the program. Under a window manager the
// window is mapped inside the manager's frame, and what the root sees is the frame's map: the
// time is that of the map of the frame that holds the titled window, when it shows.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string Title(Display* display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 256, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
    }
    if (data) {
        XFree(data);
    }
    return title;
}

// Whether `window` has the title or holds, a few levels down, a window that has it: a window
// manager's frame holds the program's window in one or two windows of its own.
bool HoldsTitled(Display* display, Window window, const std::string& wanted, int levels = 3)
{
    if (Title(display, window) == wanted) {
        return true;
    }
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    bool found = false;
    if (levels > 0 && XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i) {
            found = HoldsTitled(display, children[i], wanted, levels - 1);
        }
    }
    if (children) {
        XFree(children);
    }
    return found;
}

// VmHWM from /proc: the largest resident set the process has had.
long PeakKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string wanted = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    // Windows come and go while they are looked at; a query of one gone is no failure.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        _exit(127);
    }

    double mapMs = -1;
    const auto limit = start + std::chrono::seconds(10);
    while (mapMs < 0 && std::chrono::steady_clock::now() < limit) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && HoldsTitled(display, event.xmap.window, wanted)) {
                mapMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                  start)
                            .count();
                break;
            }
        }
        if (mapMs < 0) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 100); // woken by the server's next event
        }
    }
    long peak = -1;
    if (mapMs >= 0) {
        // The first paint follows the map within a few milliseconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        peak = PeakKib(child);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (mapMs < 0) {
        std::fprintf(stderr, "no window titled '%s' mapped\n", wanted.c_str());
        return 1;
    }
    std::printf("map_ms=%.2f peak_kib=%ld\n", mapMs, peak);
    return 0;
}

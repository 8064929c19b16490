// Starts the built program on an X server of its own (Xvfb), waits for its window,
// checks where and how large it is, opens the result window with Enter and closes it,
// then closes the main window as a window manager would and expects exit code 0.
//   x11_session_test <program>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int SkipCode = 77;
constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 1024;
using Clock = std::chrono::steady_clock;

int Fail(const std::string& message) {
    std::fprintf(stderr, "FAIL: %s\n", message.c_str());
    return 1;
}

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Starts Xvfb on a free display and returns its pid and display name.
std::optional<std::pair<pid_t, std::string>> StartXvfb() {
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const std::string screen =
            std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) + "x24";
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd readable{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&readable, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return std::nullopt;
    }
    return std::make_pair(pid, ":" + number);
}

std::string WindowName(Display* display, Window window) {
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long rest = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &rest, &data) == Success &&
        data != nullptr) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return name;
}

std::vector<Window> ViewableWindowsNamed(Display* display, const std::string& wanted) {
    std::vector<Window> found;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return found;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable && WindowName(display, children[i]) == wanted)
            found.push_back(children[i]);
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

void SendDeleteWindow(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

void PressReturn(Display* display, Window window) {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    XEvent event{};
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.same_screen = True;
    event.xkey.time = CurrentTime;
    event.xkey.keycode = XKeysymToKeycode(display, XK_Return);
    for (const int type : {KeyPress, KeyRelease}) {
        event.type = type;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    XFlush(display);
}

template <typename Condition> bool WaitUntil(Condition condition, std::chrono::seconds limit) {
    for (const auto deadline = Clock::now() + limit; Clock::now() < deadline;
         std::this_thread::sleep_for(std::chrono::milliseconds(100)))
        if (condition())
            return true;
    return false;
}

std::optional<int> WaitForExit(pid_t pid, std::chrono::seconds limit) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

int RunSession(Display* display, const std::string& displayName, const char* program) {
    const pid_t app = fork();
    if (app == 0) {
        setenv("DISPLAY", displayName.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }

    std::vector<Window> windows;
    WaitUntil([&] { return !(windows = ViewableWindowsNamed(display, "Quelvane")).empty(); },
              std::chrono::seconds(30));
    if (windows.size() != 1) {
        kill(app, SIGKILL);
        waitpid(app, nullptr, 0);
        return Fail("expected one window titled \"Quelvane\", found " +
                    std::to_string(windows.size()));
    }
    const Window window = windows.front();
    // Give the program a moment to settle before asking for its geometry.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    std::printf("window %dx%d at %d,%d\n", attributes.width, attributes.height, x, y);
    int failures = 0;
    if (attributes.width != 792 || attributes.height != 555)
        failures += Fail("client area is not 792x555");
    // No window manager here, so no frame: the client's corner is where the frame's would be.
    if (x != (ScreenWidth - 800) / 2 || y != (ScreenHeight - 582) / 2)
        failures += Fail("window is not centred on the desktop");
    if (!ViewableWindowsNamed(display, "Resultado").empty())
        failures += Fail("the result window is showing at start-up");

    // Enter runs "Resultado"; the result window then closes by its close box.
    PressReturn(display, window);
    std::vector<Window> result;
    if (!WaitUntil([&] { return !(result = ViewableWindowsNamed(display, "Resultado")).empty(); },
                   std::chrono::seconds(10))) {
        failures += Fail("Enter did not open the result window");
    } else {
        SendDeleteWindow(display, result.front());
        if (!WaitUntil([&] { return ViewableWindowsNamed(display, "Resultado").empty(); },
                       std::chrono::seconds(10)))
            failures += Fail("the result window did not close");
    }

    SendDeleteWindow(display, window);
    const std::optional<int> code = WaitForExit(app, std::chrono::seconds(30));
    if (!code) {
        kill(app, SIGKILL);
        waitpid(app, nullptr, 0);
        return Fail("the program did not end after its window was closed");
    }
    if (*code != 0)
        failures += Fail("exit code " + std::to_string(*code));
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <program>\n", argv[0]);
        return 2;
    }
    if (!OnPath("Xvfb")) {
        std::printf("SKIP: Xvfb is not installed (Debian package xvfb)\n");
        return SkipCode;
    }
    const auto xvfb = StartXvfb();
    if (!xvfb)
        return Fail("Xvfb did not start");
    Display* display = XOpenDisplay(xvfb->second.c_str());
    int result = 1;
    if (display == nullptr) {
        result = Fail("cannot connect to " + xvfb->second);
    } else {
        result = RunSession(display, xvfb->second, argv[1]);
        XCloseDisplay(display);
    }
    kill(xvfb->first, SIGTERM);
    waitpid(xvfb->first, nullptr, 0);
    if (result == 0)
        std::printf("PASS: started, showed a result, closed by the window manager, exit code 0\n");
    return result;
}

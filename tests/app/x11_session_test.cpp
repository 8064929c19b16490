// Starts the built program on an X server of its own (Xvfb), waits for its window,
// checks where and how large it is, opens the result window with Enter, asks to close the
// main window behind it and then closes it, then closes the main window as a window manager would
// and expects exit code 0.
//   x11_session_test <program>
// Both children die with this process, however it ends, and every wait has a deadline
// after which the test says what it was waiting for.
#include "Waiting.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int SkipCode = 77;
constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 1024;
constexpr auto StartLimit = std::chrono::seconds(20);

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

// A process started by this test, in a process group of its own. It is sent SIGKILL
// when this process dies (even by SIGKILL, as CTest's timeout does), and its whole
// group is killed when the object goes.
class Child {
public:
    explicit Child(const std::function<void()>& exec) {
        const pid_t parent = getpid();
        pid = fork();
        if (pid == 0) {
            setpgid(0, 0);
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) // the parent died before prctl took effect
                _exit(127);
            exec();
            _exit(127);
        }
        if (pid > 0)
            setpgid(pid, pid); // also here, so that the group exists before kill() below
    }
    ~Child() { Kill(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    [[nodiscard]] pid_t Pid() const { return pid; }

    // The exit code once the process has ended (128 + signal for a signal), else nothing.
    std::optional<int> Ended() {
        if (exitCode || pid <= 0)
            return exitCode;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return exitCode;
    }

    void Kill() {
        if (pid <= 0)
            return;
        kill(-pid, SIGKILL);
        if (!exitCode)
            waitpid(pid, nullptr, 0);
        pid = -1;
    }

private:
    pid_t pid = -1;
    std::optional<int> exitCode;
};

// Windows come and go between our requests (Qt makes short-lived ones); a request about
// one that has just vanished fails quietly instead of ending the test.
int IgnoreVanishedWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable)
        return 0;
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d)\n", text, error->request_code);
    return 0;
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

struct Placement {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    bool operator==(const Placement&) const = default;
};

Placement PlacementOf(Display* display, Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    Placement placement{attributes.width, attributes.height};
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &placement.x,
                          &placement.y, &child);
    return placement;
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

// Starts Xvfb on a free display and returns it with the display's name.
std::optional<std::string> StartXvfb(std::optional<Child>& xvfb) {
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    xvfb.emplace([&] {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const std::string screen =
            std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) + "x24";
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", static_cast<char*>(nullptr));
    });
    close(fds[1]);
    std::string number;
    pollfd readable{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&readable, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty())
        return std::nullopt;
    std::printf("Xvfb pid %d on :%s\n", xvfb->Pid(), number.c_str());
    std::fflush(stdout);
    return ":" + number;
}

int RunSession(Display* display, const std::string& displayName, const char* program) {
    Child app([&] {
        setenv("DISPLAY", displayName.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execl(program, program, static_cast<char*>(nullptr));
    });
    std::printf("program pid %d\n", app.Pid());
    std::fflush(stdout);
    const auto endedEarly = [&](const char* waitingFor) {
        return Fail("the program ended with code " + std::to_string(*app.Ended()) +
                    " while the test waited for " + waitingFor);
    };

    std::vector<Window> windows;
    if (!WaitUntil(
            [&] {
                windows = ViewableWindowsNamed(display, "Quelvane");
                return !windows.empty() || app.Ended();
            },
            StartLimit))
        return Fail("no window titled \"Quelvane\" showed within 20 s");
    if (app.Ended())
        return endedEarly("its window");
    if (windows.size() != 1)
        return Fail("expected one window titled \"Quelvane\", found " +
                    std::to_string(windows.size()));
    const Window window = windows.front();

    // No window manager here, so no frame: the client's corner is where the frame's would be.
    const Placement expected{792, 555, (ScreenWidth - 800) / 2, (ScreenHeight - 582) / 2};
    Placement seen;
    int failures = 0;
    if (!WaitUntil([&] { return (seen = PlacementOf(display, window)) == expected; }, StepLimit))
        failures += Fail("the window is not a 792x555 client centred on the desktop");
    std::printf("window %dx%d at %d,%d\n", seen.width, seen.height, seen.x, seen.y);
    if (!ViewableWindowsNamed(display, "Resultado").empty())
        failures += Fail("the result window is showing at start-up");
    // The desktop entry's StartupWMClass, by which a dock groups the window under it.
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) != 0) {
        if (std::strcmp(hint.res_class, "Quelvane") != 0)
            failures += Fail(std::string("window class is ") + hint.res_class + ", not Quelvane");
        XFree(hint.res_name);
        XFree(hint.res_class);
    } else {
        failures += Fail("the window has no class");
    }

    // Enter runs "Resultado". The key is sent again until the window opens, since the
    // program may not have taken the focus yet; once the modal window is up, a Return
    // sent to the main window is ignored.
    std::vector<Window> result;
    const auto resultOpen = [&] {
        return !(result = ViewableWindowsNamed(display, "Resultado")).empty();
    };
    if (!WaitUntil(
            [&] {
                PressReturn(display, window);
                return WaitUntil(resultOpen, std::chrono::milliseconds(500)) || app.Ended();
            },
            StepLimit) ||
        app.Ended()) {
        failures += app.Ended() ? endedEarly("the result window")
                                : Fail("Enter did not open the result window" + WithinStepLimit());
    } else {
        // The main window can't be closed behind the modal one: the program handles the
        // two requests in order, so once the result window has gone the first was refused.
        SendDeleteWindow(display, window);
        SendDeleteWindow(display, result.front());
        if (!WaitUntil([&] { return ViewableWindowsNamed(display, "Resultado").empty(); },
                       StepLimit))
            failures += Fail("the result window did not close" + WithinStepLimit());
        else if (app.Ended() || ViewableWindowsNamed(display, "Quelvane").empty())
            failures += Fail("the main window closed while the result window was open");
    }

    SendDeleteWindow(display, window);
    if (!WaitUntil([&] { return app.Ended().has_value(); }, StepLimit))
        return Fail("the program did not end" + WithinStepLimit() + " of its window being closed");
    if (*app.Ended() != 0)
        failures += Fail("exit code " + std::to_string(*app.Ended()));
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
    std::optional<Child> xvfb;
    const std::optional<std::string> displayName = StartXvfb(xvfb);
    if (!displayName)
        return Fail("Xvfb did not start" + WithinStepLimit());
    XSetErrorHandler(IgnoreVanishedWindows);
    Display* display = XOpenDisplay(displayName->c_str());
    if (display == nullptr)
        return Fail("cannot connect to " + *displayName);
    const int result = RunSession(display, *displayName, argv[1]);
    XCloseDisplay(display);
    if (result == 0)
        std::printf("PASS: started, showed a result, closed by the window manager, exit code 0\n");
    return result;
}

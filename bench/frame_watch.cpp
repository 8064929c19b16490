// Starts a program on the X display $DISPLAY and watches, as any X client could, for its
// first painted frame: the first time its top-level window holds more than one colour.
//   frame_watch [--idle SECONDS] [--term] -- program [arguments...]
// Prints one line: frame_ms (wall time from start to that frame), cpu_ms (CPU time of
// all its threads to then), rss_kb (peak resident size) and, with --idle, idle_cpu_ms
// over the given seconds after the frame. The program is then killed, or sent SIGTERM
// with --term (so that valgrind writes its profile), and waited for.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto FrameLimit = std::chrono::minutes(5); // generous: valgrind is slow

int Fail(const char* message) {
    std::fprintf(stderr, "frame_watch: %s\n", message);
    return 1;
}

// CPU time of every thread of `pid` so far, in nanoseconds.
long long CpuNanoseconds(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    long long total = 0;
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
            long long onCpu = 0;
            if (schedstat >> onCpu)
                total += onCpu;
        }
        closedir(dir);
    }
    return total;
}

bool Painted(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < attributes.height && !varied; ++y)
        for (int x = 0; x < attributes.width && !varied; ++x)
            varied = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return varied;
}

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0; // windows of the program may vanish while we look at them
}

} // namespace

int main(int argc, char* argv[]) {
    int idleSeconds = 0;
    bool term = false;
    int first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
        if (std::strcmp(argv[first], "--idle") == 0 && first + 1 < argc)
            idleSeconds = std::atoi(argv[++first]);
        else if (std::strcmp(argv[first], "--term") == 0)
            term = true;
    }
    if (first + 1 >= argc)
        return Fail("usage: frame_watch [--idle SECONDS] [--term] -- program [arguments...]");
    char** program = argv + first + 1;

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return Fail("cannot open the display");
    XSetErrorHandler(IgnoreErrors);
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        return Fail("the X server has no DAMAGE extension");
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        execvp(program[0], program);
        _exit(127);
    }

    std::set<Window> watched;
    bool painted = false;
    const auto deadline = start + FrameLimit;
    while (!painted && Clock::now() < deadline) {
        if (XPending(display) == 0) {
            pollfd readable{ConnectionNumber(display), POLLIN, 0};
            poll(&readable, 1, 100);
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                return Fail("the program ended before its first frame");
            continue;
        }
        XEvent event{};
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect &&
            watched.insert(event.xmap.window).second) {
            XDamageCreate(display, event.xmap.window, XDamageReportNonEmpty);
            painted = Painted(display, event.xmap.window);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            XDamageSubtract(display, damage.damage, None, None);
            painted = Painted(display, damage.drawable);
        }
    }
    const double frameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!painted) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return Fail("no painted frame within 5 minutes");
    }
    const long long cpuAtFrame = CpuNanoseconds(pid);
    long long idleCpu = 0;
    if (idleSeconds > 0) {
        std::this_thread::sleep_for(std::chrono::seconds(idleSeconds)); // the span measured
        idleCpu = CpuNanoseconds(pid) - cpuAtFrame;
    }
    kill(pid, term ? SIGTERM : SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    std::printf("frame_ms=%.1f cpu_ms=%.1f rss_kb=%ld idle_cpu_ms=%.1f\n", frameMs,
                static_cast<double>(cpuAtFrame) / 1e6, usage.ru_maxrss,
                static_cast<double>(idleCpu) / 1e6);
    XCloseDisplay(display);
    return 0;
}

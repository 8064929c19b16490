#pragma once
// What the Win32 tests that drive the program from outside share: waiting, text
// conversion, finding the program's windows, mouse and keyboard input, the clipboard,
// the display's scale, and the program itself, held in a job.

#include "Waiting.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

inline std::wstring Wide(std::string_view utf8) {
    std::wstring wide(utf8.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                           wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(length));
    return wide;
}

inline std::string Utf8(const std::wstring& wide) {
    std::string utf8(wide.size() * 3, '\0');
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                            static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(length));
    return utf8;
}

// The visible top-level window of the process with exactly this caption, other than
// `except`, if any.
inline HWND WindowOf(DWORD processId, const std::wstring& caption, HWND except = nullptr) {
    struct Search {
        DWORD processId;
        const std::wstring& caption;
        HWND except;
        HWND found = nullptr;
    } search{processId, caption, except};
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(context);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t text[64] = {};
            GetWindowTextW(window, text, 64);
            if (window != s.except && owner == s.processId && IsWindowVisible(window) &&
                s.caption == text) {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline void Send(std::initializer_list<INPUT> inputs) {
    std::vector<INPUT> list(inputs);
    SendInput(static_cast<UINT>(list.size()), list.data(), sizeof(INPUT));
}

inline INPUT Key(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

inline INPUT Mouse(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}

inline void ClickAt(HWND window, POINT clientPoint) {
    ClientToScreen(window, &clientPoint);
    SetCursorPos(clientPoint.x, clientPoint.y);
    Send({Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)});
}

// A rectangle of a window's client area as the screen shows it, a colour a pixel.
inline std::vector<COLORREF> Pixels(HWND window, RECT area) {
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(window);
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(window, dc);
    return pixels;
}

inline void PressKey(WORD key) {
    Send({Key(key, false), Key(key, true)});
}

inline void PressWithControl(WORD key) {
    Send({Key(VK_CONTROL, false), Key(key, false), Key(key, true), Key(VK_CONTROL, true)});
}

inline std::wstring ClipboardText() {
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

inline void EmptyTheClipboard() {
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

// The program, ended with the job that holds it whenever this test ends.
class Program {
public:
    explicit Program(const char* path) : job_(CreateJobObjectW(nullptr, nullptr)) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits);
        std::wstring commandLine = L"\"" + Wide(path) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                           nullptr, nullptr, &startup, &process_)) {
            AssignProcessToJobObject(job_, process_.hProcess);
            ResumeThread(process_.hThread);
        }
    }
    ~Program() {
        if (process_.hProcess != nullptr) {
            TerminateProcess(process_.hProcess, 1);
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
        }
        CloseHandle(job_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    [[nodiscard]] bool Started() const { return process_.hProcess != nullptr; }
    [[nodiscard]] DWORD Id() const { return process_.dwProcessId; }
    // Waits, up to the limit, until the program has handled all the input it was sent.
    void WaitUntilIdle(std::chrono::milliseconds limit) const {
        WaitForInputIdle(process_.hProcess, static_cast<DWORD>(limit.count()));
    }
    // The exit code once the program has ended.
    [[nodiscard]] std::optional<DWORD> Ended() const {
        DWORD code = 0;
        if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0 ||
            !GetExitCodeProcess(process_.hProcess, &code))
            return std::nullopt;
        return code;
    }

private:
    HANDLE job_;
    PROCESS_INFORMATION process_{};
};

// The system's pixels per inch, of which 96 is scale 1; this test is DPI-aware, so it
// sees the windows' real pixels.
inline int SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// A design length at the system's scale, rounded as Windows rounds it.
inline LONG Scaled(LONG length, int dpi) {
    return MulDiv(length, dpi, 96);
}

inline POINT Scaled(POINT point, int dpi) {
    return {Scaled(point.x, dpi), Scaled(point.y, dpi)};
}

// The driver programs' main: windows_…_test <program.exe>, run DPI-aware, so that they
// see the windows' real pixels.
inline int DriverMain(int argc, char* argv[], int (*run)(const char* program), const char* passed) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <program.exe>\n", argv[0]);
        return 2;
    }
    SetProcessDPIAware();
    const int result = run(argv[1]);
    if (result == 0)
        std::printf("PASS: %s\n", passed);
    return result;
}

// End-to-end run of the Windows program, driven through the Win32 API as a user's
// mouse and keyboard would: the main window shows with its caption and client area; a
// click on statement 1 and Enter open "Resultado" with that area's text in the first
// box (read through the clipboard, as Ctrl+A, Ctrl+C leave it); closing the main window
// ends the program with exit code 0.
//   windows_session_test <program.exe>
#include "AreaTexts.h"
#include "StatementCatalogue.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto StartLimit = std::chrono::seconds(30);
constexpr auto StepLimit = std::chrono::seconds(10);
constexpr auto ResultLimit = std::chrono::seconds(30);

// Statement 1's check box: column 1, row 1 of the questionnaire's grid.
constexpr POINT StatementOneCentre{8 + 9, 31 + 9};

int Fail(const std::string& what) {
    std::printf("FAIL: %s\n", what.c_str());
    std::fflush(stdout);
    return 1;
}

// Polls a condition every 50 ms until it holds or the deadline passes.
bool WaitUntil(const std::function<bool()>& condition, Clock::duration limit) {
    const auto deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::wstring Wide(std::string_view utf8) {
    std::wstring wide(utf8.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                           wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(length));
    return wide;
}

std::string Utf8(const std::wstring& wide) {
    std::string utf8(wide.size() * 3, '\0');
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                            static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(length));
    return utf8;
}

// The visible top-level window of the process with exactly this caption, if any.
HWND WindowOf(DWORD processId, const std::wstring& caption) {
    struct Search {
        DWORD processId;
        const std::wstring& caption;
        HWND found = nullptr;
    } search{processId, caption};
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(context);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t text[64] = {};
            GetWindowTextW(window, text, 64);
            if (owner == s.processId && IsWindowVisible(window) && s.caption == text) {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void Send(std::initializer_list<INPUT> inputs) {
    std::vector<INPUT> list(inputs);
    SendInput(static_cast<UINT>(list.size()), list.data(), sizeof(INPUT));
}

INPUT Key(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

INPUT Mouse(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}

void ClickAt(HWND window, POINT clientPoint) {
    ClientToScreen(window, &clientPoint);
    SetCursorPos(clientPoint.x, clientPoint.y);
    Send({Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)});
}

void PressKey(WORD key) {
    Send({Key(key, false), Key(key, true)});
}

void PressWithControl(WORD key) {
    Send({Key(VK_CONTROL, false), Key(key, false), Key(key, true), Key(VK_CONTROL, true)});
}

std::wstring ClipboardText() {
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

void EmptyTheClipboard() {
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

int RunSession(const char* path) {
    Program program(path);
    if (!program.Started())
        return Fail("cannot start " + std::string(path) + " (error " +
                    std::to_string(GetLastError()) + ")");
    const auto endedEarly = [&](const std::string& waitingFor) {
        return Fail("the program ended with code " + std::to_string(*program.Ended()) +
                    " while the test waited for " + waitingFor);
    };

    HWND main = nullptr;
    if (!WaitUntil([&] { return (main = WindowOf(program.Id(), L"Quelvane")) || program.Ended(); },
                   StartLimit))
        return Fail("no window titled \"Quelvane\" showed within 30 s");
    if (program.Ended())
        return endedEarly("its window");
    RECT client{};
    GetClientRect(main, &client);
    std::printf("window \"Quelvane\" with a client area of %ldx%ld\n", client.right, client.bottom);
    int failures = 0;
    if (client.right != 792 || client.bottom != 555)
        failures += Fail("the client area is not 792x555");

    const assessment::Statement& statement = assessment::StatementCatalogue.front();
    const std::wstring expected = Wide(assessment::AreaTexts[AreaIndex(statement.area)]);
    // Input reaches the window once it is the foreground one, which a loaded machine may
    // take a while to make it.
    if (!WaitUntil(
            [&] {
                if (GetForegroundWindow() == main)
                    return true;
                SetForegroundWindow(main);
                return false;
            },
            StepLimit))
        failures += Fail("the window did not come to the foreground within 10 s");
    ClickAt(main, StatementOneCentre);

    // Enter runs "Resultado"; it is pressed again until the window opens, since the
    // click may not have given the program the focus yet.
    HWND result = nullptr;
    if (!WaitUntil(
            [&] {
                PressKey(VK_RETURN);
                return WaitUntil([&] { return (result = WindowOf(program.Id(), L"Resultado")); },
                                 std::chrono::milliseconds(500)) ||
                       program.Ended();
            },
            ResultLimit) ||
        program.Ended())
        return program.Ended() ? endedEarly("the result window")
                               : Fail("a click on statement 1 and Enter opened no result window");

    // The first box has the focus when the window first opens.
    EmptyTheClipboard();
    std::wstring copied;
    if (!WaitUntil(
            [&] {
                PressWithControl('A');
                PressWithControl('C');
                return WaitUntil([&] { return !(copied = ClipboardText()).empty(); },
                                 std::chrono::milliseconds(500));
            },
            StepLimit))
        failures += Fail("Ctrl+A, Ctrl+C in the result window copied nothing");
    while (!copied.empty() && (copied.back() == L'\n' || copied.back() == L'\r'))
        copied.pop_back();
    std::printf("first box: %s\n", Utf8(copied).c_str());
    if (!copied.empty() && copied != expected)
        failures += Fail("the first box does not hold the text of statement 1's area, " +
                         std::string(assessment::AreaTexts[AreaIndex(statement.area)]));

    PostMessageW(result, WM_CLOSE, 0, 0);
    if (!WaitUntil([&] { return !IsWindowVisible(result); }, StepLimit))
        failures += Fail("the result window did not close within 10 s");

    PostMessageW(main, WM_CLOSE, 0, 0);
    if (!WaitUntil([&] { return program.Ended().has_value(); }, StepLimit))
        return Fail("the program did not end within 10 s of its window being closed");
    if (*program.Ended() != 0)
        failures += Fail("exit code " + std::to_string(*program.Ended()));
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <program.exe>\n", argv[0]);
        return 2;
    }
    const int result = RunSession(argv[1]);
    if (result == 0)
        std::printf("PASS: shown, a result for statement 1, closed, exit code 0\n");
    return result;
}

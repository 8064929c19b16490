// End-to-end run of the Windows program, driven through the Win32 API as a user's
// mouse and keyboard would, at whatever display scale the system has: the main window
// shows with its caption and the design's client area times the scale, on screen; a
// click on statement 1 at its scaled place and Enter open "Resultado", of its scaled
// size and on screen, with that area's text in the first box (read through the
// clipboard, as Ctrl+A, Ctrl+C leave it); its "OK" closes it; closing the main window
// ends the program with exit code 0.
//   windows_session_test <program.exe>
#include "AreaTexts.h"
#include "StatementCatalogue.h"
#include "WindowsDriver.h"

namespace {

constexpr auto StartLimit = std::chrono::seconds(30);
constexpr auto ResultLimit = std::chrono::seconds(30);

// Places in the windows' designs, at 96 pixels per inch: statement 1's check box
// (column 1, row 1 of the grid), the square of its tick, and the result window's "OK".
constexpr POINT StatementOneCentre{8 + 9, 31 + 9};
constexpr RECT StatementOneTick{8, 31, 8 + 13, 31 + 18};
constexpr POINT OkCentre{152 + 37, 472 + 12};
constexpr SIZE QuestionnaireClient{792, 555};
constexpr SIZE ResultClient{400, 511};

// The window's client area is the design's at the system's scale, and the window is on
// its monitor. A window that would be larger than the screen is made as large as the
// screen by Windows, in that direction, and keeps its top-left corner, and so its
// caption, on it.
int CheckSizeAndPlace(HWND window, const char* caption, SIZE design, int dpi) {
    RECT client{};
    GetClientRect(window, &client);
    RECT frame{};
    GetWindowRect(window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& screen = monitor.rcMonitor;
    const LONG screenWidth = screen.right - screen.left;
    const LONG screenHeight = screen.bottom - screen.top;
    std::printf("window \"%s\" at %d dpi: client area %ldx%ld, frame (%ld,%ld)-(%ld,%ld) on a "
                "%ldx%ld screen\n",
                caption, dpi, client.right, client.bottom, frame.left, frame.top, frame.right,
                frame.bottom, screenWidth, screenHeight);
    int failures = 0;
    const SIZE expected{Scaled(design.cx, dpi), Scaled(design.cy, dpi)};
    const LONG frameWidth = frame.right - frame.left;
    const LONG frameHeight = frame.bottom - frame.top;
    const bool fitsAcross = expected.cx + frameWidth - client.right <= screenWidth;
    const bool fitsDown = expected.cy + frameHeight - client.bottom <= screenHeight;
    if ((fitsAcross ? client.right != expected.cx : frameWidth < screenWidth) ||
        (fitsDown ? client.bottom != expected.cy : frameHeight < screenHeight))
        failures += Fail(std::string("the client area of \"") + caption + "\" is not " +
                         std::to_string(expected.cx) + "x" + std::to_string(expected.cy) +
                         ", or as much of it as the screen holds");
    if (frame.left < screen.left || frame.top < screen.top ||
        (fitsAcross && frame.right > screen.right) || (fitsDown && frame.bottom > screen.bottom))
        failures += Fail(std::string("\"") + caption + "\" is not on the screen");
    return failures;
}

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
    const int dpi = SystemDpi();
    int failures = CheckSizeAndPlace(main, "Quelvane", QuestionnaireClient, dpi);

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
        failures += Fail("the window did not come to the foreground" + WithinStepLimit());
    // A loaded machine may drop a click, as it may drop a user's, who then clicks again:
    // clicked until the tick shows. The pointer rests on the box first, so that what
    // changes is the tick, and a click that landed is given time to show before another.
    const POINT box = Scaled(StatementOneCentre, dpi);
    const RECT tick{Scaled(StatementOneTick.left, dpi), Scaled(StatementOneTick.top, dpi),
                    Scaled(StatementOneTick.right, dpi), Scaled(StatementOneTick.bottom, dpi)};
    POINT onScreen = box;
    ClientToScreen(main, &onScreen);
    SetCursorPos(onScreen.x, onScreen.y);
    program.WaitUntilIdle(StepLimit);
    const std::vector<COLORREF> unticked = Pixels(main, tick);
    if (!WaitUntil(
            [&] {
                ClickAt(main, box);
                return WaitUntil([&] { return Pixels(main, tick) != unticked; },
                                 std::chrono::seconds(3));
            },
            ResultLimit))
        failures += Fail("a click on statement 1 showed no tick within 30 s");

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

    failures += CheckSizeAndPlace(result, "Resultado", ResultClient, dpi);

    // The first box has the focus when the window first opens. Copied again until the
    // clipboard holds its text or the time is up: a copy may find the clipboard still
    // being emptied, or the box not yet given the keyboard.
    EmptyTheClipboard();
    std::wstring copied;
    const auto copyFirstBox = [&] {
        PressWithControl('A');
        PressWithControl('C');
        return WaitUntil(
            [&] {
                copied = ClipboardText();
                while (!copied.empty() && (copied.back() == L'\n' || copied.back() == L'\r'))
                    copied.pop_back();
                return copied == expected;
            },
            std::chrono::milliseconds(500));
    };
    const bool copiedTheText = WaitUntil(copyFirstBox, StepLimit);
    std::printf("first box: %s\n", Utf8(copied).c_str());
    if (!copiedTheText)
        failures += Fail(copied.empty()
                             ? std::string("Ctrl+A, Ctrl+C in the result window copied nothing")
                             : "the first box does not hold the text of statement 1's area, " +
                                   std::string(assessment::AreaTexts[AreaIndex(statement.area)]));

    // "OK" is clicked where it shows; on a screen too small for the whole window it may
    // be out of reach of the mouse, and is reached from the keyboard, after the three
    // text boxes.
    const POINT ok = Scaled(OkCentre, dpi);
    RECT resultClient{};
    GetClientRect(result, &resultClient);
    if (PtInRect(&resultClient, ok)) {
        ClickAt(result, ok);
    } else {
        std::printf("\"OK\" is below the screen's edge: reached with Tab\n");
        for (int tab = 0; tab < 3; ++tab)
            PressKey(VK_TAB);
        PressKey(VK_RETURN);
    }
    if (!WaitUntil([&] { return !IsWindowVisible(result); }, StepLimit))
        failures += Fail("\"OK\" did not close the result window" + WithinStepLimit());

    PostMessageW(main, WM_CLOSE, 0, 0);
    if (!WaitUntil([&] { return program.Ended().has_value(); }, StepLimit))
        return Fail("the program did not end" + WithinStepLimit() + " of its window being closed");
    if (*program.Ended() != 0)
        failures += Fail("exit code " + std::to_string(*program.Ended()));
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    return DriverMain(argc, argv, RunSession,
                      "shown at scale, a result for statement 1, closed by OK, exit code 0");
}

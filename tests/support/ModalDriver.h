#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <functional>

// How long a window may take to become active: real windows on a loaded machine (Wine's
// among them) are activated far later than off-screen ones. Only a failure waits it out.
inline constexpr int ActivationLimit = 20000;

// Waits until the window is the active one and stays so for a fifth of a second. A real
// window system may hand the activation to another window, or take it back as the last
// test's windows go; it is asked for again every half second.
[[nodiscard]] inline bool WaitUntilActive(QWidget* window) {
    QElapsedTimer sinceAsked;
    sinceAsked.start();
    QElapsedTimer activeFor;
    // Off screen the activation is at once and final.
    const qint64 settle = QGuiApplication::platformName() == QLatin1String("offscreen") ? 0 : 200;
    return QTest::qWaitFor(
        [&] {
            if (window->isActiveWindow()) {
                if (!activeFor.isValid())
                    activeFor.start();
                return activeFor.elapsed() >= settle;
            }
            activeFor.invalidate();
            if (sinceAsked.elapsed() >= 500) {
                window->activateWindow();
                sinceAsked.restart();
            }
            return false;
        },
        ActivationLimit);
}

// Runs `show`, then `whileOpen` once the modal window it opened is up and active, and
// returns when that window has closed. A window that does not open, or is still open
// after the safety delay, fails the test (and is closed); the delays are long because
// they are only ever waited out on a failure.
inline void WhileModal(const std::function<void()>& show, const std::function<void()>& whileOpen) {
    show();
    QPointer<QWidget> modal;
    const bool opened = QTest::qWaitFor(
        [&] { return (modal = QApplication::activeModalWidget()) != nullptr; }, 10000);
    QVERIFY2(opened && WaitUntilActive(modal), "the modal window did not open");
    whileOpen();
    const bool closed = QTest::qWaitFor([&] { return !modal || !modal->isVisible(); }, 30000);
    if (!closed)
        modal->close();
    QVERIFY2(closed, "the modal window stayed open");
}

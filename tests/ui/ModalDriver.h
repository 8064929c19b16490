#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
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

// Runs `whileOpen` once the modal window that `show` opens is up, then returns when that
// window has closed. A window that does not open, or is still open after the safety delay,
// fails the test; the delays are long because they are only ever waited out on a failure.
inline void WhileModal(const std::function<void()>& show, const std::function<void()>& whileOpen) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        if (QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 10000) &&
            WaitUntilActive(QApplication::activeModalWidget())) {
            whileOpen();
            ran = true;
        }
    });
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    safety.start(30000);
    show();
    QVERIFY2(ran, "the modal window did not open");
    QVERIFY2(safety.isActive(), "the modal window stayed open");
}

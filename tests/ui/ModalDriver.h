#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// How long a window may take to become active: real windows on a loaded machine (Wine's
// among them) are activated far later than off-screen ones. Only a failure waits it out.
inline constexpr int ActivationLimit = 20000;

// Runs `whileOpen` once the modal window that `show` opens is up, then returns when that
// window has closed. A window that does not open, or is still open after the safety delay,
// fails the test; the delays are long because they are only ever waited out on a failure.
inline void WhileModal(const std::function<void()>& show, const std::function<void()>& whileOpen) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        if (QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 10000) &&
            QTest::qWaitForWindowActive(QApplication::activeModalWidget(), ActivationLimit)) {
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

#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `whileOpen` once the modal window that `show` opens is up, then returns when that
// window has closed. A window still open after the safety delay is closed and the test fails.
inline void WhileModal(const std::function<void()>& show, const std::function<void()>& whileOpen) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        if (QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 2000) &&
            QTest::qWaitForWindowActive(QApplication::activeModalWidget())) {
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
    safety.start(5000);
    show();
    QVERIFY2(ran, "the modal window did not open");
    QVERIFY2(safety.isActive(), "the modal window stayed open");
}

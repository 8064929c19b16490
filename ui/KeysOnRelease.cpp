#include "KeysOnRelease.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace {

bool ActsOnRelease(const QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

// Holds the press of such a key and hands it on, where it went, as its release comes
// with the focus still on the control the key went down on. A release with no press
// held, or after the focus has moved (the key went down in another window, say), does
// nothing. Keys come to a window before its focused control; either may be the first
// to see one.
class KeysOnRelease : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (Replaying || !ActsOnRelease(event))
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->isAutoRepeat())
            return true;
        if (event->type() == QEvent::KeyPress) {
            Press.reset(key->clone());
            PressedOn = QApplication::focusWidget();
            return true;
        }
        if (!Press || Press->key() != key->key())
            return false;
        const std::unique_ptr<QKeyEvent> press = std::move(Press);
        if (PressedOn != QApplication::focusWidget())
            return false;
        Replaying = true;
        QCoreApplication::sendEvent(watched, press.get());
        Replaying = false;
        return false;
    }

private:
    std::unique_ptr<QKeyEvent> Press;
    QPointer<QWidget> PressedOn;
    bool Replaying = false;
};

} // namespace

void InstallKeysOnRelease() {
    qApp->installEventFilter(new KeysOnRelease(qApp));
}

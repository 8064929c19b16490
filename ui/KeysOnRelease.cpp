#include "KeysOnRelease.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <memory>

namespace {

bool ActsOnRelease(const QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

// Holds the press of such a key and hands it to the control it was typed on when that
// control gets its release. A release with no press held there (the key went down in
// another window, or the focus moved meanwhile) does nothing.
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
            Target = watched;
            Press.reset(key->clone());
            return true;
        }
        if (!Press || Press->key() != key->key())
            return false;
        const std::unique_ptr<QKeyEvent> press = std::move(Press);
        if (Target != watched)
            return false;
        Replaying = true;
        QCoreApplication::sendEvent(watched, press.get());
        Replaying = false;
        return false;
    }

private:
    QPointer<QObject> Target;
    std::unique_ptr<QKeyEvent> Press;
    bool Replaying = false;
};

} // namespace

void InstallKeysOnRelease() {
    qApp->installEventFilter(new KeysOnRelease(qApp));
}

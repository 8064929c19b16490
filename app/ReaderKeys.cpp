/*
 * Real key events are caught in notify, copied into a queue by Take, and put to the screen reader
 * through a callback. Decide then files each answer under its key's number and releases keys from
 * the front of the queue, posting the unclaimed ones back to their targets. A posted event is
 * delivered as not spontaneous, so notify lets it through the second time instead of asking again.
 * With QUELVANE_READER_KEYS defined, FindReaderBus supplies the connection and AskOn turns it into
 * that callback; until then, or without it, Keys is null and events take the toolkit's usual path.
 */
#include "ReaderKeys.h"

#include <QAccessible>
#include <QKeyEvent>

#ifdef QUELVANE_READER_KEYS
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDateTime>

#include <array>
#include <functional>
#endif

ReaderKeys::ReaderKeys(Ask ask, QObject* parent) : QObject(parent), AskReader(std::move(ask)) {}

// Defined here, where QKeyEvent is complete: destroying the queue deletes the events it holds, and
// the header only declares their class.
ReaderKeys::~ReaderKeys() = default;

// The event belongs to the caller and ends with the call, so a clone is kept. It is queued before
// the reader is asked, so that even an answer given within the call finds its entry.
void ReaderKeys::Take(QObject* target, const QKeyEvent& key) {
    // Numbers run on as keys leave: with FirstNumber 5 and two keys held, the new key is number 7.
    const std::uint64_t number = FirstNumber + Keys.size();
    Keys.push_back({target, std::unique_ptr<QKeyEvent>(key.clone()), std::nullopt});
    // An answer may come after this object is gone; the guarded pointer then drops it.
    AskReader(key, [self = QPointer<ReaderKeys>(this), number](bool claimed) {
        if (self)
            self->Decide(number, claimed);
    });
}

// Answers may come in any order. With keys 5, 6 and 7 held, an answer for 6 is only noted; one for
// 5 then releases both, and FirstNumber becomes 7 while that key waits on.
void ReaderKeys::Decide(std::uint64_t number, bool claimed) {
    // The first test also keeps the unsigned subtraction from wrapping for a key already released.
    if (number < FirstNumber || number - FirstNumber >= Keys.size())
        return;
    Keys[number - FirstNumber].claimed = claimed;
    // Keys reach the program in the order typed: a key waits for the answers before it.
    while (!Keys.empty() && Keys.front().claimed) {
        Held held = std::move(Keys.front());
        Keys.pop_front();
        ++FirstNumber;
        // postEvent takes ownership, hence the release. A claimed key, or one whose target has
        // been destroyed meanwhile, is deleted with held.
        if (!*held.claimed && held.target)
            QCoreApplication::postEvent(held.target, held.key.release());
    }
}

#ifdef QUELVANE_READER_KEYS
namespace {

// A key as AT-SPI's device event controller takes it.
struct DeviceEvent {
    quint32 type = 0; // pressed 0, released 1
    qint32 id = 0;    // the key symbol
    qint32 hardwareCode = 0;
    qint32 modifiers = 0;
    qint32 timestamp = 0;
    QString text;
    bool isText = false;
};

// The order and types of the fields make the D-Bus signature (uiiiisb), so they must not be
// rearranged.
QDBusArgument& operator<<(QDBusArgument& argument, const DeviceEvent& event) {
    argument.beginStructure();
    argument << event.type << event.id << event.hardwareCode << event.modifiers << event.timestamp
             << event.text << event.isText;
    argument.endStructure();
    return argument;
}

// Registering the type with Qt needs both directions, although this code only sends it.
const QDBusArgument& operator>>(const QDBusArgument& argument, DeviceEvent& event) {
    argument.beginStructure();
    argument >> event.type >> event.id >> event.hardwareCode >> event.modifiers >>
        event.timestamp >> event.text >> event.isText;
    argument.endStructure();
    return argument;
}

// AT-SPI's modifier bits.
constexpr int ShiftBit = 0, LockBit = 1, ControlBit = 2, AltBit = 3, MetaBit = 4;
// Qt's keyboard modifiers have no flag for Caps Lock, so it is read from the native state.
constexpr quint32 X11LockMask = 1U << 1;

// The names readers know the keys that type no character by, on the main keys and on
// the keypad, as the toolkit gives them.
struct KeyName {
    Qt::Key key;
    const char* name;
    const char* onKeypad;
};
constexpr std::array KeyNames{
    KeyName{Qt::Key_Tab, "Tab", "Tab"},
    KeyName{Qt::Key_Backtab, "Backtab", "Backtab"},
    KeyName{Qt::Key_Control, "Control_L", "Control_L"},
    KeyName{Qt::Key_Left, "Left", "KP_Left"},
    KeyName{Qt::Key_Right, "Right", "KP_Right"},
    KeyName{Qt::Key_Up, "Up", "KP_Up"},
    KeyName{Qt::Key_Down, "Down", "KP_Down"},
    KeyName{Qt::Key_Return, "Return", "Return"},
    KeyName{Qt::Key_Enter, "Return", "Return"},
    KeyName{Qt::Key_Backspace, "BackSpace", "BackSpace"},
    KeyName{Qt::Key_Delete, "Delete", "Delete"},
    KeyName{Qt::Key_PageUp, "Page_Up", "KP_Page_Up"},
    KeyName{Qt::Key_PageDown, "Page_Down", "KP_Page_Down"},
    KeyName{Qt::Key_Home, "Home", "KP_Home"},
    KeyName{Qt::Key_End, "End", "KP_End"},
    KeyName{Qt::Key_Escape, "Escape", "Escape"},
    KeyName{Qt::Key_Space, "space", "space"},
    KeyName{Qt::Key_CapsLock, "Caps_Lock", "Caps_Lock"},
    KeyName{Qt::Key_NumLock, "Num_Lock", "Num_Lock"},
    KeyName{Qt::Key_Insert, "Insert", "Insert"},
};

// The table comes before the typed text: Space gives "space", not a blank, and the keypad's Left
// gives "KP_Left". A key with neither name nor text gives an empty string.
QString TextOf(const QKeyEvent& key) {
    const bool keypad = key.modifiers() & Qt::KeypadModifier;
    if (keypad && key.key() == Qt::Key_Clear)
        return QStringLiteral("KP_Begin"); // the keypad's 5
    for (const KeyName& named : KeyNames)
        if (named.key == key.key())
            return QString::fromLatin1(keypad ? named.onKeypad : named.name);
    return key.text();
}

DeviceEvent DeviceEventOf(const QKeyEvent& key) {
    DeviceEvent event;
    event.type = key.type() == QEvent::KeyPress ? 0 : 1;
    event.id = static_cast<qint32>(key.nativeVirtualKey());
    event.hardwareCode = static_cast<qint32>(key.nativeScanCode());
    event.timestamp = static_cast<qint32>(QDateTime::currentMSecsSinceEpoch());
    event.text = TextOf(key);
    event.isText = !event.text.isEmpty();
    const Qt::KeyboardModifiers held = key.modifiers();
    // A modifier key does not count as held during its own event: Shift alone sends 0, while
    // Ctrl+Shift+A sends 1 + 4 = 5.
    const auto add = [&](Qt::KeyboardModifier modifier, Qt::Key itself, int bit) {
        if ((held & modifier) && key.key() != itself)
            event.modifiers |= 1 << bit;
    };
    add(Qt::ShiftModifier, Qt::Key_Shift, ShiftBit);
    add(Qt::ControlModifier, Qt::Key_Control, ControlBit);
    add(Qt::AltModifier, Qt::Key_Alt, AltBit);
    add(Qt::MetaModifier, Qt::Key_Meta, MetaBit);
    if (key.nativeModifiers() & X11LockMask)
        event.modifiers |= 1 << LockBit;
    return event;
}

// The accessibility bus, where the reader listens, given to found once it is known: its
// address from the environment, or asked of the session bus's a11y service while the
// window opens, so that the start waits for no bus.
void FindReaderBus(QObject* context, std::function<void(QDBusConnection)> found) {
    // Copies found, since the lambda may run after this function has returned. If the connection
    // fails, found is not called and keys stay with the toolkit.
    const auto connect = [found](const QString& address) {
        QDBusConnection bus =
            QDBusConnection::connectToBus(address, QStringLiteral("quelvane-keys"));
        if (bus.isConnected())
            found(bus);
    };
    const QString address = qEnvironmentVariable("AT_SPI_BUS_ADDRESS");
    if (!address.isEmpty()) {
        connect(address);
        return;
    }
    // With context as parent and receiver, neither the watcher nor its callback outlives it.
    auto* watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"))),
        context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [connect](QDBusPendingCallWatcher* done) {
                         const QDBusPendingReply<QString> reply = *done;
                         if (!reply.isError())
                             connect(reply.value());
                         done->deleteLater();
                     });
}

// The toolkit's own wait for an answer: a reader that is slower leaves the key to the
// program.
constexpr int AnswerLimitMs = 100;

ReaderKeys::Ask AskOn(QDBusConnection bus) {
    // Must come before the first call is sent, or Qt could not marshal the structure.
    qDBusRegisterMetaType<DeviceEvent>();
    return [bus](const QKeyEvent& key, const ReaderKeys::Answer& answer) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"),
            QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
            QStringLiteral("org.a11y.atspi.DeviceEventController"),
            QStringLiteral("NotifyListenersSync"));
        call << QVariant::fromValue(DeviceEventOf(key));
        // Each call has its own limit, counted from its own key. Earlier keys were asked earlier,
        // so their waits overlap with this one rather than adding up.
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, AnswerLimitMs));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [answer](QDBusPendingCallWatcher* done) {
                             const QDBusPendingReply<bool> reply = *done;
                             // A timeout or a bus failure arrives as an error reply and counts as
                             // unclaimed, so the key still gets an answer and cannot block those
                             // behind it.
                             answer(!reply.isError() && reply.value());
                             done->deleteLater();
                         });
    };
}

} // namespace
#endif

ReaderApplication::ReaderApplication(int& argc, char** argv) : QApplication(argc, argv) {
#ifdef QUELVANE_READER_KEYS
    // Keys typed before the bus is found are not held.
    FindReaderBus(this, [this](QDBusConnection bus) {
        Keys = std::make_unique<ReaderKeys>(AskOn(std::move(bus)));
    });
#endif
}

ReaderApplication::~ReaderApplication() = default;

bool ReaderApplication::notify(QObject* receiver, QEvent* event) {
    // Before the toolkit's own filters, which would hand the key to the reader again.
    if (Keys && event->spontaneous() &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        QAccessible::isActive()) {
        // The type test above makes the cast valid. Returning true reports the event as handled,
        // since the reader's decision is not yet known.
        Keys->Take(receiver, *static_cast<QKeyEvent*>(event));
        return true;
    }
    return QApplication::notify(receiver, event);
}

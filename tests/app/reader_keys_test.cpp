// The keys typed reach the program as the screen reader leaves them: each reader's answer
// decides its own key, however late it comes, and the program gets the keys in the order
// typed.
#include "ReaderKeys.h"

#include <QKeyEvent>
#include <QTest>

#include <map>
#include <vector>

namespace {

// What the program got: each key pressed, in order.
class Program : public QObject {
public:
    std::vector<int> keys;

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::event(event);
        keys.push_back(static_cast<QKeyEvent*>(event)->key());
        return true;
    }
};

QKeyEvent Press(int key) {
    return {QEvent::KeyPress, key, Qt::NoModifier};
}

} // namespace

// Which key the reader answers for, and whether it claims it.
struct ReaderAnswer {
    int key;
    bool claimed;
};
Q_DECLARE_METATYPE(std::vector<ReaderAnswer>)
Q_DECLARE_METATYPE(std::vector<int>)

class ReaderKeysTest : public QObject {
    Q_OBJECT

private slots:
    void givesTheProgramTheKeysTheReaderLeavesInTheOrderTyped_data() {
        QTest::addColumn<std::vector<ReaderAnswer>>("answers");
        QTest::addColumn<std::vector<int>>("program");
        QTest::newRow("answers in order, the reader's own key claimed")
            << std::vector<ReaderAnswer>{{Qt::Key_Insert, true},
                                         {Qt::Key_Slash, true},
                                         {Qt::Key_Return, false}}
            << std::vector<int>{Qt::Key_Return};
        // The toolkit's own hand-off gave every held key at once when one answer was
        // late, then paired the late claim of Insert with the Enter after it.
        QTest::newRow("a late claim decides its own key, not the next one")
            << std::vector<ReaderAnswer>{{Qt::Key_Slash, false},
                                         {Qt::Key_Return, false},
                                         {Qt::Key_Insert, true}}
            << std::vector<int>{Qt::Key_Slash, Qt::Key_Return};
        QTest::newRow("a key answered first waits for the keys typed before it")
            << std::vector<ReaderAnswer>{{Qt::Key_Return, false},
                                         {Qt::Key_Slash, false},
                                         {Qt::Key_Insert, false}}
            << std::vector<int>{Qt::Key_Insert, Qt::Key_Slash, Qt::Key_Return};
    }

    void givesTheProgramTheKeysTheReaderLeavesInTheOrderTyped() {
        QFETCH(std::vector<ReaderAnswer>, answers);
        QFETCH(std::vector<int>, program);
        std::map<int, ReaderKeys::Answer> pending;
        ReaderKeys keys([&](const QKeyEvent& key, ReaderKeys::Answer answer) {
            pending[key.key()] = std::move(answer);
        });
        Program target;
        for (const int key : {Qt::Key_Insert, Qt::Key_Slash, Qt::Key_Return}) {
            const QKeyEvent typed = Press(key);
            keys.Take(&target, typed);
        }
        QCOMPARE(pending.size(), std::size_t{3}); // the reader heard of each key at once
        for (const ReaderAnswer& answer : answers)
            pending.at(answer.key)(answer.claimed);
        QCoreApplication::sendPostedEvents(&target);
        QCOMPARE(target.keys, program);
    }

    void holdsTheKeysAfterOneTheReaderHasNotAnswered() {
        std::map<int, ReaderKeys::Answer> pending;
        ReaderKeys keys([&](const QKeyEvent& key, ReaderKeys::Answer answer) {
            pending[key.key()] = std::move(answer);
        });
        Program target;
        for (const int key : {Qt::Key_Insert, Qt::Key_Return}) {
            const QKeyEvent typed = Press(key);
            keys.Take(&target, typed);
        }
        pending.at(Qt::Key_Return)(false);
        QCoreApplication::sendPostedEvents(&target);
        QVERIFY(target.keys.empty());
        pending.at(Qt::Key_Insert)(false);
        QCoreApplication::sendPostedEvents(&target);
        QCOMPARE(target.keys, (std::vector<int>{Qt::Key_Insert, Qt::Key_Return}));
    }

    void forgetsTheKeysOfAProgramPartThatIsGone() {
        ReaderKeys::Answer later;
        ReaderKeys keys([&](const QKeyEvent&, ReaderKeys::Answer answer) { later = answer; });
        {
            Program gone;
            const QKeyEvent typed = Press(Qt::Key_Return);
            keys.Take(&gone, typed);
        }
        later(false); // no crash, nothing posted to what is gone
        QCoreApplication::sendPostedEvents();
    }
};

QTEST_MAIN(ReaderKeysTest)
#include "reader_keys_test.moc"

#pragma once

#include <QApplication>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;

// Each key typed goes to the screen reader first, which may claim it as one of its own
// commands; the program gets every key the reader leaves, in the order typed. The
// toolkit does this too, but pairs the reader's answers with its keys by their order and,
// when one answer is late, hands over every key it holds: the answers still on their way
// then decide later keys, and under load Orca's claim of its own Insert swallowed the
// Enter typed after it. Here each answer decides its own key.
class ReaderKeys : public QObject {
public:
    // Tells the reader of one key and calls back once: with true where it claims the
    // key, false where it leaves it or does not answer in time.
    using Answer = std::function<void(bool claimed)>;
    using Ask = std::function<void(const QKeyEvent& key, Answer answer)>;

    explicit ReaderKeys(Ask ask, QObject* parent = nullptr);
    ~ReaderKeys() override;

    // Holds a key meant for target until the reader has answered for it and for every
    // key before it.
    void Take(QObject* target, const QKeyEvent& key);

private:
    struct Held {
        QPointer<QObject> target;
        std::unique_ptr<QKeyEvent> key;
        std::optional<bool> claimed;
    };
    Ask AskReader;
    std::deque<Held> Keys;
    std::uint64_t FirstNumber = 0; // the number of Keys.front(), counted from the first key

    void Decide(std::uint64_t number, bool claimed);
};

// The program's application object: on Linux, with a screen reader about, it hands the
// keys typed to the reader through ReaderKeys, before the toolkit would.
class ReaderApplication : public QApplication {
public:
    ReaderApplication(int& argc, char** argv);
    ~ReaderApplication() override;
    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::unique_ptr<ReaderKeys> Keys;
};

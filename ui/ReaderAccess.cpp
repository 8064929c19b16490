#include "ReaderAccess.h"

#include "UQuest.h"
#include "UResul.h"

#include <QAccessibleWidget>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QWidget>

#include <algorithm>

namespace {

// A top-level QWidget is exposed as a plain client area; this one is the program's window.
class WindowAccess : public QAccessibleWidget {
public:
    explicit WindowAccess(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
};

// The status bar's panels type their texts a character at a time; a reader gets the
// bar's name, the whole line, and no panel that changes every 100 ms.
class StatusBarAccess : public QAccessibleWidget {
public:
    explicit StatusBarAccess(QWidget* bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {}
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// A text box whose lines, for a reader, are the ones it was given: the
// interface's own boundaries split at line feeds, where the toolkit's split where the
// box wraps, so that a reader on a line hears all of it.
class ParagraphTextAccess : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ParagraphTextAccess(QPlainTextEdit* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = box()->isReadOnly();
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }
    [[nodiscard]] QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? box()->toPlainText() : QAccessibleWidget::text(kind);
    }
    // No children: the viewport and the scroll bars are the box's own parts.
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        const QTextCursor cursor = box()->textCursor();
        const bool any = selectionIndex == 0 && cursor.hasSelection();
        *startOffset = any ? cursor.selectionStart() : 0;
        *endOffset = any ? cursor.selectionEnd() : 0;
    }
    [[nodiscard]] int selectionCount() const override {
        return box()->textCursor().hasSelection() ? 1 : 0;
    }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override {
        QTextCursor cursor = box()->textCursor();
        cursor.clearSelection();
        box()->setTextCursor(cursor);
    }
    void setSelection(int, int startOffset, int endOffset) override {
        QTextCursor cursor = cursorAt(startOffset);
        cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
        box()->setTextCursor(cursor);
    }
    [[nodiscard]] int cursorPosition() const override { return box()->textCursor().position(); }
    void setCursorPosition(int position) override { box()->setTextCursor(cursorAt(position)); }
    [[nodiscard]] QString text(int startOffset, int endOffset) const override {
        return box()->toPlainText().mid(startOffset, endOffset - startOffset);
    }
    [[nodiscard]] int characterCount() const override {
        return static_cast<int>(box()->toPlainText().size());
    }
    [[nodiscard]] QRect characterRect(int offset) const override {
        const QRect rect = box()->cursorRect(cursorAt(offset));
        return QRect(box()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
    }
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override {
        return box()->cursorForPosition(box()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int startIndex, int) override {
        box()->setTextCursor(cursorAt(startIndex));
        box()->ensureCursorVisible();
    }
    [[nodiscard]] QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

private:
    [[nodiscard]] QPlainTextEdit* box() const { return static_cast<QPlainTextEdit*>(widget()); }
    [[nodiscard]] QTextCursor cursorAt(int offset) const {
        QTextCursor cursor(box()->document());
        cursor.setPosition(std::clamp(offset, 0, characterCount()));
        return cursor;
    }
};

QAccessibleInterface* ReaderAccessFactory(const QString& className, QObject* object) {
    // By the class's own name, so that a rename cannot quietly change what readers get.
    if (className == QLatin1String(TForm1::staticMetaObject.className()))
        return new WindowAccess(static_cast<QWidget*>(object));
    if (className == QLatin1String("QStatusBar"))
        return new StatusBarAccess(static_cast<QWidget*>(object));
    // A result box is a text box of the result window. The toolkit asks while the box is
    // still being made, when its class is no more than QPlainTextEdit but its parent is set.
    if (className == QLatin1String("QPlainTextEdit") && qobject_cast<TForm2*>(object->parent()))
        return new ParagraphTextAccess(static_cast<QPlainTextEdit*>(object));
    return nullptr;
}

} // namespace

void InstallReaderAccess() {
    static const bool installed = [] {
        QAccessible::installFactory(ReaderAccessFactory);
        return true;
    }();
    (void)installed;
}

void KeepControlsShownToReaders(QWidget& window) {
    const QList<QWidget*> controls = window.findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (control->isWindow() || !control->isVisibleTo(&window))
            continue;
        QAccessibleEvent shown(control, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

#pragma once

#include <QString>

#include <array>
#include <utility>
#include <vector>

class PageStyle;
class QMessageBox;
class QWidget;

// What the page shows of the windows, as plain data: the markup templates lay it out,
// PageStyle holds where each part stands.

// A line of a paragraph, or a panel of the status bar.
struct PageLine {
    QString id;
    QString text;
};

struct PageButton {
    QString id;
    QString text;
    QString glyph; // "yes", "cancel" or none
};

// One part of a window's flow, in creation order, which the keyboard follows.
struct PageControl {
    enum class Kind { Paragraph, Buttons, Statement, Memo, StatusBar };
    PageControl(Kind what, QString name, QString words = {})
        : kind(what), id(std::move(name)), text(std::move(words)) {}
    Kind kind;
    QString id;
    QString text;            // a statement's caption, a box's name, the status bar's credit line
    bool firstFocus = false; // the control that has the focus when the window first opens
    QString describedBy;     // the first focus's description: the window's instructions
    std::vector<PageLine> lines;
    std::vector<PageButton> buttons;
};

struct PageWindow {
    QString element; // main, or dialog (with a close box)
    QString id;
    QString title;
    std::array<QString, 3> icons; // at one, two and three times the density
    QString describedBy;          // a dialog's texts and its first box's lines
    std::vector<PageControl> controls;
};

struct PageMotto {
    QString id;
    QString title;
    QString text;
    std::vector<QString> buttons;
};

// Element ids are the widgets' object names; a name another window already took gets its
// window's name in front.
class PageIds {
public:
    [[nodiscard]] QString Of(const QWidget& widget, const QWidget& window);

private:
    std::vector<QString> Taken;
};

// Walks one window's widgets; where each stands goes into style.
[[nodiscard]] PageWindow WalkWindow(const QWidget& window, const QString& element, PageStyle& style,
                                    PageIds& ids);
[[nodiscard]] PageMotto WalkMotto(const QMessageBox& box);

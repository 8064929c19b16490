#pragma once

#include "PageLayout.h"

#include <QString>
#include <QStringList>

#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

class QMessageBox;
class QWidget;

// What the page shows of the windows, as plain data: what each part is, says and looks
// like, and where it stands in its window; the walk that takes it from the real windows
// (WalkWindow, WalkMotto), the ids it gives their parts (PageIds), and what it refuses
// (PageError). make_page walks the windows, and the layout, the style and the markup are
// made from the data (PageLayout, PageStyle, PageMarkup); page_data_test tests the walk.

// A line of a paragraph, or a panel of the status bar.
struct PageLine {
    QString id;
    QString text;
    QString colour;     // the design's text colour, or empty for the platform's
    QString background; // likewise
    int fixedWidth = 0; // a panel's width in pixels, where the design fixes it
    QString shows = {}; // what a panel shows: its phase's label, or the text typed
};

struct PageButton {
    QString id;
    QString text;
    QString glyph;  // the kind of its built-in glyph, or none
    QString action; // what the page's script does on a click: its role
    int width;      // in pixels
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
    int statement = 0;       // a statement's number in the catalogue
    QString linesId;         // the element that holds a box's lines
    int tick = 0;            // the status bar's typing interval, in milliseconds
    QString colour;          // a box's design colours, or empty
    QString background;
    int height = 0; // a box's height, in pixels
    LayoutBox box;  // where it stands in its window
    std::vector<PageLine> lines;
    std::vector<PageButton> buttons;
};

struct PageWindow {
    QString element; // main, or dialog (with a close box)
    QString role;    // what the page's script and style know it by
    QString id;
    QString captionId;
    QString title;
    std::array<QString, 3> icons; // at one, two and three times the density
    QStringList fonts;            // the design face and its stand-ins, best first
    int fontPixels;               // the size of its text, which the design's lengths scale with
    int width;                    // in pixels
    std::vector<PageControl> controls;
};

struct PageMotto {
    QString role;
    QString id;
    QString captionId;
    QString textId;
    QString title;
    QString text;
    std::vector<PageLine> buttons;
};

// Element ids are the widgets' object names; a widget of another window whose name the
// main window also uses gets its window's name in front, whatever order the windows are
// walked in. The ids of what has no widget of its own, each made here.
class PageIds {
public:
    explicit PageIds(const QWidget& main);
    [[nodiscard]] QString Of(const QWidget& widget, const QWidget& window);
    [[nodiscard]] static QString Caption(const QString& window);
    [[nodiscard]] static QString Paragraph(const QString& window, int n);
    [[nodiscard]] static QString ButtonRow(const QString& window);
    [[nodiscard]] static QString Lines(const QString& box);
    [[nodiscard]] static QString MottoText(const QString& box);
    [[nodiscard]] static QString MottoButton(const QString& box, const QString& text);

private:
    const QWidget& Main;
    QStringList MainNames;
    QStringList Taken;
};

// Walks one window's widgets, which the page must be able to show, in the keyboard's
// order; role is what the page's script and style know it by.
[[nodiscard]] PageWindow WalkWindow(const QWidget& window, const QString& element,
                                    const QString& role, PageIds& ids);
[[nodiscard]] PageMotto WalkMotto(const QMessageBox& box, const QString& role);

// What the page cannot show of the windows, or cannot be made from: make_page stops the
// build with it.
class PageError : public std::runtime_error {
public:
    explicit PageError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

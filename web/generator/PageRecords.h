#pragma once

#include "PageLayout.h"

#include <QString>
#include <QStringList>

#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

// What the page shows of the windows, as plain data: what each part is, says and looks
// like, and where it stands in its window. The walk (PageWalk) takes it from the real
// windows; the layout, the style and the markup are made from it (PageLayout, PageStyle,
// PageMarkup), and what none of them can make stops the build (PageError).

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
    PageControl(Kind what, QString element) : kind(what), id(std::move(element)) {}
    Kind kind;
    QString id;
    QString caption;         // a statement's caption
    QString name;            // a box's name, as a reader says it
    QString creditLine;      // the status bar's whole credit line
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

// A button of the motto box, which carries the motto.
struct PageMottoButton {
    QString id;
    QString text;
};

struct PageMotto {
    QString role;
    QString id;
    QString captionId;
    QString textId;
    QString title;
    QString text;
    std::vector<PageMottoButton> buttons;
};

// What the page cannot show of the windows, or cannot be made from: make_page stops the
// build with it.
class PageError : public std::runtime_error {
public:
    explicit PageError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

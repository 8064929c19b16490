#pragma once

#include "PageLayout.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// What the page shows of the windows, as plain data: what each part is, says and looks
// like, and where it stands in its window. The walk (PageWalk, and each kind of control's
// own in controls/) takes it from the real windows; the layout, the style and the markup
// are made from it (PageLayout, PageStyle, PageMarkup), and what none of them can make
// stops the build (PageError).

class ControlStyle;
class TemplateValues;

// One part of a window's flow, in creation order, which the keyboard follows. Each kind
// of control (controls/) adds what it holds, gives the values that its partial,
// control-<kind>, is rendered with, and writes its own style.
class PageControl {
public:
    explicit PageControl(QString element, LayoutBox where) : id(std::move(element)), box(where) {}
    PageControl(const PageControl&) = delete;
    PageControl& operator=(const PageControl&) = delete;
    virtual ~PageControl() = default;

    QString id;
    LayoutBox box;           // where it stands in its window
    bool firstFocus = false; // the control that has the focus when the window first opens

    // Its partial's name after "control-".
    [[nodiscard]] virtual std::string Kind() const = 0;
    // The id of what describes it, or none.
    [[nodiscard]] virtual QString Description() const { return {}; }
    // Whether it is some of the window's own text, which a reader says with the window.
    [[nodiscard]] virtual bool IsWindowText() const { return false; }
    // What the style sheet selects it by.
    [[nodiscard]] virtual QString Selector() const { return QLatin1Char('#') + id; }
    // The values of its partial, beside its id and focus, which every control gives.
    virtual void Give(TemplateValues& values) const = 0;
    virtual void Style(ControlStyle& style) const = 0;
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
    std::vector<std::unique_ptr<const PageControl>> controls;
    // What describes the control that the window opens on, as it opens: the window's
    // text, its paragraphs and that control's own description, in order.
    QString opening;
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

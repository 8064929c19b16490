#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class QLabel;
class QScrollArea;
class QStyle;
class QWidget;

// A window of fixed design on a screen that cannot hold it whole (a phone, either way up,
// or a small browser window): the same widgets, rearranged from the design's own order.
// The labels that open the window stay on top; the rest of its texts, boxes and text
// boxes follow in one column, in reading order (column by column, top to bottom), that
// scrolls under a finger; its push buttons share a row below, above `foot`. Text is at a
// size a phone reads and every row is a finger tall. Where the design fits again, every
// widget goes back to its design place, font, order and keyboard order.
class CompactArrangement {
public:
    // Call once the window's widgets are all made, at their design places.
    CompactArrangement(QWidget& window, QWidget* foot);
    ~CompactArrangement();
    CompactArrangement(const CompactArrangement&) = delete;
    CompactArrangement& operator=(const CompactArrangement&) = delete;

    // Fills `available` with the window in the compact arrangement if the design does not
    // fit there, frame included; otherwise the design, centred on `available`.
    void Fit(QRect available);
    // While compact, the window put back in its place and its contents flowed anew, for
    // texts of other lengths or a platform that resized it.
    void Refit();

    [[nodiscard]] bool IsCompact() const { return List != nullptr; }

private:
    struct Design {
        QWidget* widget;
        QRect geometry;
        QFont font;
        bool fontSet;
    };
    struct Paragraph {
        QLabel* lead; // shows the whole paragraph
        QString designText;
        QList<QLabel*> lines;
    };
    void Enter();
    void Leave();
    void Flow();

    QWidget& Window;
    QWidget* Foot;
    QSize DesignSize;
    QFont WindowFont;
    QList<Design> Designs;         // every child widget, the foot too, in creation order
    QList<QWidget*> Heading;       // the labels that open the window
    QList<QWidget*> Items;         // what scrolls, in reading order
    QList<QWidget*> Buttons;       // left to right
    QList<QWidget*> KeyboardOrder; // the design's, to put back
    QList<Paragraph> Paragraphs;
    std::unique_ptr<QStyle> WrappingStyle;
    QScrollArea* List = nullptr;
    QRect Available;
};

// Whether `available` holds a window of `client` size with its frame.
[[nodiscard]] bool HoldsDesign(QRect available, QSize client);

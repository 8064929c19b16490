/*
 * Rearranges a window for a screen too small for its design, and puts it back when there is room
 * again. The constructor records the design: places, fonts, texts and keyboard order. Fit compares
 * the available area with it and switches through Enter or Leave. While compact, Refit sizes the
 * window to that area and Flow stacks the heading, a scrolling column, a row of buttons and the
 * foot. Enter moves widgets into the column, so Leave must take them out before it deletes the
 * column.
 */
#include "CompactArrangement.h"

#include "WindowPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// A finger's target, and text a phone reads without zooming, in CSS pixels.
constexpr int FingerHeight = 44;
constexpr int ReadablePixels = 16;
constexpr int Margin = 8;
constexpr int Gap = 4;
constexpr int RowPadding = 6;
constexpr int WidestButton = 240;
// At most this far below the line above, a label continues its paragraph.
constexpr int ParagraphLineGap = 4;

// Check boxes whose caption wraps within the box, and that tick wherever the row is
// touched, not only on the caption's first line.
class WrappingCheckStyle : public QProxyStyle {
public:
    // A proxy style takes ownership of its base, so it gets a new instance of the application's
    // style rather than the shared one.
    WrappingCheckStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != CE_CheckBoxLabel || button == nullptr) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The text is drawn here because the wrap flag has to reach drawItemText; the indicator
        // still comes from the base style.
        drawItemText(painter, button->rect,
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                     button->palette, (button->state & State_Enabled) != 0, button->text,
                     QPalette::WindowText);
    }

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        if (element == SE_CheckBoxClickRect)
            return option->rect;
        if (element == SE_CheckBoxFocusRect)
            return QProxyStyle::subElementRect(SE_CheckBoxContents, option, widget);
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

// A font sized in points has no pixel size (-1): it too gets the readable one.
QFont Readable(QFont font) {
    // For example, -1 and 13 both become 16, while 20 stays 20.
    font.setPixelSize(std::max(font.pixelSize(), ReadablePixels));
    return font;
}

// The rectangle is as good as endless downwards, so long text is measured whole; a width of at
// least 1 keeps it valid in a very narrow window.
int WrappedHeight(const QFont& font, int width, const QString& text) {
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, std::max(1, width), INT_MAX), Qt::TextWordWrap, text)
        .height();
}

int RowHeight(QWidget* item, int width) {
    if (auto* label = qobject_cast<QLabel*>(item))
        return label->heightForWidth(width);
    if (auto* box = qobject_cast<QCheckBox*>(item)) {
        const QStyle* style = box->style();
        // The caption wraps beside the indicator, so that and the spacing come off the width
        // before measuring.
        const int textWidth = width - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) -
                              style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
        // A caption 20 pixels high needs 20 + 12 = 32 and gets 44; one of 60 gets 72.
        return std::max(FingerHeight,
                        WrappedHeight(box->font(), textWidth, box->text()) + 2 * RowPadding);
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(item)) {
        // Its own scroll bars are off: it grows to its text, a line to spare.
        const int margin = static_cast<int>(memo->document()->documentMargin());
        const int frame = memo->frameWidth();
        const int text =
            WrappedHeight(memo->font(), width - 2 * (frame + margin), memo->toPlainText());
        // With 100 pixels of text, a line of 20, a frame of 1 and a margin of 4, the height is 100
        // + 20 + 10 = 130.
        return text + QFontMetrics(memo->font()).lineSpacing() + 2 * (frame + margin);
    }
    return std::max(FingerHeight, item->sizeHint().height());
}

// Left edge first, then top, so columns are read one after another: (8, 50) comes before (292,
// 31).
bool ReadsBefore(const QRect& a, const QRect& b) {
    return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y());
}

} // namespace

bool HoldsDesign(QRect available, QSize client) {
    const QSize outer = OuterSize(client);
    return available.width() >= outer.width() && available.height() >= outer.height();
}

// Must run while the window still has its design size, places and fonts, since what is recorded
// here is what Leave restores.
CompactArrangement::CompactArrangement(QWidget& window, QWidget* foot)
    : Window(window), Foot(foot), DesignSize(window.size()), WindowFont(window.font()) {
    QList<Design> readingOrder;
    for (QWidget* widget : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The last field tells a font set on the widget itself from one inherited from the window;
        // the two are treated differently when fonts change.
        Designs.append(
            {widget, widget->geometry(), widget->font(), widget->testAttribute(Qt::WA_SetFont)});
        if (widget == foot)
            continue;
        if (qobject_cast<QPushButton*>(widget) != nullptr)
            Buttons.append(widget);
        else
            readingOrder.append(Designs.back());
    }
    std::stable_sort(
        readingOrder.begin(), readingOrder.end(),
        [](const Design& a, const Design& b) { return ReadsBefore(a.geometry, b.geometry); });
    for (const Design& design : std::as_const(readingOrder)) {
        // Labels count as heading until the first other widget; later ones scroll with the items.
        // Label, label, check box, label gives a heading of two and a column of two.
        if (Items.isEmpty() && qobject_cast<QLabel*>(design.widget) != nullptr)
            Heading.append(design.widget);
        else
            Items.append(design.widget);
    }
    // Labels that the design stacks line under line are one paragraph, broken to the
    // design's width; on a small screen it wraps as one.
    for (const QList<QWidget*>* run : {&Heading, &Items})
        for (qsizetype i = 1; i < run->size(); ++i) {
            auto* above = qobject_cast<QLabel*>(run->at(i - 1));
            auto* label = qobject_cast<QLabel*>(run->at(i));
            // bottom() is the last row inside the label: one at 0 with height 13 ends at 12, so a
            // label at 13 lies 1 below and joins, while one at 17 lies 5 below and does not.
            if (above == nullptr || label == nullptr || label->x() != above->x() ||
                label->y() - above->geometry().bottom() > ParagraphLineGap)
                continue;
            // A third line finds the second in the latest paragraph and joins it; otherwise a new
            // paragraph starts, keeping its first line's text for Leave.
            if (Paragraphs.isEmpty() || !Paragraphs.back().lines.contains(above))
                Paragraphs.append({above, above->text(), {above}});
            Paragraphs.back().lines.append(label);
        }
    std::stable_sort(Buttons.begin(), Buttons.end(),
                     [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    // The focus chain is a ring that comes back to the window. It is recorded now because Enter
    // changes the tab order.
    for (QWidget* next = window.nextInFocusChain(); next != &window;
         next = next->nextInFocusChain())
        if (window.isAncestorOf(next))
            KeyboardOrder.append(next);
}

CompactArrangement::~CompactArrangement() = default;

// The area is stored first, as Refit reads it. A window that already has its design arrangement
// and still fits is left where it is.
void CompactArrangement::Fit(QRect available) {
    Available = available;
    if (HoldsDesign(available, DesignSize)) {
        if (IsCompact()) {
            Leave();
            Window.move(DesktopCentre(available, OuterSize(DesignSize)));
        }
        return;
    }
    if (!IsCompact())
        Enter();
    Refit();
}

void CompactArrangement::Refit() {
    if (!IsCompact())
        return;
    // The platform's window, made now if need be, knows its frame. Placed again each
    // time: the browser's platform puts a dialog back to its own size as it shows it.
    Window.winId();
    // setGeometry places the client area, so the frame's margins come off first to keep the frame
    // within the available area too. windowHandle() would be null without the winId() call.
    Window.setGeometry(Available.marginsRemoved(Window.windowHandle()->frameMargins()));
    Flow();
}

void CompactArrangement::Enter() {
    // Children without a font of their own inherit this one; those with one are raised singly
    // below, except the foot.
    Window.setFont(Readable(Window.font()));
    for (const Design& design : std::as_const(Designs))
        if (design.fontSet && design.widget != Foot)
            design.widget->setFont(Readable(design.font));

    List = new QScrollArea(&Window);
    List->setObjectName(QStringLiteral("CompactColumn"));
    List->setFrameShape(QFrame::NoFrame);
    List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List->viewport()->setBackgroundRole(QPalette::Window);
    // The scroll area takes ownership of the page, and the page of the items moved into it.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("CompactPage"));
    List->setWidget(page);

    // setStyle does not take ownership, so this object must outlive its use by the check boxes.
    WrappingStyle = std::make_unique<WrappingCheckStyle>();
    for (QWidget* item : std::as_const(Items)) {
        item->setParent(page);
        if (qobject_cast<QCheckBox*>(item) != nullptr)
            item->setStyle(WrappingStyle.get());
        // Changing the parent hides a widget, so it has to be shown again.
        item->show();
    }
    for (QWidget* widget : std::as_const(Heading) + Items)
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setWordWrap(true);
    // The first line takes the whole text and the others are hidden, which makes Flow skip them:
    // "Mark what" and "fits you" become "Mark what fits you". Without Leave restoring the first
    // text, another Enter would join the lines twice.
    for (const Paragraph& paragraph : std::as_const(Paragraphs)) {
        QStringList texts;
        for (QLabel* line : paragraph.lines) {
            texts.append(line->text());
            line->setVisible(line == paragraph.lead);
        }
        paragraph.lead->setText(texts.join(QLatin1Char(' ')));
    }

    // A swipe scrolls and never presses what it starts on; the column stops where the
    // finger lifts, without coasting or springing back.
    QWidget* surface = List->viewport();
    QScroller::grabGesture(surface, QScroller::LeftMouseButtonGesture);
    QScrollerProperties properties = QScroller::scroller(surface)->scrollerProperties();
    const QVariant off = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff);
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, off);
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, off);
    properties.setScrollMetric(QScrollerProperties::MinimumVelocity, 1e6);
    properties.setScrollMetric(QScrollerProperties::MaximumVelocity, 0);
    QScroller::scroller(surface)->setScrollerProperties(properties);

    // Tab goes through the column from top to bottom and then along the buttons, matching what the
    // compact window shows.
    QList<QWidget*> keyboard;
    for (QWidget* widget : std::as_const(Items) + Buttons)
        if (widget->focusPolicy() != Qt::NoFocus)
            keyboard.append(widget);
    for (qsizetype i = 1; i < keyboard.size(); ++i)
        QWidget::setTabOrder(keyboard[i - 1], keyboard[i]);
    List->show();
}

void CompactArrangement::Leave() {
    QScroller::ungrabGesture(List->viewport());
    for (const Design& design : std::as_const(Designs)) {
        QWidget* widget = design.widget;
        // The column's items come back to the window here; headings and buttons never left it.
        if (widget->parentWidget() != &Window) {
            widget->setParent(&Window);
            widget->show();
        }
        if (widget == Foot)
            continue;
        widget->setGeometry(design.geometry);
        // Restoring an inherited font would pin it to the widget, which would then stop following
        // the window's.
        if (design.fontSet)
            widget->setFont(design.font);
        // Back to the application's style, before the wrapping style is destroyed below.
        if (qobject_cast<QCheckBox*>(widget) != nullptr)
            widget->setStyle(nullptr);
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setWordWrap(false);
    }
    for (const Paragraph& paragraph : std::as_const(Paragraphs)) {
        paragraph.lead->setText(paragraph.designText);
        for (QLabel* line : paragraph.lines)
            line->show();
    }
    // Creation order is stacking order, and the order that walks through the children.
    for (const Design& design : std::as_const(Designs))
        design.widget->raise();
    for (qsizetype i = 1; i < KeyboardOrder.size(); ++i)
        QWidget::setTabOrder(KeyboardOrder[i - 1], KeyboardOrder[i]);
    // Safe to delete only now: the column would take any item still inside it along.
    delete List;
    List = nullptr;
    WrappingStyle.reset();
    Window.setFont(WindowFont);
    Window.resize(DesignSize);
}

void CompactArrangement::Flow() {
    const int width = Window.width();
    const int inner = width - 2 * Margin;
    int top = Margin;
    for (QWidget* label : std::as_const(Heading)) {
        // isHidden tells of an explicit hide, so this also works before the window itself is
        // shown. Hidden lines take neither height nor gap.
        if (label->isHidden())
            continue;
        const int height = RowHeight(label, inner);
        label->setGeometry(Margin, top, inner, height);
        top += height + Gap;
    }
    const int footHeight = Foot != nullptr ? Foot->height() : 0;
    // Measured up from the bottom: a window 640 high with a foot of 20 puts the bar at 640 - 20 -
    // 52 = 568. If the heading reaches below that, the column's height is held at 0.
    const int barTop = Window.height() - footHeight - (FingerHeight + 2 * Gap);
    List->setGeometry(0, top, width, std::max(0, barTop - top));

    // Laid out at the full width first; again beside the scroll bar if it then shows.
    const auto layOut = [this](int pageWidth) {
        int y = Gap;
        for (QWidget* item : std::as_const(Items)) {
            if (item->isHidden())
                continue;
            const int height = RowHeight(item, pageWidth - 2 * Margin);
            item->setGeometry(Margin, y, pageWidth - 2 * Margin, height);
            y += height + Gap;
        }
        List->widget()->resize(pageWidth, y);
        return y;
    };
    // Narrower rows may wrap onto more lines, so heights are worked out again: with a column 360
    // wide and a bar of 14, the page becomes 346 and its rows 330.
    if (layOut(List->width()) > List->height())
        layOut(List->width() - List->verticalScrollBar()->sizeHint().width());

    const auto count = static_cast<int>(Buttons.size());
    // Two buttons in a window 360 wide share 344 - 4 = 340, so each gets 170; at 800 they stop at
    // 240. The test for zero avoids dividing by it.
    const int buttonWidth =
        count == 0 ? 0 : std::min(WidestButton, (inner - (count - 1) * Gap) / count);
    // Centres the row: (360 - 340 - 4) / 2 = 8 in the narrow case, (800 - 480 - 4) / 2 = 158 in
    // the wide one.
    int left = (width - count * buttonWidth - (count - 1) * Gap) / 2;
    for (QWidget* button : std::as_const(Buttons)) {
        button->setGeometry(left, barTop + Gap, buttonWidth, FingerHeight);
        left += buttonWidth + Gap;
    }
}

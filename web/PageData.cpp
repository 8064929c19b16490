#include "PageData.h"

#include "PageFail.h"
#include "PagePictures.h"
#include "PageStyle.h"
#include "UQuest.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

namespace {

// A length of the design in ems of its window's text, so that it grows with the text.
QString Em(int pixels, const QWidget& window) {
    return QStringLiteral("%1em").arg(
        QString::number(double(pixels) / window.font().pixelSize(), 'f', 2));
}

// A colour the design sets on a widget, as CSS; empty where the widget keeps the
// platform's, which the browser's own system colours stand for.
QString DesignColour(const QWidget& widget, QPalette::ColorRole role) {
    if (!widget.palette().isBrushSet(QPalette::Active, role))
        return {};
    return widget.palette().color(role).name();
}

// The design face and its stand-ins, best first, then the browser's generic face.
QString FontFamilies(const QFont& font) {
    QStringList families;
    for (const QString& family : font.families())
        families << family << QFont::substitutes(family);
    families.removeDuplicates();
    QStringList css;
    for (const QString& family : std::as_const(families))
        css << QStringLiteral("\"%1\"").arg(family);
    css << QStringLiteral("sans-serif");
    return css.join(QLatin1Char(','));
}

class WindowWalk {
public:
    WindowWalk(const QWidget& window, PageStyle& style, PageIds& ids)
        : Window(window), Style(style), Ids(ids) {}

    PageWindow Walk(const QString& element) {
        CheckKeyboardOrder();
        LayOutGrid();
        const QString name = Window.objectName();
        const QWidgetList widgets = Widgets();
        for (qsizetype i = 0; i < widgets.size(); ++i) {
            QWidget* widget = widgets[i];
            if (qobject_cast<QLabel*>(widget) != nullptr)
                i = WriteParagraph(widgets, i) - 1;
            else if (qobject_cast<QPushButton*>(widget))
                i = WriteButtons(widgets, i) - 1;
            else if (auto* box = qobject_cast<QCheckBox*>(widget))
                WriteStatement(*box);
            else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
                WriteMemo(*memo);
            else if (auto* bar = qobject_cast<QStatusBar*>(widget))
                WriteStatusBar(*bar);
            else
                Fail(QStringLiteral("%1 is a %2, which the page cannot show")
                         .arg(widget->objectName(),
                              QString::fromLatin1(widget->metaObject()->className())));
        }
        WriteReadingOrder();

        Style.Rule(QStringLiteral("#%1").arg(name),
                   QStringLiteral("font-family:") + FontFamilies(Window.font()), false);
        Style.Rule(QStringLiteral("#%1").arg(name),
                   QStringLiteral("max-width:") + Em(Window.width(), Window), true);
        if (!Cells.empty())
            Style.Rule(QStringLiteral("#%1>.client").arg(name),
                       QStringLiteral("display:grid;grid-template-columns:repeat(%1,minmax(0,1fr))")
                           .arg(ColumnLefts.size()),
                       true);
        // A dialog's texts, and the lines of the box that takes the focus first, describe
        // it, so that a screen reader says them as it opens, whether or not it then says
        // the box's own description.
        return {element,
                name,
                Window.windowTitle(),
                IconSources(Window.windowIcon()),
                element == QLatin1String("dialog") ? Described.join(QLatin1Char(' ')) : QString(),
                Controls};
    }

private:
    const QWidget& Window;
    PageStyle& Style;
    PageIds& Ids;
    std::vector<PageControl> Controls;
    QStringList Paragraphs;
    QStringList Described;
    // Each item of the window's flow, with where it stands: its left edge, and its row in
    // the grid (or its top, in a window without one).
    struct Item {
        QString selector;
        int left;
        int row;
        bool docked;
    };
    std::vector<Item> Items;
    // The grid of a window of check boxes: a column for each left edge the boxes share,
    // the row above them for what stands above them, and the bottom row for what is docked.
    struct Cell {
        int row;
        int column;
        int span;
    };
    std::map<const QWidget*, Cell> Cells;
    std::vector<int> ColumnLefts;

    [[nodiscard]] QWidgetList Widgets() const {
        QWidgetList widgets;
        for (QObject* child : Window.children())
            if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
                widgets << widget;
        return widgets;
    }

    // The page's keyboard follows its markup, which follows creation order.
    void CheckKeyboardOrder() const {
        QWidgetList created;
        for (QWidget* widget : Widgets())
            if (widget->focusPolicy() & Qt::TabFocus)
                created << widget;
        QWidgetList chain;
        for (QWidget* next = created.value(0); next && chain.size() < created.size();
             next = next->nextInFocusChain())
            if (created.contains(next))
                chain << next;
        if (chain != created)
            Fail(QStringLiteral("the keyboard order of %1 is not its creation order")
                     .arg(Window.objectName()));
    }

    // Each column lists its boxes in keyboard order, so that what is seen, what a reader
    // reads and what Tab reaches agree; the desktop window keeps the design's places.
    void LayOutGrid() {
        const QWidgetList widgets = Widgets();
        for (QWidget* widget : widgets)
            if (qobject_cast<QCheckBox*>(widget))
                ColumnLefts.push_back(widget->x());
        std::sort(ColumnLefts.begin(), ColumnLefts.end());
        ColumnLefts.erase(std::unique(ColumnLefts.begin(), ColumnLefts.end()), ColumnLefts.end());
        if (ColumnLefts.empty())
            return;
        const auto columnOf = [&](int x) {
            return int(std::upper_bound(ColumnLefts.begin(), ColumnLefts.end(), x) -
                       ColumnLefts.begin());
        };
        const int columns = int(ColumnLefts.size());
        std::vector<int> filled(ColumnLefts.size(), 1);
        int top = std::numeric_limits<int>::max();
        for (QWidget* widget : widgets)
            if (qobject_cast<QCheckBox*>(widget)) {
                const int column = columnOf(widget->x());
                Cells[widget] = {++filled[std::size_t(column - 1)], column, 1};
                top = std::min(top, widget->y());
            }
        std::vector<QWidget*> above;
        for (QWidget* widget : widgets)
            if (!qobject_cast<QCheckBox*>(widget) && !qobject_cast<QStatusBar*>(widget) &&
                widget->geometry().bottom() < top)
                above.push_back(widget);
        std::stable_sort(above.begin(), above.end(),
                         [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        // Each reaches as far as what stands to its right.
        for (std::size_t i = 0; i < above.size(); ++i) {
            const int column = std::max(1, columnOf(above[i]->x()));
            int end = columns + 1;
            for (std::size_t j = i + 1; j < above.size() && end == columns + 1; ++j)
                if (const int next = columnOf(above[j]->x()); next > column)
                    end = next;
            Cells[above[i]] = {1, column, end - column};
        }
        const int bottom = *std::max_element(filled.begin(), filled.end()) + 1;
        for (QWidget* widget : widgets)
            if (qobject_cast<QStatusBar*>(widget))
                Cells[widget] = {bottom, 1, columns};
        for (QWidget* widget : widgets)
            if (!Cells.contains(widget))
                Fail(QStringLiteral("%1 has no place in the grid of %2")
                         .arg(widget->objectName(), Window.objectName()));
    }

    // The control that has the focus when the window first opens; quelvane.js gives it
    // the focus once a screen reader has met the window. Where the window has a
    // description (the questionnaire's instructions, its first text), that text describes
    // it, so that a reader says it with the first focus; quelvane.js drops it once the
    // focus moves on, as the desktop window drops its own. Orca presents a page's first
    // focus as a line, without the groups around it: a group's name would go unheard.
    void Focus(PageControl& control, const QWidget& widget) const {
        if (Window.focusWidget() != &widget)
            return;
        control.firstFocus = true;
        if (!Window.accessibleDescription().isEmpty())
            control.describedBy = Window.objectName() + QStringLiteral("Text1");
    }

    void Place(const QString& selector, const QWidget& widget, bool docked = false) {
        int row = widget.y();
        if (const auto cell = Cells.find(&widget); cell != Cells.end()) {
            const auto [at, column, span] = cell->second;
            row = at;
            Style.Rule(selector,
                       span == 1 ? QStringLiteral("grid-column:%1").arg(column)
                                 : QStringLiteral("grid-column:%1/span %2").arg(column).arg(span),
                       true);
            Style.Rule(selector, QStringLiteral("grid-row:%1").arg(row), true);
        }
        Items.push_back({selector, widget.x(), row, docked});
    }

    void Colours(const QString& selector, const QWidget& widget, QPalette::ColorRole text,
                 QPalette::ColorRole background) {
        QStringList declarations;
        if (const QString colour = DesignColour(widget, text); !colour.isEmpty())
            declarations << QStringLiteral("color:") + colour;
        if (const QString colour = DesignColour(widget, background); !colour.isEmpty())
            declarations << QStringLiteral("background:") + colour;
        Style.Rule(selector, declarations.join(QLatin1Char(';')), false);
    }

    // Labels that stand one under the other, line after line, are one paragraph: one
    // line for each where the design is shown, flowing as one where it is not.
    qsizetype WriteParagraph(const QWidgetList& widgets, qsizetype first) {
        constexpr int LineGap = 3;
        PageControl paragraph{
            PageControl::Kind::Paragraph,
            QStringLiteral("%1Text%2").arg(Window.objectName()).arg(Paragraphs.size() + 1)};
        Paragraphs << paragraph.id;
        Described << paragraph.id;
        qsizetype i = first;
        const QWidget* previous = nullptr;
        for (; i < widgets.size(); ++i) {
            auto* label = qobject_cast<QLabel*>(widgets[i]);
            if (!label || (previous && (label->x() != previous->x() ||
                                        label->y() - previous->geometry().bottom() - 1 > LineGap)))
                break;
            const QString id = Ids.Of(*label, Window);
            paragraph.lines.push_back({id, label->text()});
            Colours(QLatin1Char('#') + id, *label, QPalette::WindowText, QPalette::Window);
            previous = label;
        }
        Place(QLatin1Char('#') + paragraph.id, *widgets[first]);
        Controls.push_back(std::move(paragraph));
        return i;
    }

    // Buttons side by side share a row.
    qsizetype WriteButtons(const QWidgetList& widgets, qsizetype first) {
        PageControl row{PageControl::Kind::Buttons,
                        Window.objectName() + QStringLiteral("Buttons")};
        qsizetype i = first;
        for (; i < widgets.size(); ++i) {
            auto* button = qobject_cast<QPushButton*>(widgets[i]);
            if (!button)
                break;
            const QString id = Ids.Of(*button, Window);
            row.buttons.push_back({id, button->text(), GlyphOf(*button)});
            Style.Rule(QLatin1Char('#') + id,
                       QStringLiteral("min-width:") + Em(button->width(), Window), true);
        }
        Place(QLatin1Char('#') + row.id, *widgets[first]);
        Controls.push_back(std::move(row));
        return i;
    }

    void WriteStatement(const QCheckBox& box) {
        PageControl statement{PageControl::Kind::Statement, Ids.Of(box, Window), box.text()};
        Focus(statement, box);
        Place(QStringLiteral("[for=%1]").arg(statement.id), box);
        Controls.push_back(std::move(statement));
    }

    // A read-only box of lines. Its lines are its description too, so that a screen
    // reader reads them whole, not one wrapped line.
    void WriteMemo(const QPlainTextEdit& memo) {
        PageControl box{PageControl::Kind::Memo, Ids.Of(memo, Window), memo.accessibleName()};
        Focus(box, memo);
        if (box.firstFocus)
            Described << box.id + QStringLiteral("Lines");
        Place(QLatin1Char('#') + box.id, memo);
        Colours(QLatin1Char('#') + box.id, memo, QPalette::Text, QPalette::Base);
        Style.Rule(QLatin1Char('#') + box.id,
                   QStringLiteral("min-height:") + Em(memo.height(), Window), true);
        Controls.push_back(std::move(box));
    }

    // The panels show the typing; the whole credit line stands under them, for screen
    // readers, for the room the typing takes, and to be shown still where motion is
    // unwelcome. The bar is the motto's button.
    void WriteStatusBar(const QStatusBar& bar) {
        PageControl status{PageControl::Kind::StatusBar, Ids.Of(bar, Window), bar.accessibleName()};
        for (const QLabel* panel : bar.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            const QString panelId = Ids.Of(*panel, Window);
            status.lines.push_back({panelId, panel->text()});
            if (panel->minimumWidth() == panel->maximumWidth())
                Style.Rule(QLatin1Char('#') + panelId,
                           QStringLiteral("min-width:") + Em(panel->width(), Window), false);
        }
        Place(QLatin1Char('#') + status.id, bar, true);
        Controls.push_back(std::move(status));
    }

    // As one column: what stands above the statements, then column by column in keyboard
    // order, then what stands beside them, and what is docked at the bottom last.
    void WriteReadingOrder() {
        std::vector<Item> order = Items;
        std::stable_sort(order.begin(), order.end(), [](const Item& a, const Item& b) {
            return std::tuple(a.docked, a.left, a.row) < std::tuple(b.docked, b.left, b.row);
        });
        for (std::size_t i = 0; i < order.size(); ++i)
            Style.Rule(order[i].selector, QStringLiteral("order:%1").arg(i), false);
    }
};

} // namespace

QString PageIds::Of(const QWidget& widget, const QWidget& window) {
    QString id = widget.objectName();
    if (id.isEmpty())
        Fail(QStringLiteral("a %1 of %2 has no name")
                 .arg(QString::fromLatin1(widget.metaObject()->className()), window.objectName()));
    if (std::find(Taken.begin(), Taken.end(), id) != Taken.end())
        id = window.objectName() + QLatin1Char('_') + id;
    Taken.push_back(id);
    return id;
}

PageWindow WalkWindow(const QWidget& window, const QString& element, PageStyle& style,
                      PageIds& ids) {
    return WindowWalk(window, style, ids).Walk(element);
}

PageMotto WalkMotto(const QMessageBox& box) {
    PageMotto motto{box.objectName(), box.windowTitle(), box.text(), {}};
    for (const QAbstractButton* button : box.buttons())
        motto.buttons.push_back(button->text().remove(QLatin1Char('&')));
    return motto;
}

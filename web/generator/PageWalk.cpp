#include "PageWalk.h"

#include "BuiltInPictures.h"
#include "StatementCatalogue.h"
#include "UQuest.h"

#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <array>

namespace {

QString PngDataUrl(const QPixmap& pixmap) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// The window icon as data URLs at one, two and three times the density, so that the
// caption's 16 pixels stay sharp on every screen.
std::array<QString, 3> IconSources(const QIcon& icon) {
    return {PngDataUrl(icon.pixmap(16)), PngDataUrl(icon.pixmap(32)), PngDataUrl(icon.pixmap(48))};
}

// Which of the built-in stock glyphs a button shows ("yes", "cancel"), or none; the page
// draws its own of each.
QString GlyphOf(const QPushButton& button) {
    if (button.icon().isNull())
        return {};
    const QImage image = button.icon().pixmap(16).toImage();
    for (const BuiltInPicture& picture : BuiltInPictures())
        if (BuiltInIcon(picture.set).pixmap(16).toImage() == image)
            return QString::fromUtf8(picture.set.data(),
                                     static_cast<qsizetype>(picture.set.size()));
    throw PageError(
        QStringLiteral("%1 has a glyph the page has no drawing of").arg(button.objectName()));
}

// What a button does on the page, which the window gave it where it made it: the page's
// script acts on that.
QString ActionOf(const QPushButton& button) {
    const QString action = button.property(ActionProperty).toString();
    if (!action.isEmpty())
        return action;
    throw PageError(QStringLiteral("%1 does nothing the page knows").arg(button.objectName()));
}

int StatementNumber(const QCheckBox& box) {
    bool valid = false;
    const int n = box.property(StatementProperty).toInt(&valid);
    if (!valid || n < 1 || n > assessment::StatementCount)
        throw PageError(
            QStringLiteral("%1 is no statement of the catalogue").arg(box.objectName()));
    return n;
}

// A colour the design sets on a widget, as CSS; empty where the widget keeps the
// platform's, which the browser's own system colours stand for.
QString DesignColour(const QWidget& widget, QPalette::ColorRole role) {
    if (!widget.palette().isBrushSet(QPalette::Active, role))
        return {};
    return widget.palette().color(role).name();
}

QStringList FontFamilies(const QFont& font) {
    QStringList families;
    for (const QString& family : font.families())
        families << family << QFont::substitutes(family);
    families.removeDuplicates();
    return families;
}

LayoutBox BoxOf(LayoutBox::Kind kind, const QWidget& first, const QWidget& last) {
    return {kind, first.x(), first.y(), last.geometry().bottom()};
}

QWidgetList Widgets(const QWidget& window) {
    QWidgetList widgets;
    for (QObject* child : window.children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            widgets << widget;
    return widgets;
}

// The page's keyboard follows its markup, which follows creation order.
void CheckKeyboardOrder(const QWidget& window) {
    QWidgetList created;
    for (QWidget* widget : Widgets(window))
        if (widget->focusPolicy() & Qt::TabFocus)
            created << widget;
    QWidgetList chain;
    for (QWidget* next = created.value(0); next && chain.size() < created.size();
         next = next->nextInFocusChain())
        if (created.contains(next))
            chain << next;
    if (chain != created)
        throw PageError(QStringLiteral("the keyboard order of %1 is not its creation order")
                            .arg(window.objectName()));
}

class WindowWalk {
public:
    WindowWalk(const QWidget& window, PageIds& ids) : Window(window), Ids(ids) {}

    std::vector<PageControl> Walk() {
        const QWidgetList widgets = Widgets(Window);
        for (qsizetype i = 0; i < widgets.size();) {
            QWidget* widget = widgets[i];
            // Labels and buttons come in runs; everything else one at a time.
            if (qobject_cast<QLabel*>(widget) != nullptr) {
                i = WalkParagraph(widgets, i);
                continue;
            }
            if (qobject_cast<QPushButton*>(widget) != nullptr) {
                i = WalkButtons(widgets, i);
                continue;
            }
            ++i;
            if (auto* box = qobject_cast<QCheckBox*>(widget))
                WalkStatement(*box);
            else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
                WalkMemo(*memo);
            else if (auto* bar = qobject_cast<QStatusBar*>(widget))
                WalkStatusBar(*bar);
            else
                throw PageError(QStringLiteral("%1 is a %2, which the page cannot show")
                                    .arg(widget->objectName(),
                                         QString::fromLatin1(widget->metaObject()->className())));
        }
        return std::move(Controls);
    }

private:
    const QWidget& Window;
    PageIds& Ids;
    std::vector<PageControl> Controls;
    int Paragraphs = 0;

    // Where the control that has the focus when the window first opens carries a
    // description (the questionnaire's instructions, its first text), the page's copy of
    // that text describes it, so that a reader says it with the first focus; quelvane.js
    // drops it once the focus moves on, as the desktop window drops its own. Orca presents
    // a page's first focus as a line, without the groups around it: a group's name would
    // go unheard.
    void Focus(PageControl& control, const QWidget& widget) const {
        if (Window.focusWidget() != &widget)
            return;
        control.firstFocus = true;
        if (!widget.accessibleDescription().isEmpty())
            control.describedBy = PageIds::Paragraph(Window.objectName(), 1);
    }

    // Labels that stand one under the other, line after line, are one paragraph: one
    // line for each where the design is shown, flowing as one where it is not.
    qsizetype WalkParagraph(const QWidgetList& widgets, qsizetype first) {
        constexpr int LineGap = 3;
        PageControl paragraph{PageControl::Kind::Paragraph,
                              PageIds::Paragraph(Window.objectName(), ++Paragraphs)};
        qsizetype i = first;
        const QWidget* previous = nullptr;
        for (; i < widgets.size(); ++i) {
            auto* label = qobject_cast<QLabel*>(widgets[i]);
            if (!label || (previous && (label->x() != previous->x() ||
                                        label->y() - previous->geometry().bottom() - 1 > LineGap)))
                break;
            paragraph.lines.push_back({Ids.Of(*label, Window), label->text(),
                                       DesignColour(*label, QPalette::WindowText),
                                       DesignColour(*label, QPalette::Window)});
            previous = label;
        }
        paragraph.box = BoxOf(LayoutBox::Kind::Other, *widgets[first], *previous);
        Controls.push_back(std::move(paragraph));
        return i;
    }

    // Buttons side by side share a row.
    qsizetype WalkButtons(const QWidgetList& widgets, qsizetype first) {
        PageControl row{PageControl::Kind::Buttons, PageIds::ButtonRow(Window.objectName())};
        qsizetype i = first;
        for (; i < widgets.size(); ++i) {
            auto* button = qobject_cast<QPushButton*>(widgets[i]);
            if (!button)
                break;
            row.buttons.push_back({Ids.Of(*button, Window), button->text(), GlyphOf(*button),
                                   ActionOf(*button), button->width()});
        }
        row.box = BoxOf(LayoutBox::Kind::Other, *widgets[first], *widgets[i - 1]);
        Controls.push_back(std::move(row));
        return i;
    }

    void WalkStatement(const QCheckBox& box) {
        PageControl statement{PageControl::Kind::Statement, Ids.Of(box, Window)};
        statement.caption = box.text();
        statement.statement = StatementNumber(box);
        Focus(statement, box);
        statement.box = BoxOf(LayoutBox::Kind::Statement, box, box);
        Controls.push_back(std::move(statement));
    }

    // A read-only box of lines. Its lines are its description too, so that a screen
    // reader reads them whole, not one wrapped line.
    void WalkMemo(const QPlainTextEdit& memo) {
        PageControl box{PageControl::Kind::Memo, Ids.Of(memo, Window)};
        box.name = memo.accessibleName();
        box.linesId = PageIds::Lines(box.id);
        Focus(box, memo);
        box.colour = DesignColour(memo, QPalette::Text);
        box.background = DesignColour(memo, QPalette::Base);
        box.height = memo.height();
        box.box = BoxOf(LayoutBox::Kind::Other, memo, memo);
        Controls.push_back(std::move(box));
    }

    // The panels show the typing, at the pace of the window's timer; the whole credit line
    // stands under them.
    void WalkStatusBar(const QStatusBar& bar) {
        PageControl status{PageControl::Kind::StatusBar, Ids.Of(bar, Window)};
        status.creditLine = bar.accessibleName();
        for (const QLabel* panel : bar.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            status.lines.push_back(
                {Ids.Of(*panel, Window),
                 panel->text(),
                 {},
                 {},
                 panel->minimumWidth() == panel->maximumWidth() ? panel->width() : 0,
                 panel->property(PanelProperty).toString()});
        const auto timers = Window.findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
        if (timers.size() != 1)
            throw PageError(
                QStringLiteral("%1's status bar has no one timer").arg(Window.objectName()));
        status.tick = timers.front()->interval();
        status.box = BoxOf(LayoutBox::Kind::Docked, bar, bar);
        Controls.push_back(std::move(status));
    }
};

} // namespace

PageIds::PageIds(const QWidget& main) : Main(main) {
    for (const QObject* part : main.findChildren<QObject*>())
        MainNames << part->objectName();
}

QString PageIds::Of(const QWidget& widget, const QWidget& window) {
    QString id = widget.objectName();
    if (id.isEmpty())
        throw PageError(
            QStringLiteral("a %1 of %2 has no name")
                .arg(QString::fromLatin1(widget.metaObject()->className()), window.objectName()));
    if (&window != &Main && MainNames.contains(id))
        id = window.objectName() + QLatin1Char('_') + id;
    if (Taken.contains(id))
        throw PageError(QStringLiteral("two parts of the page are named %1").arg(id));
    Taken << id;
    return id;
}

QString PageIds::Caption(const QString& window) {
    return window + QStringLiteral("Caption");
}
QString PageIds::Paragraph(const QString& window, int n) {
    return QStringLiteral("%1Text%2").arg(window).arg(n);
}
QString PageIds::ButtonRow(const QString& window) {
    return window + QStringLiteral("Buttons");
}
QString PageIds::Lines(const QString& box) {
    return box + QStringLiteral("Lines");
}
QString PageIds::MottoText(const QString& box) {
    return box + QStringLiteral("Text");
}
QString PageIds::MottoButton(const QString& box, const QString& text) {
    return box + text;
}

PageWindow WalkWindow(const QWidget& window, const QString& element, const QString& role,
                      PageIds& ids) {
    CheckKeyboardOrder(window);
    const QString name = window.objectName();
    return {element,
            role,
            name,
            PageIds::Caption(name),
            window.windowTitle(),
            IconSources(window.windowIcon()),
            FontFamilies(window.font()),
            window.font().pixelSize(),
            window.width(),
            WindowWalk(window, ids).Walk()};
}

PageMotto WalkMotto(const QMessageBox& box, const QString& role) {
    const QString name = box.objectName();
    PageMotto motto{
        role,       name, PageIds::Caption(name), PageIds::MottoText(name), box.windowTitle(),
        box.text(), {}};
    for (const QAbstractButton* button : box.buttons()) {
        const QString text = button->text().remove(QLatin1Char('&'));
        motto.buttons.push_back({PageIds::MottoButton(name, text), text});
    }
    return motto;
}

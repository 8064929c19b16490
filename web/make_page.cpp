// Writes the web page from the real windows: builds TForm1, TForm2 and the motto box off
// screen and walks their widgets (name, kind, place, size, text, font, colours and
// keyboard order), so that the page cannot drift from the desktop program.
//
//   make_page <page template> <page style> <design style> <page out>
//
// In the template, {{style}} becomes the page's whole style sheet, {{style-hash}} its
// digest for the security policy, and {{windows}} the three windows.

#include "ApplicationSetup.h"
#include "BuiltInPictures.h"
#include "CreditMarquee.h"
#include "UQuest.h"
#include "UResul.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

namespace {

[[noreturn]] void Fail(const QString& message) {
    std::fprintf(stderr, "make_page: %s\n", qPrintable(message));
    std::exit(EXIT_FAILURE);
}

QString ReadText(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot read %1").arg(file.fileName()));
    return QString::fromUtf8(file.readAll());
}

QString Escaped(const QString& text) {
    return text.toHtmlEscaped();
}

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

QString PngDataUrl(const QPixmap& pixmap) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// The window icon's own drawings for screens of two and three times the density, so that
// the caption's 16 pixels stay sharp there.
QString DenserIcons(const QIcon& icon) {
    QStringList sources;
    for (const int density : {2, 3})
        sources << QStringLiteral("%1 %2x").arg(PngDataUrl(icon.pixmap(16 * density))).arg(density);
    return sources.join(QLatin1Char(','));
}

// The stock glyphs of the built-in picture sets, drawn for the page; the toolkit's own
// pictures stay in the desktop program.
const std::map<std::string_view, QString> WebGlyphs{
    {"yes", QStringLiteral("<svg class=\"glyph\" aria-hidden=\"true\" viewBox=\"0 0 16 16\">"
                           "<path d=\"M2 8.5l4 4 8-9\" fill=\"none\" stroke=\"#008000\" "
                           "stroke-width=\"2.5\"/></svg>")},
    {"cancel", QStringLiteral("<svg class=\"glyph\" aria-hidden=\"true\" viewBox=\"0 0 16 16\">"
                              "<path d=\"M3 3l10 10M13 3L3 13\" fill=\"none\" stroke=\"#c00000\" "
                              "stroke-width=\"2.5\"/></svg>")},
};

QString GlyphOf(const QPushButton& button) {
    if (button.icon().isNull())
        return {};
    const QImage image = button.icon().pixmap(16).toImage();
    for (const auto& [set, glyph] : WebGlyphs)
        if (BuiltInIcon(set).pixmap(16).toImage() == image)
            return glyph;
    Fail(QStringLiteral("%1 has a glyph the page has no drawing of").arg(button.objectName()));
}

// The page being written: its markup, and its style as rules for both arrangements (the
// design, and the single column of a small screen).
class PageWriter {
public:
    QString markup;

    // Rules by their declarations, so that the 80 statements share one.
    void Rule(const QString& selector, const QString& declarations, bool design) {
        if (declarations.isEmpty())
            return;
        auto& rules = design ? DesignRules : CommonRules;
        auto found = std::find_if(rules.begin(), rules.end(),
                                  [&](const auto& rule) { return rule.second == declarations; });
        if (found == rules.end())
            rules.emplace_back(selector, declarations);
        else
            found->first += QLatin1Char(',') + selector;
    }

    [[nodiscard]] QString Style(const QString& common, const QString& design,
                                const QString& designQuery) const {
        QString style = common;
        for (const auto& [selector, declarations] : CommonRules)
            style += selector + QLatin1Char('{') + declarations + QStringLiteral("}\n");
        style += QStringLiteral("@media %1{\n%2").arg(designQuery, design);
        for (const auto& [selector, declarations] : DesignRules)
            style += selector + QLatin1Char('{') + declarations + QStringLiteral("}\n");
        return style + QStringLiteral("}\n");
    }

    // Names are the widgets' object names; a name another window already took gets its
    // window's name in front.
    QString Id(const QWidget& widget, const QWidget& window) {
        QString id = widget.objectName();
        if (id.isEmpty())
            Fail(QStringLiteral("a %1 of %2 has no name")
                     .arg(QString::fromLatin1(widget.metaObject()->className()),
                          window.objectName()));
        if (Ids.contains(id))
            id = window.objectName() + QLatin1Char('_') + id;
        Ids << id;
        return id;
    }

private:
    std::vector<std::pair<QString, QString>> CommonRules;
    std::vector<std::pair<QString, QString>> DesignRules;
    QStringList Ids;
};

// Writes one window: its caption, and its widgets in creation order, which the keyboard
// follows. Where the page has room, a window of check boxes is a grid of the design's
// columns, each column in keyboard order; elsewhere every window is one column.
class WindowWriter {
public:
    WindowWriter(PageWriter& page, const QWidget& window) : Page(page), Window(window) {}

    void Write(const QString& element, bool closeBox) {
        CheckKeyboardOrder();
        LayOutGrid();
        const QString name = Window.objectName();
        const QString caption = name + QStringLiteral("Caption");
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

        // A dialog's texts, and the lines of the box that takes the focus first, describe
        // it, so that a screen reader says them as it opens, whether or not it then says
        // the box's own description.
        const QString text = Described.join(QLatin1Char(' '));
        const bool hasGrid = !Cells.empty();
        Page.markup += QStringLiteral("<%1 id=\"%2\" class=\"window\" aria-labelledby=\"%3\"%4>\n")
                           .arg(element, name, caption,
                                element != QLatin1String("dialog") ? QString()
                                : text.isEmpty() ? QStringLiteral(" tabindex=\"-1\" autofocus")
                                                 : QStringLiteral(" tabindex=\"-1\" autofocus "
                                                                  "aria-describedby=\"%1\"")
                                                       .arg(text));
        Page.markup +=
            QStringLiteral("<div class=\"caption\"><img src=\"%1\" srcset=\"%1 1x,%5\" "
                           "alt=\"\" width=\"16\" height=\"16\"><%2 id=\"%3\">%4</%2>")
                .arg(PngDataUrl(Window.windowIcon().pixmap(16)),
                     element == QLatin1String("main") ? QStringLiteral("h1") : QStringLiteral("h2"),
                     caption, Escaped(Window.windowTitle()), DenserIcons(Window.windowIcon()));
        if (closeBox)
            Page.markup += QStringLiteral("<button type=\"button\" class=\"close\" "
                                          "tabindex=\"-1\" aria-label=\"Fechar\">×</button>");
        Page.markup += QStringLiteral("</div>\n<div class=\"client\">\n");
        Page.markup += Client + QStringLiteral("</div>\n</%1>\n").arg(element);

        Page.Rule(QStringLiteral("#%1").arg(name),
                  QStringLiteral("font-family:") + FontFamilies(Window.font()), false);
        Page.Rule(QStringLiteral("#%1").arg(name),
                  QStringLiteral("max-width:") + Em(Window.width(), Window), true);
        if (hasGrid)
            Page.Rule(QStringLiteral("#%1>.client").arg(name),
                      QStringLiteral("display:grid;grid-template-columns:repeat(%1,minmax(0,1fr))")
                          .arg(ColumnLefts.size()),
                      true);
    }

private:
    PageWriter& Page;
    const QWidget& Window;
    QString Client;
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

    // The widget that has the focus when the window first opens; quelvane.js gives it
    // the focus once a screen reader has met the window. Where the window has a
    // description (the questionnaire's instructions, its first text), that text describes
    // it, so that a reader says it with the first focus; quelvane.js drops it once the
    // focus moves on, as the desktop window drops its own. Orca presents a page's first
    // focus as a line, without the groups around it: a group's name would go unheard.
    [[nodiscard]] QString Focus(const QWidget& widget) const {
        if (Window.focusWidget() != &widget)
            return {};
        return Window.accessibleDescription().isEmpty()
                   ? QStringLiteral(" data-focus")
                   : QStringLiteral(" data-focus aria-describedby=\"%1Text1\"")
                         .arg(Window.objectName());
    }

    void Place(const QString& selector, const QWidget& widget, bool docked = false) {
        int row = widget.y();
        if (const auto cell = Cells.find(&widget); cell != Cells.end()) {
            const auto [at, column, span] = cell->second;
            row = at;
            Page.Rule(selector,
                      span == 1 ? QStringLiteral("grid-column:%1").arg(column)
                                : QStringLiteral("grid-column:%1/span %2").arg(column).arg(span),
                      true);
            Page.Rule(selector, QStringLiteral("grid-row:%1").arg(row), true);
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
        Page.Rule(selector, declarations.join(QLatin1Char(';')), false);
    }

    // Labels that stand one under the other, line after line, are one paragraph: one
    // line for each where the design is shown, flowing as one where it is not.
    qsizetype WriteParagraph(const QWidgetList& widgets, qsizetype first) {
        constexpr int LineGap = 3;
        const QString paragraph =
            QStringLiteral("%1Text%2").arg(Window.objectName()).arg(Paragraphs.size() + 1);
        Paragraphs << paragraph;
        Described << paragraph;
        Client += QStringLiteral("<p id=\"%1\">").arg(paragraph);
        qsizetype i = first;
        const QWidget* previous = nullptr;
        for (; i < widgets.size(); ++i) {
            auto* label = qobject_cast<QLabel*>(widgets[i]);
            if (!label || (previous && (label->x() != previous->x() ||
                                        label->y() - previous->geometry().bottom() - 1 > LineGap)))
                break;
            const QString id = Page.Id(*label, Window);
            Client +=
                QStringLiteral("%1<span id=\"%2\">%3</span>")
                    .arg(previous ? QStringLiteral("\n") : QString(), id, Escaped(label->text()));
            Colours(QLatin1Char('#') + id, *label, QPalette::WindowText, QPalette::Window);
            previous = label;
        }
        Client += QStringLiteral("</p>\n");
        Place(QLatin1Char('#') + paragraph, *widgets[first]);
        return i;
    }

    // Buttons side by side share a row.
    qsizetype WriteButtons(const QWidgetList& widgets, qsizetype first) {
        const QString row = Window.objectName() + QStringLiteral("Buttons");
        Client += QStringLiteral("<div class=\"buttons\" id=\"%1\">").arg(row);
        qsizetype i = first;
        for (; i < widgets.size(); ++i) {
            auto* button = qobject_cast<QPushButton*>(widgets[i]);
            if (!button)
                break;
            const QString id = Page.Id(*button, Window);
            Client += QStringLiteral("<button type=\"button\" id=\"%1\">%2%3</button>")
                          .arg(id, GlyphOf(*button), Escaped(button->text()));
            Page.Rule(QLatin1Char('#') + id,
                      QStringLiteral("min-width:") + Em(button->width(), Window), true);
        }
        Client += QStringLiteral("</div>\n");
        Place(QLatin1Char('#') + row, *widgets[first]);
        return i;
    }

    void WriteStatement(const QCheckBox& box) {
        const QString id = Page.Id(box, Window);
        Client += QStringLiteral("<label for=\"%1\"><input type=\"checkbox\" id=\"%1\"%2>"
                                 "<span>%3</span></label>\n")
                      .arg(id, Focus(box), Escaped(box.text()));
        Place(QStringLiteral("[for=%1]").arg(id), box);
    }

    // A read-only box of lines. Its lines are its description too, so that a screen
    // reader reads them whole, not one wrapped line.
    void WriteMemo(const QPlainTextEdit& memo) {
        const QString id = Page.Id(memo, Window);
        Client += QStringLiteral("<div id=\"%1\" class=\"memo\" role=\"textbox\" "
                                 "aria-readonly=\"true\" aria-multiline=\"true\" tabindex=\"0\" "
                                 "aria-label=\"%2\" aria-describedby=\"%1Lines\"%3>"
                                 "<span id=\"%1Lines\"></span></div>\n")
                      .arg(id, Escaped(memo.accessibleName()), Focus(memo));
        if (Window.focusWidget() == &memo)
            Described << id + QStringLiteral("Lines");
        Place(QLatin1Char('#') + id, memo);
        Colours(QLatin1Char('#') + id, memo, QPalette::Text, QPalette::Base);
        Page.Rule(QLatin1Char('#') + id, QStringLiteral("min-height:") + Em(memo.height(), Window),
                  true);
    }

    // The panels show the typing; the whole credit line stands under them, for screen
    // readers, for the room the typing takes, and to be shown still where motion is
    // unwelcome. The bar is the motto's button.
    void WriteStatusBar(const QStatusBar& bar) {
        const QString id = Page.Id(bar, Window);
        const QString line =
            QString::fromStdString(CreditLine(CreditText.toStdString(), ContactText.toStdString()));
        Client += QStringLiteral("<div class=\"statusbar\" id=\"%1\" role=\"button\" "
                                 "tabindex=\"0\" aria-haspopup=\"dialog\"><span class=\"line\">"
                                 "%2</span>")
                      .arg(id, Escaped(line));
        for (const QLabel* panel : bar.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            const QString panelId = Page.Id(*panel, Window);
            Client += QStringLiteral("<span id=\"%1\" aria-hidden=\"true\">%2</span>")
                          .arg(panelId, Escaped(panel->text()));
            if (panel->minimumWidth() == panel->maximumWidth())
                Page.Rule(QLatin1Char('#') + panelId,
                          QStringLiteral("min-width:") + Em(panel->width(), Window), false);
        }
        Client += QStringLiteral("</div>\n");
        Place(QLatin1Char('#') + id, bar, true);
    }

    // As one column: what stands above the statements, then column by column in keyboard
    // order, then what stands beside them, and what is docked at the bottom last.
    void WriteReadingOrder() {
        std::vector<Item> order = Items;
        std::stable_sort(order.begin(), order.end(), [](const Item& a, const Item& b) {
            return std::tuple(a.docked, a.left, a.row) < std::tuple(b.docked, b.left, b.row);
        });
        for (std::size_t i = 0; i < order.size(); ++i)
            Page.Rule(order[i].selector, QStringLiteral("order:%1").arg(i), false);
    }
};

void WriteMottoBox(PageWriter& page, const QMessageBox& box) {
    const QString name = box.objectName();
    page.markup +=
        QStringLiteral("<dialog id=\"%1\" class=\"window\" role=\"alertdialog\" tabindex=\"-1\" "
                       "aria-labelledby=\"%1Caption\" aria-describedby=\"%1Text\">\n"
                       "<div class=\"caption\"><h2 id=\"%1Caption\">%2</h2></div>\n"
                       "<div class=\"client\"><p id=\"%1Text\">%3</p>\n"
                       "<div class=\"buttons\">")
            .arg(name, Escaped(box.windowTitle()), Escaped(box.text()));
    for (const QAbstractButton* button : box.buttons())
        page.markup += QStringLiteral("<button type=\"button\" id=\"%1%2\">%3</button>")
                           .arg(name, button->text().remove(QLatin1Char('&')),
                                Escaped(button->text().remove(QLatin1Char('&'))));
    page.markup += QStringLiteral("</div></div>\n</dialog>\n");
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 5)
        Fail(QStringLiteral("usage: make_page <page template> <page style> <design style> "
                            "<page out>"));
    QApplication application(argc, argv);
    SetUpApplication();
    TForm1 questionnaire;
    Form1 = &questionnaire;
    TForm2 result;
    Form2 = &result;
    questionnaire.stb1DblClick();
    const QMessageBox* motto = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("MottoBox"))
            motto = qobject_cast<QMessageBox*>(window);
    if (!motto)
        Fail(QStringLiteral("the motto box did not open"));

    PageWriter page;
    WindowWriter(page, questionnaire).Write(QStringLiteral("main"), false);
    WindowWriter(page, result).Write(QStringLiteral("dialog"), true);
    WriteMottoBox(page, *motto);

    // The design's columns where each has room for the longest captions in two lines of
    // the browser's text; in em, so that a larger text setting asks for more room.
    const QString designQuery = QStringLiteral("(min-width:60em)");
    const int side = StandardFrame.width() / 2;
    page.Rule(QStringLiteral(".window"), QStringLiteral("border-width:%1px").arg(side), true);

    const QString style = page.Style(ReadText(argv[2]), ReadText(argv[3]), designQuery);
    const QString hash =
        QStringLiteral("'sha256-%1'")
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(style.toUtf8(), QCryptographicHash::Sha256).toBase64()));
    QString html = ReadText(argv[1]);
    html.replace(QStringLiteral("{{style-hash}}"), hash)
        .replace(QStringLiteral("{{design-query}}"), designQuery)
        .replace(QStringLiteral("{{style}}"), style)
        .replace(QStringLiteral("{{windows}}"), page.markup);

    QFile out(QString::fromLocal8Bit(argv[4]));
    if (!out.open(QIODevice::WriteOnly) || out.write(html.toUtf8()) < 0)
        Fail(QStringLiteral("cannot write %1").arg(out.fileName()));
    return EXIT_SUCCESS;
}

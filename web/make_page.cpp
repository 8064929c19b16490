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

QString Px(int value) {
    return QStringLiteral("%1px").arg(value);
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

QString Geometry(const QRect& rect) {
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4")
        .arg(Px(rect.left()), Px(rect.top()), Px(rect.width()), Px(rect.height()));
}

// Writes one window: its caption, and its widgets in creation order, which the keyboard
// follows, with their design places and, for a small screen, their reading order.
class WindowWriter {
public:
    WindowWriter(PageWriter& page, const QWidget& window) : Page(page), Window(window) {}

    void Write(const QString& element, const QString& attributes, bool closeBox) {
        CheckKeyboardOrder();
        const QString name = Window.objectName();
        const QString caption = name + QStringLiteral("Caption");
        Page.markup += QStringLiteral("<%1 id=\"%2\" class=\"window\" aria-labelledby=\"%3\"%4>\n")
                           .arg(element, name, caption, attributes);
        Page.markup +=
            QStringLiteral("<div class=\"caption\"><img src=\"%1\" alt=\"\" width=\"16\" "
                           "height=\"16\"><%2 id=\"%3\">%4</%2>")
                .arg(PngDataUrl(Window.windowIcon().pixmap(16)),
                     element == QLatin1String("main") ? QStringLiteral("h1") : QStringLiteral("h2"),
                     caption, Escaped(Window.windowTitle()));
        if (closeBox)
            Page.markup += QStringLiteral("<button type=\"button\" class=\"close\" "
                                          "tabindex=\"-1\" aria-label=\"Fechar\">×</button>");
        Page.markup += QStringLiteral("</div>\n<div class=\"client\">\n");
        Page.Rule(QStringLiteral("#%1").arg(name),
                  QStringLiteral("font-family:") + FontFamilies(Window.font()), false);
        Page.Rule(QStringLiteral("#%1").arg(name),
                  QStringLiteral("font-size:") + Px(Window.font().pixelSize()), true);
        Page.Rule(QStringLiteral("#%1>.client").arg(name),
                  QStringLiteral("width:%1;height:%2").arg(Px(Window.width()), Px(Window.height())),
                  true);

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
        Page.markup += QStringLiteral("</div>\n</%1>\n").arg(element);
    }

private:
    PageWriter& Page;
    const QWidget& Window;
    // Each item of the window's flow, with where it stands in the design.
    struct Item {
        QString selector;
        QPoint place;
        bool docked;
    };
    std::vector<Item> Items;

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

    // The widget that has the focus when the window first opens; it carries the window's
    // description for screen readers, which say it with the first focus (quelvane.js drops
    // it once the focus has moved on).
    [[nodiscard]] QString Focus(const QWidget& widget) const {
        if (Window.focusWidget() != &widget)
            return {};
        const QString description = Window.accessibleDescription();
        return description.isEmpty()
                   ? QStringLiteral(" autofocus")
                   : QStringLiteral(" autofocus aria-description=\"%1\"").arg(Escaped(description));
    }

    void Place(const QString& selector, const QWidget& widget, bool docked = false) {
        Page.Rule(selector, Geometry(widget.geometry()), true);
        if (widget.font().pixelSize() != Window.font().pixelSize())
            Page.Rule(selector, QStringLiteral("font-size:%1").arg(Px(widget.font().pixelSize())),
                      true);
        Items.push_back({selector, widget.pos(), docked});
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
    // element per line where the design places them, flowing as one where it cannot.
    qsizetype WriteParagraph(const QWidgetList& widgets, qsizetype first) {
        constexpr int LineGap = 3;
        Page.markup += QStringLiteral("<p>");
        qsizetype i = first;
        const QWidget* previous = nullptr;
        for (; i < widgets.size(); ++i) {
            auto* label = qobject_cast<QLabel*>(widgets[i]);
            if (!label || (previous && (label->x() != previous->x() ||
                                        label->y() - previous->geometry().bottom() - 1 > LineGap)))
                break;
            const QString id = Page.Id(*label, Window);
            Page.markup +=
                QStringLiteral("%1<span id=\"%2\">%3</span>")
                    .arg(previous ? QStringLiteral("\n") : QString(), id, Escaped(label->text()));
            Page.Rule(QLatin1Char('#') + id, Geometry(label->geometry()), true);
            Colours(QLatin1Char('#') + id, *label, QPalette::WindowText, QPalette::Window);
            previous = label;
        }
        Page.markup += QStringLiteral("</p>\n");
        Items.push_back({QStringLiteral("#%1>.client>p:nth-of-type(%2)")
                             .arg(Window.objectName())
                             .arg(ParagraphCount++ + 1),
                         widgets[first]->pos(), false});
        return i;
    }
    int ParagraphCount = 0;

    // Buttons side by side share a row.
    qsizetype WriteButtons(const QWidgetList& widgets, qsizetype first) {
        const QString row = Window.objectName() + QStringLiteral("Buttons");
        Page.markup += QStringLiteral("<div class=\"buttons\" id=\"%1\">").arg(row);
        qsizetype i = first;
        for (; i < widgets.size(); ++i) {
            auto* button = qobject_cast<QPushButton*>(widgets[i]);
            if (!button)
                break;
            const QString id = Page.Id(*button, Window);
            Page.markup += QStringLiteral("<button type=\"button\" id=\"%1\">%2%3</button>")
                               .arg(id, GlyphOf(*button), Escaped(button->text()));
            Page.Rule(QLatin1Char('#') + id, Geometry(button->geometry()), true);
        }
        Page.markup += QStringLiteral("</div>\n");
        Items.push_back({QLatin1Char('#') + row, widgets[first]->pos(), false});
        return i;
    }

    void WriteStatement(const QCheckBox& box) {
        const QString id = Page.Id(box, Window);
        Page.markup += QStringLiteral("<label for=\"%1\"><input type=\"checkbox\" id=\"%1\"%2>"
                                      "<span>%3</span></label>\n")
                           .arg(id, Focus(box), Escaped(box.text()));
        Place(QStringLiteral("[for=%1]").arg(id), box);
    }

    void WriteMemo(const QPlainTextEdit& memo) {
        const QString id = Page.Id(memo, Window);
        Page.markup +=
            QStringLiteral("<textarea id=\"%1\" readonly aria-label=\"%2\"%3></textarea>\n")
                .arg(id, Escaped(memo.accessibleName()), Focus(memo));
        Place(QLatin1Char('#') + id, memo);
        Colours(QLatin1Char('#') + id, memo, QPalette::Text, QPalette::Base);
    }

    // The panels show the typing; a screen reader gets the whole credit line once.
    void WriteStatusBar(const QStatusBar& bar) {
        const QString id = Page.Id(bar, Window);
        const QString line =
            QString::fromStdString(CreditLine(CreditText.toStdString(), ContactText.toStdString()));
        Page.markup += QStringLiteral("<div class=\"statusbar\" id=\"%1\"><span class=\"spoken\">"
                                      "%2</span>")
                           .arg(id, Escaped(line));
        for (const QLabel* panel : bar.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            const QString panelId = Page.Id(*panel, Window);
            Page.markup += QStringLiteral("<span id=\"%1\" aria-hidden=\"true\">%2</span>")
                               .arg(panelId, Escaped(panel->text()));
            if (panel->minimumWidth() == panel->maximumWidth())
                Page.Rule(QLatin1Char('#') + panelId,
                          QStringLiteral("min-width:%1").arg(Px(panel->width())), false);
        }
        Page.markup += QStringLiteral("</div>\n");
        Page.Rule(QLatin1Char('#') + id, Geometry(bar.geometry()), true);
        Page.Rule(QLatin1Char('#') + id,
                  QStringLiteral("font-size:") + Px(QFontInfo(bar.font()).pixelSize()), true);
        Items.push_back({QLatin1Char('#') + id, bar.pos(), true});
    }

    // Where the design cannot be shown, one column in reading order: column by column,
    // top to bottom, and what is docked at the bottom last.
    void WriteReadingOrder() {
        std::vector<Item> order = Items;
        std::stable_sort(order.begin(), order.end(), [](const Item& a, const Item& b) {
            return std::tuple(a.docked, a.place.x(), a.place.y()) <
                   std::tuple(b.docked, b.place.x(), b.place.y());
        });
        for (std::size_t i = 0; i < order.size(); ++i)
            Page.Rule(order[i].selector, QStringLiteral("order:%1").arg(i), false);
    }
};

void WriteMottoBox(PageWriter& page, const QMessageBox& box) {
    const QString name = box.objectName();
    page.markup += QStringLiteral("<dialog id=\"%1\" class=\"window\" role=\"alertdialog\" "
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
    WindowWriter(page, questionnaire).Write(QStringLiteral("main"), QString(), false);
    WindowWriter(page, result).Write(QStringLiteral("dialog"), QString(), true);
    WriteMottoBox(page, *motto);

    // The design holds where the page has room for the questionnaire's whole window;
    // in em, so that a larger text setting asks for more room.
    const QSize outer = OuterSize(questionnaire.size());
    constexpr int Margin = 8;
    constexpr double EmPixels = 16;
    const QString designQuery = QStringLiteral("(min-width:%1em) and (min-height:%2em)")
                                    .arg((outer.width() + 2 * Margin) / EmPixels)
                                    .arg((outer.height() + 2 * Margin) / EmPixels);
    const int side = StandardFrame.width() / 2;
    page.Rule(QStringLiteral(".window"), QStringLiteral("border-width:%1").arg(Px(side)), true);
    page.Rule(QStringLiteral(".caption"),
              QStringLiteral("height:%1").arg(Px(StandardFrame.height() - 2 * side)), true);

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

/*
 * Turns the plain page data into HTML by filling mustache templates. ReadTemplates loads the
 * page's template and its partials from disk; RenderPage then builds a tree of mustache values, in
 * which WindowOf calls ControlOf for each control, and LinesOf serves paragraphs, status panels
 * and the motto's buttons alike. The keys set here must match the names in the templates, as
 * mustache renders an unknown name as nothing. A template that cannot be read or parsed ends the
 * program through Fail, so callers get no error value.
 */
#include "PageMarkup.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <kainjow/mustache.hpp>

namespace {

using kainjow::mustache::data;
using kainjow::mustache::mustache;
using kainjow::mustache::partial;

// A template as read, less the lines that hold nothing but section, comment and partial
// tags, as mustache's standalone tags leave no line of their own (the engine does not
// drop them itself): each element of the markup stands on a line of its own, and the
// tags around it add none.
std::string ReadTemplate(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot read %1").arg(path));
    // A run of tags and blanks must fill the whole line and end in a line break. A line holding a
    // plain variable tag does not match, since that tag yields text.
    static const QRegularExpression standalone(
        QStringLiteral(R"(^[ \t]*((?:\{\{[#^/!>](?:[^}]|\}(?!\}))*\}\}[ \t]*)+)\r?\n)"),
        QRegularExpression::MultilineOption);
    QString text = QString::fromUtf8(file.readAll());
    // The captured group keeps the tags; the indentation before them and the line break after them
    // go.
    text.replace(standalone, QStringLiteral("\\1"));
    return text.toStdString();
}

// Always a string: a character pointer would become a flag.
data Text(const QString& text) {
    return data(text.toStdString());
}

// A default-made value is a map, filled by set(); << needs a list. An empty list makes its section
// render nothing.
data List() {
    return data(data::type::list);
}

// Only the id and the text reach the markup, not a line's colours or fixed width.
data LinesOf(const std::vector<PageLine>& lines) {
    data list = List();
    for (const PageLine& line : lines) {
        data one;
        one.set("id", Text(line.id));
        one.set("text", Text(line.text));
        list << one;
    }
    return list;
}

// Wraps the control's values in a map with one key named after its kind, so that a template picks
// the markup by the key that exists: a memo sets "memo" alone.
data ControlOf(const PageControl& control) {
    data part;
    part.set("id", Text(control.id));
    part.set("focus", data(control.firstFocus));
    data item;
    switch (control.kind) {
    case PageControl::Kind::Paragraph:
        part.set("lines", LinesOf(control.lines));
        item.set("paragraph", part);
        break;
    case PageControl::Kind::Buttons: {
        data buttons = List();
        for (const PageButton& button : control.buttons) {
            data one;
            one.set("id", Text(button.id));
            one.set("text", Text(button.text));
            one.set("action", Text(button.action));
            // A button without a glyph gets false for both flags.
            one.set("yes", data(button.glyph == QLatin1String("yes")));
            one.set("cancel", data(button.glyph == QLatin1String("cancel")));
            buttons << one;
        }
        part.set("buttons", buttons);
        item.set("buttonRow", part);
        break;
    }
    case PageControl::Kind::Statement:
        part.set("text", Text(control.text));
        part.set("number", Text(QString::number(control.statement)));
        // Without a description the key stays unset, so that a section on it is skipped.
        if (!control.describedBy.isEmpty())
            part.set("instructions", Text(control.describedBy));
        item.set("statement", part);
        break;
    case PageControl::Kind::Memo:
        part.set("name", Text(control.text));
        part.set("linesId", Text(control.linesId));
        item.set("memo", part);
        break;
    case PageControl::Kind::StatusBar:
        part.set("line", Text(control.text));
        part.set("tick", Text(QString::number(control.tick)));
        part.set("panels", LinesOf(control.lines));
        item.set("statusBar", part);
        break;
    }
    return item;
}

data WindowOf(const PageWindow& window) {
    // Any other element, such as main, gets an h1 and a false dialog flag.
    const bool dialog = window.element == QLatin1String("dialog");
    data out;
    out.set("element", Text(window.element));
    out.set("role", Text(window.role));
    out.set("id", Text(window.id));
    out.set("captionId", Text(window.captionId));
    out.set("heading", Text(dialog ? QStringLiteral("h2") : QStringLiteral("h1")));
    out.set("title", Text(window.title));
    out.set("icon1", Text(window.icons[0]));
    out.set("icon2", Text(window.icons[1]));
    out.set("icon3", Text(window.icons[2]));
    out.set("dialog", data(dialog));
    data controls = List();
    for (const PageControl& control : window.controls)
        controls << ControlOf(control);
    out.set("controls", controls);
    return out;
}

data MottoOf(const PageMotto& motto) {
    data out;
    out.set("role", Text(motto.role));
    out.set("id", Text(motto.id));
    out.set("captionId", Text(motto.captionId));
    out.set("textId", Text(motto.textId));
    out.set("title", Text(motto.title));
    out.set("text", Text(motto.text));
    out.set("buttons", LinesOf(motto.buttons));
    return out;
}

// The page's security policy: nothing but the site's own script, module, pictures,
// manifest and worker, and its one style sheet, known by its SHA-256 digest.
QString Policy(const QString& style) {
    // The browser hashes the text inside the style element, so the template must insert this very
    // string unescaped: one added space changes the digest and the whole sheet is refused.
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(style.toUtf8(), QCryptographicHash::Sha256).toBase64());
    // Whatever has no directive of its own falls back to default-src and is blocked. base-uri and
    // form-action have no such fallback, so they are spelled out.
    return QStringList{QStringLiteral("default-src 'none'"),
                       QStringLiteral("script-src 'self' 'wasm-unsafe-eval'"),
                       QStringLiteral("style-src 'sha256-%1'").arg(digest),
                       QStringLiteral("img-src 'self' data:"),
                       QStringLiteral("connect-src 'self'"),
                       QStringLiteral("manifest-src 'self'"),
                       QStringLiteral("worker-src 'self'"),
                       QStringLiteral("base-uri 'none'"),
                       QStringLiteral("form-action 'none'")}
        .join(QStringLiteral("; "));
}

} // namespace

PageTemplates ReadTemplates(const QString& page, const QString& partials) {
    PageTemplates templates{ReadTemplate(page), {}};
    const QDir folder(partials);
    const QStringList names = folder.entryList({QStringLiteral("*.mustache")}, QDir::Files);
    // A folder that does not exist lists no names either, and stops here too.
    if (names.isEmpty())
        Fail(QStringLiteral("no templates in %1").arg(partials));
    // A file window.mustache becomes the partial "window".
    for (const QString& name : names)
        templates.partials[name.chopped(int(qstrlen(".mustache"))).toStdString()] =
            ReadTemplate(folder.filePath(name));
    return templates;
}

QString RenderPage(const PageTemplates& templates, const PageParts& parts) {
    mustache page(templates.page);
    if (!page.is_valid())
        Fail(QStringLiteral("the page's template: %1")
                 .arg(QString::fromStdString(page.error_message())));
    data values;
    values.set("policy", Text(Policy(parts.style)));
    values.set("style", Text(parts.style));
    values.set("designQuery", Text(parts.designQuery));
    data windows = List();
    for (const PageWindow& one : parts.windows)
        windows << WindowOf(one);
    values.set("windows", windows);
    values.set("motto", MottoOf(parts.motto));
    // Partials share one set of names with the values above, so a file style.mustache would clash
    // with "style".
    for (const auto& [name, text] : templates.partials)
        values.set(name, partial([text = text] { return text; }));
    const std::string html = page.render(values);
    // A partial is parsed only when rendering reaches it, so its errors show up after render(),
    // not in the first check.
    if (!page.is_valid())
        Fail(QStringLiteral("the page's templates: %1")
                 .arg(QString::fromStdString(page.error_message())));
    return QString::fromStdString(html);
}

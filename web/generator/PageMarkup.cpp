#include "PageMarkup.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <kainjow/mustache.hpp>

#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <string>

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
        throw PageError(QStringLiteral("cannot read %1").arg(path));
    static const QRegularExpression standalone(
        QStringLiteral(R"(^[ \t]*((?:\{\{[#^/!>](?:[^}]|\}(?!\}))*\}\}[ \t]*)+)\r?\n)"),
        QRegularExpression::MultilineOption);
    QString text = QString::fromUtf8(file.readAll());
    text.replace(standalone, QStringLiteral("\\1"));
    return text.toStdString();
}

// Every key given to the templates, noted as it is set: mustache renders a key that no
// one gives as nothing, so the keys given and the keys the templates name are compared.
using Keys = std::set<std::string>;

void Set(data& into, Keys& keys, const std::string& key, const data& value) {
    keys.insert(key);
    into.set(key, value);
}

// Always a string: a character pointer would become a flag.
data Text(const QString& text) {
    return data(text.toStdString());
}

data List() {
    return data(data::type::list);
}

data LinesOf(const std::vector<PageLine>& lines, Keys& keys) {
    data list = List();
    for (const PageLine& line : lines) {
        data one;
        Set(one, keys, "id", Text(line.id));
        Set(one, keys, "text", Text(line.text));
        Set(one, keys, "shows", Text(line.shows));
        list << one;
    }
    return list;
}

// A button glyph's markup: the partial glyph-<kind>, which a web designer draws, put in
// as it is.
std::string GlyphMarkup(const PageTemplates& templates, const PageButton& button) {
    if (button.glyph.isEmpty())
        return {};
    const auto drawing = templates.partials.find("glyph-" + button.glyph.toStdString());
    if (drawing == templates.partials.end())
        throw PageError(QStringLiteral("%1 has the glyph %2, which no template draws")
                            .arg(button.id, button.glyph));
    return drawing->second;
}

// The keys a template names, as values ({{key}}, {{{key}}}, {{&key}}) or sections
// ({{#key}}, {{^key}}); not its comments, partials, closing tags or a list's item ({{.}}).
Keys NamedKeys(const std::string& text) {
    static const QRegularExpression tag(
        QStringLiteral(R"(\{\{\{?\s*[#^&]?\s*([A-Za-z_][\w-]*)\s*\}?\}\})"));
    Keys named;
    for (const auto& match : tag.globalMatch(QString::fromStdString(text)))
        named.insert(match.captured(1).toStdString());
    return named;
}

// A template rendered with the values given alone, without its line break at the end.
// Each key it names must be among them: mustache would otherwise look the key up in
// the sections around it, or render it as nothing.
std::string RenderAlone(const PageTemplates& templates, const std::string& name, const data& values,
                        const Keys& given) {
    const auto found = templates.partials.find(name);
    if (found == templates.partials.end())
        throw PageError(QStringLiteral("no template %1").arg(QString::fromStdString(name)));
    QStringList problems;
    for (const std::string& key : NamedKeys(found->second))
        if (given.count(key) == 0)
            problems << QStringLiteral("%1 names the key %2, which its control does not give")
                            .arg(QString::fromStdString(name), QString::fromStdString(key));
    if (!problems.isEmpty())
        throw PageError(problems.join(QStringLiteral("; ")));
    mustache alone(found->second);
    std::string html = alone.render(values);
    if (!alone.is_valid())
        throw PageError(QStringLiteral("%1: %2").arg(
            QString::fromStdString(name), QString::fromStdString(alone.error_message())));
    if (!html.empty() && html.back() == '\n')
        html.pop_back();
    return html;
}

// A control's markup: the partial of its kind, rendered with the control's own data.
data ControlOf(const PageControl& control, const PageTemplates& templates, Keys& keys) {
    Keys own;
    data part;
    Set(part, own, "id", Text(control.id));
    Set(part, own, "focus", data(control.firstFocus));
    std::string partialName;
    switch (control.kind) {
    case PageControl::Kind::Paragraph:
        partialName = "control-paragraph";
        Set(part, own, "lines", LinesOf(control.lines, own));
        break;
    case PageControl::Kind::Buttons: {
        partialName = "control-buttons";
        data buttons = List();
        for (const PageButton& button : control.buttons) {
            data one;
            Set(one, own, "id", Text(button.id));
            Set(one, own, "text", Text(button.text));
            Set(one, own, "action", Text(button.action));
            Set(one, own, "glyph", data(GlyphMarkup(templates, button)));
            buttons << one;
        }
        Set(part, own, "buttons", buttons);
        break;
    }
    case PageControl::Kind::Statement:
        partialName = "control-statement";
        Set(part, own, "text", Text(control.caption));
        Set(part, own, "number", Text(QString::number(control.statement)));
        Set(part, own, "instructions",
            control.describedBy.isEmpty() ? data(false) : Text(control.describedBy));
        break;
    case PageControl::Kind::Memo:
        partialName = "control-memo";
        Set(part, own, "name", Text(control.name));
        Set(part, own, "linesId", Text(control.linesId));
        break;
    case PageControl::Kind::StatusBar:
        partialName = "control-status-bar";
        Set(part, own, "line", Text(control.creditLine));
        Set(part, own, "tick", Text(QString::number(control.tick)));
        Set(part, own, "panels", LinesOf(control.lines, own));
        break;
    }
    keys.insert(own.begin(), own.end());
    data item;
    Set(item, keys, "markup", data(RenderAlone(templates, partialName, part, own)));
    return item;
}

data WindowOf(const PageWindow& window, const PageTemplates& templates, Keys& keys) {
    const bool dialog = window.element == QLatin1String("dialog");
    data out;
    Set(out, keys, "element", Text(window.element));
    Set(out, keys, "role", Text(window.role));
    Set(out, keys, "id", Text(window.id));
    Set(out, keys, "captionId", Text(window.captionId));
    Set(out, keys, "heading", Text(dialog ? QStringLiteral("h2") : QStringLiteral("h1")));
    Set(out, keys, "title", Text(window.title));
    Set(out, keys, "icon1", Text(window.icons[0]));
    Set(out, keys, "icon2", Text(window.icons[1]));
    Set(out, keys, "icon3", Text(window.icons[2]));
    Set(out, keys, "dialog", data(dialog));
    data controls = List();
    for (const PageControl& control : window.controls)
        controls << ControlOf(control, templates, keys);
    Set(out, keys, "controls", controls);
    return out;
}

data MottoOf(const PageMotto& motto, Keys& keys) {
    data out;
    Set(out, keys, "role", Text(motto.role));
    Set(out, keys, "id", Text(motto.id));
    Set(out, keys, "captionId", Text(motto.captionId));
    Set(out, keys, "textId", Text(motto.textId));
    Set(out, keys, "title", Text(motto.title));
    Set(out, keys, "text", Text(motto.text));
    data buttons = List();
    for (const PageMottoButton& button : motto.buttons) {
        data one;
        Set(one, keys, "id", Text(button.id));
        Set(one, keys, "text", Text(button.text));
        buttons << one;
    }
    Set(out, keys, "buttons", buttons);
    return out;
}

// The page's security policy: nothing but the site's own script, module, pictures,
// manifest and worker, and its one style sheet, known by its SHA-256 digest.
QString Policy(const QString& style) {
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(style.toUtf8(), QCryptographicHash::Sha256).toBase64());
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

// Each key that a template the page took in names and no one gives, and each key given
// that no template names.
void CheckKeys(const PageTemplates& templates, const Keys& rendered, const Keys& given) {
    QStringList problems;
    Keys named;
    std::map<std::string, std::string> texts = templates.partials;
    texts.emplace("the page", templates.page);
    for (const auto& [name, text] : texts) {
        for (const std::string& key : NamedKeys(text)) {
            named.insert(key);
            const bool taken = name == "the page" || rendered.count(name) != 0;
            if (taken && given.count(key) == 0 && templates.partials.count(key) == 0)
                problems << QStringLiteral("%1 names the key %2, which no one gives")
                                .arg(QString::fromStdString(name), QString::fromStdString(key));
        }
    }
    for (const std::string& key : given)
        if (named.count(key) == 0)
            problems << QStringLiteral("the key %1 is given, and no template names it")
                            .arg(QString::fromStdString(key));
    if (!problems.isEmpty())
        throw PageError(problems.join(QStringLiteral("; ")));
}

} // namespace

PageTemplates ReadTemplates(const QString& page, const QString& partials) {
    PageTemplates templates{ReadTemplate(page), {}};
    const QDir folder(partials);
    const QStringList names = folder.entryList({QStringLiteral("*.mustache")}, QDir::Files);
    if (names.isEmpty())
        throw PageError(QStringLiteral("no templates in %1").arg(partials));
    for (const QString& name : names)
        templates.partials[name.chopped(int(qstrlen(".mustache"))).toStdString()] =
            ReadTemplate(folder.filePath(name));
    return templates;
}

QString RenderPage(const PageTemplates& templates, const PageParts& parts) {
    mustache page(templates.page);
    if (!page.is_valid())
        throw PageError(QStringLiteral("the page's template: %1")
                            .arg(QString::fromStdString(page.error_message())));
    Keys keys;
    data values;
    Set(values, keys, "policy", Text(Policy(parts.style)));
    Set(values, keys, "style", Text(parts.style));
    Set(values, keys, "designQuery", Text(parts.designQuery));
    data windows = List();
    for (const PageWindow& one : parts.windows)
        windows << WindowOf(one, templates, keys);
    Set(values, keys, "windows", windows);
    Set(values, keys, "motto", MottoOf(parts.motto, keys));
    Keys rendered;
    for (const auto& [name, text] : templates.partials)
        values.set(name, partial([&rendered, name = name, text = text] {
                       rendered.insert(name);
                       return text;
                   }));
    const std::string html = page.render(values);
    if (!page.is_valid())
        throw PageError(QStringLiteral("the page's templates: %1")
                            .arg(QString::fromStdString(page.error_message())));
    CheckKeys(templates, rendered, keys);
    return QString::fromStdString(html);
}

#include "PageMarkup.h"

#include "TemplateValues.h"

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
using Keys = TemplateValues::Keys;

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

// A control's markup: the partial of its kind, rendered with the control's own values.
std::string ControlMarkup(const PageControl& control, const TemplateValues& window) {
    Keys own;
    TemplateValues values(window.TemplatesGiven(), own);
    values.Text("id", control.id);
    values.Flag("focus", control.firstFocus);
    control.Give(values);
    window.KeysGiven().insert(own.begin(), own.end());
    return RenderAlone(window.TemplatesGiven(), "control-" + control.Kind(), values.Data(), own);
}

void GiveWindow(TemplateValues& values, const PageWindow& window) {
    const bool dialog = window.element == QLatin1String("dialog");
    values.Text("element", window.element);
    values.Text("role", window.role);
    values.Text("id", window.id);
    values.Text("captionId", window.captionId);
    values.Text("heading", dialog ? QStringLiteral("h2") : QStringLiteral("h1"));
    values.Text("title", window.title);
    values.Text("icon1", window.icons[0]);
    values.Text("icon2", window.icons[1]);
    values.Text("icon3", window.icons[2]);
    values.Flag("dialog", dialog);
    values.TextOrNone("opening", window.opening);
    values.List("controls", window.controls, [](TemplateValues& item, const auto& control) {
        item.Text("markup", ControlMarkup(*control, item));
    });
}

void GiveMotto(TemplateValues& values, const PageMotto& motto) {
    values.Text("role", motto.role);
    values.Text("id", motto.id);
    values.Text("captionId", motto.captionId);
    values.Text("textId", motto.textId);
    values.Text("title", motto.title);
    values.Text("text", motto.text);
    values.List("buttons", motto.buttons, [](TemplateValues& one, const PageMottoButton& button) {
        one.Text("id", button.id);
        one.Text("text", button.text);
    });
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
    TemplateValues values(templates, keys);
    values.Text("policy", Policy(parts.style));
    values.Text("style", parts.style);
    values.Text("designQuery", parts.designQuery);
    values.List("windows", parts.windows, GiveWindow);
    values.Section("motto", [&parts](TemplateValues& motto) { GiveMotto(motto, parts.motto); });
    data pageValues = values.Data();
    Keys rendered;
    for (const auto& [name, text] : templates.partials)
        pageValues.set(name, partial([&rendered, name = name, text = text] {
                           rendered.insert(name);
                           return text;
                       }));
    const std::string html = page.render(pageValues);
    if (!page.is_valid())
        throw PageError(QStringLiteral("the page's templates: %1")
                            .arg(QString::fromStdString(page.error_message())));
    CheckKeys(templates, rendered, keys);
    return QString::fromStdString(html);
}

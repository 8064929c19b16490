#include "PageMarkup.h"

#include "PageFail.h"
#include "PagePolicy.h"

#include <kainjow/mustache.hpp>

#include <string>

namespace {

using kainjow::mustache::data;
using kainjow::mustache::mustache;
using kainjow::mustache::partial;

// Always a string: a character pointer would become a flag.
data Text(const QString& text) {
    return data(text.toStdString());
}

data List() {
    return data(data::type::list);
}

data LinesOf(const std::vector<PageLine>& lines) {
    data list = List();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        data line;
        line.set("id", Text(lines[i].id));
        line.set("text", Text(lines[i].text));
        line.set("first", data(i == 0));
        list << line;
    }
    return list;
}

data ControlOf(const PageControl& control) {
    data part;
    part.set("id", Text(control.id));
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
        part.set("focus", data(control.firstFocus));
        if (!control.describedBy.isEmpty())
            part.set("instructions", Text(control.describedBy));
        item.set("statement", part);
        break;
    case PageControl::Kind::Memo:
        part.set("name", Text(control.text));
        part.set("focus", data(control.firstFocus));
        item.set("memo", part);
        break;
    case PageControl::Kind::StatusBar:
        part.set("line", Text(control.text));
        part.set("panels", LinesOf(control.lines));
        item.set("statusBar", part);
        break;
    }
    return item;
}

data WindowOf(const PageWindow& window) {
    data out;
    out.set("element", Text(window.element));
    out.set("id", Text(window.id));
    out.set("heading", Text(window.element == QLatin1String("main") ? QStringLiteral("h1")
                                                                    : QStringLiteral("h2")));
    out.set("title", Text(window.title));
    out.set("icon1", Text(window.icons[0]));
    out.set("icon2", Text(window.icons[1]));
    out.set("icon3", Text(window.icons[2]));
    out.set("dialog", data(window.element == QLatin1String("dialog")));
    if (!window.describedBy.isEmpty())
        out.set("windowDescription", Text(window.describedBy));
    data controls = List();
    for (const PageControl& control : window.controls)
        controls << ControlOf(control);
    out.set("controls", controls);
    return out;
}

data MottoOf(const PageMotto& motto) {
    data out;
    out.set("id", Text(motto.id));
    out.set("title", Text(motto.title));
    out.set("text", Text(motto.text));
    data buttons = List();
    for (const QString& text : motto.buttons) {
        data button;
        button.set("id", Text(motto.id + text));
        button.set("text", Text(text));
        buttons << button;
    }
    out.set("buttons", buttons);
    return out;
}

} // namespace

QString RenderPage(const PageTemplates& templates, const PageParts& parts) {
    mustache page(templates.page.toStdString());
    if (!page.is_valid())
        Fail(QStringLiteral("the page's template: %1")
                 .arg(QString::fromStdString(page.error_message())));
    const std::string window = templates.window.toStdString();
    const std::string motto = templates.motto.toStdString();
    data values;
    values.set("styleSource", Text(StyleSource(parts.style)));
    values.set("style", Text(parts.style));
    values.set("designQuery", Text(parts.designQuery));
    data windows = List();
    for (const PageWindow& one : parts.windows)
        windows << WindowOf(one);
    values.set("windows", windows);
    values.set("motto", MottoOf(parts.motto));
    values.set("window", partial([window] { return window; }));
    values.set("motto-box", partial([motto] { return motto; }));
    const std::string html = page.render(values);
    if (!page.is_valid())
        Fail(QStringLiteral("the page's templates: %1")
                 .arg(QString::fromStdString(page.error_message())));
    return QString::fromStdString(html);
}

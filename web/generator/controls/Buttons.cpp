/*
 * Turns a run of neighbouring push buttons into one row control, then hands that row's data to the
 * template and the style. WalkButtons reads everything from the live widgets up front, so Give and
 * Style work from plain copies. A button without an action, or with an icon that matches no
 * built-in one, ends the walk with a PageError.
 */
#include "Buttons.h"

#include "BuiltInPictures.h"
#include "ControlStyle.h"
#include "PageIds.h"
#include "PageRoles.h"
#include "TemplateValues.h"

#include <QPushButton>

namespace {

// Which of the built-in stock glyphs a button shows ("yes", "cancel"), or none; the page
// draws its own of each.
QString GlyphOf(const QPushButton& button) {
    if (button.icon().isNull())
        return {};
    // The icon is told by its pixels: both sides are rendered at 16 and compared as images, and
    // the first equal picture gives the name.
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

} // namespace

void ButtonsControl::Give(TemplateValues& values) const {
    values.List("buttons", buttons, [](TemplateValues& one, const Button& button) {
        one.Text("id", button.id);
        one.Text("text", button.text);
        one.Text("action", button.action);
        one.Glyph("glyph", button.glyph, button.id);
    });
}

void ButtonsControl::Style(ControlStyle& style) const {
    for (const Button& button : buttons)
        style.Design(QLatin1Char('#') + button.id,
                     QStringLiteral("min-width:") + style.Em(button.width));
    style.Place();
}

// Returns how many widgets it took, 0 if the one at first is no button. With buttons at 4 and 5
// and a label at 6, first = 4 stops at i = 6 and gives 2.
qsizetype WalkButtons(ControlWalk& walk, const QWidgetList& widgets, qsizetype first) {
    std::vector<ButtonsControl::Button> buttons;
    qsizetype i = first;
    for (; i < widgets.size(); ++i) {
        auto* button = qobject_cast<QPushButton*>(widgets[i]);
        if (!button)
            break;
        buttons.push_back({walk.IdOf(*button), button->text(), GlyphOf(*button), ActionOf(*button),
                           button->width()});
    }
    if (buttons.empty())
        return 0;
    // The box spans the first button to the last; i - 1 is in range only because the empty case
    // has returned.
    auto row = std::make_unique<ButtonsControl>(
        PageIds::ButtonRow(walk.Window.objectName()),
        BoxOf(LayoutBox::Kind::Other, *widgets[first], *widgets[i - 1]));
    row->buttons = std::move(buttons);
    walk.Controls.push_back(std::move(row));
    return i - first;
}

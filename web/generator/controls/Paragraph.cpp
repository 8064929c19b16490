/*
 * Gathers labels that stand closely under one another into one paragraph control, whose lines keep
 * their own ids and colours. WalkParagraph decides where a paragraph ends; Give and Style then go
 * through the stored lines.
 */
#include "Paragraph.h"

#include "ControlStyle.h"
#include "PageIds.h"
#include "TemplateValues.h"

#include <QLabel>

void ParagraphControl::Give(TemplateValues& values) const {
    values.List("lines", lines, [](TemplateValues& one, const Line& line) {
        one.Text("id", line.id);
        one.Text("text", line.text);
    });
}

void ParagraphControl::Style(ControlStyle& style) const {
    for (const Line& line : lines)
        style.Colours(QLatin1Char('#') + line.id, line.colour, line.background);
    style.Place();
}

qsizetype WalkParagraph(ControlWalk& walk, const QWidgetList& widgets, qsizetype first) {
    constexpr int LineGap = 3;
    std::vector<ParagraphControl::Line> lines;
    const QWidget* previous = nullptr;
    qsizetype i = first;
    for (; i < widgets.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(widgets[i]);
        // A label joins if it has the same x as the one before and starts at most LineGap pixels
        // below it. bottom() is the last row inside the label, hence the - 1: after a bottom of
        // 22, y = 26 leaves a gap of 3 and joins, y = 27 starts a new paragraph.
        if (!label || (previous && (label->x() != previous->x() ||
                                    label->y() - previous->geometry().bottom() - 1 > LineGap)))
            break;
        lines.push_back({walk.IdOf(*label), label->text(),
                         DesignColour(*label, QPalette::WindowText),
                         DesignColour(*label, QPalette::Window)});
        previous = label;
    }
    if (!previous)
        return 0;
    auto paragraph = std::make_unique<ParagraphControl>(
        PageIds::Paragraph(walk.Window.objectName(), walk.CountOf<ParagraphControl>() + 1),
        BoxOf(LayoutBox::Kind::Other, *widgets[first], *previous));
    paragraph->lines = std::move(lines);
    walk.Controls.push_back(std::move(paragraph));
    return i - first;
}

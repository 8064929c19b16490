/*
 * Turns the window's status bar into one control with its credit line, its panels and the typing
 * interval. WalkStatusBar draws on two places: the labels come from the bar, the interval from a
 * timer owned by the window itself.
 */
#include "StatusBar.h"

#include "ControlStyle.h"
#include "PageRoles.h"
#include "TemplateValues.h"

#include <QLabel>
#include <QStatusBar>
#include <QTimer>

void StatusBarControl::Give(TemplateValues& values) const {
    values.Text("line", creditLine);
    values.Text("tick", QString::number(tick));
    values.List("panels", panels, [](TemplateValues& one, const Panel& panel) {
        one.Text("id", panel.id);
        one.Text("text", panel.text);
        one.Text("shows", panel.shows);
    });
}

void StatusBarControl::Style(ControlStyle& style) const {
    // A width of 0 marks a panel the design leaves free, which gets no rule.
    for (const Panel& panel : panels)
        if (panel.fixedWidth > 0)
            style.Common(QLatin1Char('#') + panel.id,
                         QStringLiteral("min-width:") + style.Em(panel.fixedWidth));
    style.Place();
}

qsizetype WalkStatusBar(ControlWalk& walk, const QWidgetList& widgets, qsizetype first) {
    auto* bar = qobject_cast<QStatusBar*>(widgets[first]);
    if (!bar)
        return 0;
    auto status = std::make_unique<StatusBarControl>(walk.IdOf(*bar),
                                                     BoxOf(LayoutBox::Kind::Docked, *bar, *bar));
    status->creditLine = bar->accessibleName();
    // Equal minimum and maximum widths mean a fixed panel: 120 and 120 store its width, 0 and 500
    // store 0.
    for (const QLabel* panel : bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        status->panels.push_back(
            {walk.IdOf(*panel), panel->text(),
             panel->minimumWidth() == panel->maximumWidth() ? panel->width() : 0,
             panel->property(PanelProperty).toString()});
    const auto timers = walk.Window.findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
    // Exactly one direct child timer is required, so that front() exists and there is no doubt
    // whose interval sets the pace.
    if (timers.size() != 1)
        throw PageError(
            QStringLiteral("%1's status bar has no one timer").arg(walk.Window.objectName()));
    status->tick = timers.front()->interval();
    walk.Controls.push_back(std::move(status));
    return 1;
}

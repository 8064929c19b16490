/*
 * Turns one check box into a statement control that carries its caption and its catalogue number,
 * which Give writes out as text.
 */
#include "Statement.h"

#include "ControlStyle.h"
#include "PageRoles.h"
#include "StatementCatalogue.h"
#include "TemplateValues.h"

#include <QCheckBox>

void StatementControl::Give(TemplateValues& values) const {
    values.Text("text", caption);
    values.Text("number", QString::number(number));
}

void StatementControl::Style(ControlStyle& style) const {
    style.Place();
}

qsizetype WalkStatement(ControlWalk& walk, const QWidgetList& widgets, qsizetype first) {
    auto* box = qobject_cast<QCheckBox*>(widgets[first]);
    if (!box)
        return 0;
    bool valid = false;
    const int number = box->property(StatementProperty).toInt(&valid);
    // A missing or non-numeric property leaves valid false, so an untagged check box stops the run
    // just as 0 or a number past StatementCount does. Every statement that reaches the page thus
    // has a number within the catalogue.
    if (!valid || number < 1 || number > assessment::StatementCount)
        throw PageError(
            QStringLiteral("%1 is no statement of the catalogue").arg(box->objectName()));
    auto statement = std::make_unique<StatementControl>(
        walk.IdOf(*box), BoxOf(LayoutBox::Kind::Statement, *box, *box));
    statement->caption = box->text();
    statement->number = number;
    walk.Focus(*statement, *box);
    walk.Controls.push_back(std::move(statement));
    return 1;
}

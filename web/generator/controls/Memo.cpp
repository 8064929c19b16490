/*
 * Turns a single plain text edit into a memo control, copying its name, colours and height for
 * Give and Style to pass on.
 */
#include "Memo.h"

#include "ControlStyle.h"
#include "PageIds.h"
#include "TemplateValues.h"

#include <QPlainTextEdit>

void MemoControl::Give(TemplateValues& values) const {
    values.Text("name", name);
    values.Text("linesId", linesId);
}

void MemoControl::Style(ControlStyle& style) const {
    style.Place();
    style.Colours(Selector(), colour, background);
    // A minimum only, so the box may grow past the design's height.
    style.Design(Selector(), QStringLiteral("min-height:") + style.Em(height));
}

qsizetype WalkMemo(ControlWalk& walk, const QWidgetList& widgets, qsizetype first) {
    auto* memo = qobject_cast<QPlainTextEdit*>(widgets[first]);
    if (!memo)
        return 0;
    auto box = std::make_unique<MemoControl>(walk.IdOf(*memo),
                                             BoxOf(LayoutBox::Kind::Other, *memo, *memo));
    box->name = memo->accessibleName();
    // Derived from the control's own id, so the control has to be made first.
    box->linesId = PageIds::Lines(box->id);
    walk.Focus(*box, *memo);
    box->colour = DesignColour(*memo, QPalette::Text);
    box->background = DesignColour(*memo, QPalette::Base);
    box->height = memo->height();
    walk.Controls.push_back(std::move(box));
    return 1;
}

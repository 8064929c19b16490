/*
 * Reads from a window's widgets what a control's record needs: ids, first focus, set colours and
 * boxes.
 */
#include "ControlWalk.h"

#include "PageIds.h"

#include <QWidget>

QString ControlWalk::IdOf(const QWidget& widget) const {
    return Ids.Of(widget, Window);
}

void ControlWalk::Focus(PageControl& control, const QWidget& widget) const {
    control.firstFocus = Window.focusWidget() == &widget;
}

QString DesignColour(const QWidget& widget, QPalette::ColorRole role) {
    if (!widget.palette().isBrushSet(QPalette::Active, role))
        return {};
    return widget.palette().color(role).name();
}

LayoutBox BoxOf(LayoutBox::Kind kind, const QWidget& first, const QWidget& last) {
    // QRect's bottom is the last row inside: y 10 and height 20 give 29, not 30.
    return {kind, first.x(), first.y(), last.geometry().bottom()};
}

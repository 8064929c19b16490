#pragma once

#include "PageRecords.h"

#include <QPalette>
#include <QWidgetList>

#include <memory>
#include <vector>

class PageIds;
class QWidget;

// What a kind of control walks a window with: the window, the ids of the page, and the
// controls walked so far. Each kind (controls/) has a walk that takes the run of widgets
// of its kind that starts at one, and ControlKinds lists the walks.
class ControlWalk {
public:
    ControlWalk(const QWidget& window, PageIds& ids) : Window(window), Ids(ids) {}

    const QWidget& Window;
    PageIds& Ids;
    std::vector<std::unique_ptr<const PageControl>> Controls;

    // The id of one of its widgets.
    [[nodiscard]] QString IdOf(const QWidget& widget) const;
    // Notes where the control is the window's first focus.
    void Focus(PageControl& control, const QWidget& widget) const;
    // How many controls of this kind stand before.
    template <class Control> [[nodiscard]] int CountOf() const {
        int count = 0;
        for (const auto& control : Controls)
            count += dynamic_cast<const Control*>(control.get()) != nullptr ? 1 : 0;
        return count;
    }
};

// A walk of one kind: how many widgets from widgets[first] on make a control of its kind,
// which it adds to the walk's controls; none where widgets[first] is of another kind.
using KindWalk = qsizetype (*)(ControlWalk& walk, const QWidgetList& widgets, qsizetype first);

// A colour the design sets on a widget, as CSS; empty where the widget keeps the
// platform's, which the browser's own system colours stand for.
[[nodiscard]] QString DesignColour(const QWidget& widget, QPalette::ColorRole role);

// The box from the first widget's top left to the last one's bottom.
[[nodiscard]] LayoutBox BoxOf(LayoutBox::Kind kind, const QWidget& first, const QWidget& last);

#pragma once

#include "ControlWalk.h"

// The status bar: its panels type the credits out at the pace of the window's timer,
// and the whole credit line stands under them.
class StatusBarControl : public PageControl {
public:
    struct Panel {
        QString id;
        QString text;
        int fixedWidth; // in pixels, where the design fixes it
        QString shows;  // its phase's label, or the text typed
    };

    using PageControl::PageControl;
    QString creditLine;
    int tick = 0; // the typing interval, in milliseconds
    std::vector<Panel> panels;

    [[nodiscard]] std::string Kind() const override { return "status-bar"; }
    void Give(TemplateValues& values) const override;
    void Style(ControlStyle& style) const override;
};

qsizetype WalkStatusBar(ControlWalk& walk, const QWidgetList& widgets, qsizetype first);

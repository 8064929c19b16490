#pragma once

#include "ControlWalk.h"

// Buttons side by side, which share a row.
class ButtonsControl : public PageControl {
public:
    struct Button {
        QString id;
        QString text;
        QString glyph;  // the kind of its built-in glyph, or none
        QString action; // what the page's script does on a click: its role
        int width;      // in pixels
    };

    using PageControl::PageControl;
    std::vector<Button> buttons;

    [[nodiscard]] std::string Kind() const override { return "buttons"; }
    void Give(TemplateValues& values) const override;
    void Style(ControlStyle& style) const override;
};

qsizetype WalkButtons(ControlWalk& walk, const QWidgetList& widgets, qsizetype first);

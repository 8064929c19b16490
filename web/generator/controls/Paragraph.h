#pragma once

#include "ControlWalk.h"

// Labels that stand one under the other, line after line: a line each where the design
// is shown, flowing as one where it is not.
class ParagraphControl : public PageControl {
public:
    struct Line {
        QString id;
        QString text;
        QString colour;     // the design's text colour, or empty for the platform's
        QString background; // likewise
    };

    using PageControl::PageControl;
    std::vector<Line> lines;

    [[nodiscard]] std::string Kind() const override { return "paragraph"; }
    [[nodiscard]] bool IsWindowText() const override { return true; }
    void Give(TemplateValues& values) const override;
    void Style(ControlStyle& style) const override;
};

qsizetype WalkParagraph(ControlWalk& walk, const QWidgetList& widgets, qsizetype first);

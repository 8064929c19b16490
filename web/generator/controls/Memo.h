#pragma once

#include "ControlWalk.h"

// A read-only box of lines. Its lines are its description too, so that a screen reader
// reads them whole, not one wrapped line.
class MemoControl : public PageControl {
public:
    using PageControl::PageControl;
    QString name;    // as a reader says it
    QString linesId; // the element that holds its lines
    QString colour;  // the design's colours, or empty
    QString background;
    int height = 0; // in pixels

    [[nodiscard]] std::string Kind() const override { return "memo"; }
    [[nodiscard]] QString Description() const override { return linesId; }
    void Give(TemplateValues& values) const override;
    void Style(ControlStyle& style) const override;
};

qsizetype WalkMemo(ControlWalk& walk, const QWidgetList& widgets, qsizetype first);

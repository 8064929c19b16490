#pragma once

#include "ControlWalk.h"

// A statement: its tick counts for the statement of that number in the catalogue.
class StatementControl : public PageControl {
public:
    using PageControl::PageControl;
    QString caption;
    int number = 0;

    [[nodiscard]] std::string Kind() const override { return "statement"; }
    // Its label, which holds the box and the caption.
    [[nodiscard]] QString Selector() const override { return QStringLiteral("[for=%1]").arg(id); }
    void Give(TemplateValues& values) const override;
    void Style(ControlStyle& style) const override;
};

qsizetype WalkStatement(ControlWalk& walk, const QWidgetList& widgets, qsizetype first);

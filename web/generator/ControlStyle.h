#pragma once

#include <QString>
#include <QStringList>

// What a control writes its style with: the rules of both arrangements, the single
// column's (common) and the design's, its cell in the design's grid, and its window's
// text size, which the design's lengths scale with.
class ControlStyle {
public:
    ControlStyle() = default;
    ControlStyle(const ControlStyle&) = delete;
    ControlStyle& operator=(const ControlStyle&) = delete;
    virtual ~ControlStyle() = default;

    virtual void Common(const QString& selector, const QString& declarations) = 0;
    virtual void Design(const QString& selector, const QString& declarations) = 0;
    // Its cell in the design's grid, where the grid places it.
    virtual void Place() = 0;
    // A length of the design in ems of its window's text, so that it grows with the text.
    [[nodiscard]] virtual QString Em(int pixels) const = 0;

    // The colours the design sets, in both arrangements; none where it keeps the
    // platform's.
    void Colours(const QString& selector, const QString& colour, const QString& background) {
        QStringList declarations;
        if (!colour.isEmpty())
            declarations << QStringLiteral("color:") + colour;
        if (!background.isEmpty())
            declarations << QStringLiteral("background:") + background;
        Common(selector, declarations.join(QLatin1Char(';')));
    }
};

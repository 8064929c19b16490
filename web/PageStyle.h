#pragma once

#include <QString>

#include <utility>
#include <vector>

// The page's style: rules for both arrangements (the design's, and the single column of
// a small screen), each declaration written once with every selector that takes it.
class PageStyle {
public:
    void Rule(const QString& selector, const QString& declarations, bool design);

    // The hand-written sheets with the rules after them, the design's inside designQuery.
    [[nodiscard]] QString Sheet(const QString& common, const QString& design,
                                const QString& designQuery) const;

private:
    std::vector<std::pair<QString, QString>> CommonRules;
    std::vector<std::pair<QString, QString>> DesignRules;
};

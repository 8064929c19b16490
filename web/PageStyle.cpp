/*
 * Collects CSS rules in two lists and writes each after its hand-written sheet, the design's list
 * inside one media query.
 */
#include "PageStyle.h"

#include <algorithm>

void PageStyle::Rule(const QString& selector, const QString& declarations, bool design) {
    if (declarations.isEmpty())
        return;
    auto& rules = design ? DesignRules : CommonRules;
    auto found = std::find_if(rules.begin(), rules.end(),
                              [&](const auto& rule) { return rule.second == declarations; });
    // A selector joins the rule that has equal declarations and so takes that rule's earlier place
    // in the sheet: #a then #b with color:red give #a,#b{color:red}, ahead of rules added between
    // them.
    if (found == rules.end())
        rules.emplace_back(selector, declarations);
    else
        found->first += QLatin1Char(',') + selector;
}

QString PageStyle::Sheet(const QString& common, const QString& design,
                         const QString& designQuery) const {
    QString style = common;
    for (const auto& [selector, declarations] : CommonRules)
        style += selector + QLatin1Char('{') + declarations + QStringLiteral("}\n");
    style += QStringLiteral("@media %1{\n%2").arg(designQuery, design);
    for (const auto& [selector, declarations] : DesignRules)
        style += selector + QLatin1Char('{') + declarations + QStringLiteral("}\n");
    return style + QStringLiteral("}\n");
}

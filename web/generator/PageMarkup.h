#pragma once

#include "PageRecords.h"

#include <QString>

#include <map>
#include <string>
#include <vector>

// What fills the page's template: its style, the query under which the design's
// arrangement holds, and the windows.
struct PageParts {
    QString style;
    QString designQuery;
    std::vector<PageWindow> windows;
    PageMotto motto;
};

// The page's template, and the partials it and they include, by name.
struct PageTemplates {
    std::string page;
    std::map<std::string, std::string> partials;
};

// Reads the page's template and every partial (<name>.mustache) of a folder.
[[nodiscard]] PageTemplates ReadTemplates(const QString& page, const QString& partials);

// The page's markup. Every text is escaped as the templates take it in; only the style
// sheet, the security policy, which names the sheet by its digest, and the glyphs'
// drawings (the partials glyph-<kind>) go in as they are.
[[nodiscard]] QString RenderPage(const PageTemplates& templates, const PageParts& parts);

#pragma once

#include "PageData.h"

#include <QString>

#include <vector>

// What fills the page's template: its style, the query under which the design's
// arrangement holds, and the windows.
struct PageParts {
    QString style;
    QString designQuery;
    std::vector<PageWindow> windows;
    PageMotto motto;
};

// The templates as read from their files: the page, one window, the motto box.
struct PageTemplates {
    QString page;
    QString window;
    QString motto;
};

// The page's markup. Every text is escaped as the templates take it in; only the style
// sheet and its digest go in as they are.
[[nodiscard]] QString RenderPage(const PageTemplates& templates, const PageParts& parts);

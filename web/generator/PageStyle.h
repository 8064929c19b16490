#pragma once

#include "PageRecords.h"

#include <QString>

#include <vector>

// The page's style sheet: the hand-written sheets, then what the windows' data gives,
// for both arrangements (the single column of a small screen, and the design's, under
// designQuery): where each part stands, its colours, its design lengths in ems of its
// window's text, and the single column's reading order where it is not the markup's. Each
// declaration is written once, with every selector that takes it.
[[nodiscard]] QString PageSheet(const std::vector<PageWindow>& windows, const QString& common,
                                const QString& design, const QString& designQuery);

// The page's rules: the assessment's tally, ranking and result texts and the status
// bar's typing, behind a plain C interface. Texts go out as NUL-terminated UTF-8.

#include "CreditMarquee.h"
#include "Ranking.h"
#include "ScoreTally.h"
#include "StatementCatalogue.h"

#include <cstddef>

#define QUELVANE_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {
assessment::ResultLines Lines;
assessment::StatusPanels Panels;
} // namespace

// Statement `n` (1 to 80) changed its tick; `checked` is its state after the change.
QUELVANE_EXPORT(StatementChanged) void StatementChanged(int n, int checked) {
    if (n < 1 || n > assessment::StatementCount)
        return;
    assessment::AdjustAreaScore(
        assessment::StatementCatalogue[static_cast<std::size_t>(n - 1)].area, checked != 0);
}

// Ranks the areas; ResultLine then gives each rank's line.
QUELVANE_EXPORT(RankResultLines) void RankResultLines() {
    Lines = assessment::RankResultLines();
}

// The line of `rank` (0 to 2) from the last ranking, or null for a rank without one.
QUELVANE_EXPORT(ResultLine) const char* ResultLine(int rank) {
    if (rank < 0 || static_cast<std::size_t>(rank) >= Lines.size() ||
        !Lines[static_cast<std::size_t>(rank)])
        return nullptr;
    return Lines[static_cast<std::size_t>(rank)]->c_str();
}

QUELVANE_EXPORT(Timer1Timer) void Timer1Timer() {
    assessment::MarqueeTick(Panels, assessment::CreditText, assessment::ContactText);
}

QUELVANE_EXPORT(MarqueeLabel) const char* MarqueeLabel() {
    return Panels.label.c_str();
}

QUELVANE_EXPORT(MarqueeTyped) const char* MarqueeTyped() {
    return Panels.typed.c_str();
}

/*
 * Keeps a running tick count per area, moved by one per change.
 */
#include "ScoreTally.h"

namespace assessment {

std::array<std::int32_t, AreaCount> AreaScores{};

void AdjustAreaScore(InterestArea area, bool checked) {
    AreaScores[AreaIndex(area)] += checked ? 1 : -1;
}

} // namespace assessment

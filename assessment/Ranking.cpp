/*
 * Picks the highest distinct scores with one pass over AreaScores per rank, then fetches each
 * winner's text through the shared ResultText.
 */
#include "Ranking.h"

#include "AreaTexts.h"
#include "ScoreTally.h"

#include <algorithm>
#include <span>

namespace assessment {

std::array<std::int32_t, RankCount> RankScores{};
std::string ResultText;

RankAreas RankTopThree() {
    RankScores.fill(0);
    RankAreas areas;
    for (std::size_t rank = 0; rank < RankCount; ++rank) {
        const auto higherRanks = std::span(RankScores).first(rank);
        for (std::size_t index = 0; index < AreaCount; ++index) {
            const std::int32_t score = AreaScores[index];
            const bool taken =
                std::find(higherRanks.begin(), higherRanks.end(), score) != higherRanks.end();
            // Strictly greater keeps the lowest area on a tie and leaves zero scores out. Scores
            // 4, 7, 7, 2 and then zeros give area 2 with 7, area 1 with 4 and area 4 with 2; area
            // 3 is not listed.
            if (score > RankScores[rank] && !taken) {
                RankScores[rank] = score;
                areas[rank] = AreaAt(index);
            }
        }
    }
    return areas;
}

void LookUpResultText(int n) {
    if (n < 1 || n > static_cast<int>(AreaCount))
        return;
    ResultText = AreaTexts[static_cast<std::size_t>(n - 1)];
}

ResultLines RankResultLines() {
    const RankAreas areas = RankTopThree();
    ResultLines lines;
    for (std::size_t rank = 0; rank < RankCount; ++rank) {
        if (!areas[rank])
            continue;
        LookUpResultText(AreaNumber(*areas[rank]));
        lines[rank] = ResultText;
    }
    return lines;
}

} // namespace assessment

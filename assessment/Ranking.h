#pragma once

#include "InterestArea.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace assessment {

inline constexpr std::size_t RankCount = 3;

// The scores taken by ranks 1 to 3 in the last ranking.
extern std::array<std::int32_t, RankCount> RankScores;

// The areas of ranks 1 to 3. A rank is empty when fewer than three distinct
// positive scores exist.
using RankAreas = std::array<std::optional<InterestArea>, RankCount>;

// Ranks the areas by distinct score values in AreaScores; among equal scores the
// lowest area number wins and the others are not listed.
[[nodiscard]] RankAreas RankTopThree();

// The text of the last lookup; it outlives a single result.
extern std::string ResultText;

// Sets ResultText to the text of area `n`; any `n` outside 1..8 leaves it unchanged.
void LookUpResultText(int n);

// What one "Resultado" appends to each rank's box: the ranking, then each rank's area
// looked up through ResultText. A rank without an area gets no line, rather than a stale
// or repeated text.
using ResultLines = std::array<std::optional<std::string>, RankCount>;
[[nodiscard]] ResultLines RankResultLines();

} // namespace assessment

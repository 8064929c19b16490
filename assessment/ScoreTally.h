#pragma once

#include "InterestArea.h"

#include <array>
#include <cstdint>

namespace assessment {

// How many statements of each area are ticked, in area order. Kept up to date one
// tick at a time; nothing ever recounts the check boxes.
extern std::array<std::int32_t, AreaCount> AreaScores;

// A statement of `area` changed its tick; `checked` is its state after the change.
void AdjustAreaScore(InterestArea area, bool checked);

} // namespace assessment

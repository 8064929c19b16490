#pragma once

#include "InterestArea.h"

#include <array>
#include <string_view>

namespace assessment {

// One UTF-8 line per area, in area order.
extern const std::array<std::string_view, AreaCount> AreaTexts;

} // namespace assessment

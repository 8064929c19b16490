#pragma once

#include <cstddef>

namespace assessment {

// The numbering matters: ties in the ranking go to the lowest number.
enum class InterestArea : int {
    Arts = 1,
    ExactSciences = 2,
    LifeAndHealth = 3,
    Communications = 4,
    PeopleAndCommunity = 5,
    Business = 6,
    SocietyAndEnvironment = 7,
    Engineering = 8,
};

inline constexpr std::size_t AreaCount = 8;

[[nodiscard]] constexpr int AreaNumber(InterestArea area) {
    return static_cast<int>(area);
}

[[nodiscard]] constexpr std::size_t AreaIndex(InterestArea area) {
    return static_cast<std::size_t>(AreaNumber(area) - 1);
}

[[nodiscard]] constexpr InterestArea AreaAt(std::size_t index) {
    return static_cast<InterestArea>(static_cast<int>(index) + 1);
}

} // namespace assessment

#pragma once

#include "InterestArea.h"

#include <array>
#include <string_view>

namespace assessment {

inline constexpr int StatementCount = 80;

struct Statement {
    int number; // 1..80, shown by CheckBox<number>
    InterestArea area;
    std::string_view caption; // UTF-8
};

// In statement order: StatementCatalogue[n - 1] is statement n.
extern const std::array<Statement, StatementCount> StatementCatalogue;

} // namespace assessment

#pragma once

#include <QRect>

// Where the check box of statement `n` (1..80) stands in the questionnaire window.
[[nodiscard]] QRect StatementRect(int n);

#pragma once

#include <QString>

// The security policy's source for the page's one style sheet: its SHA-256 digest.
[[nodiscard]] QString StyleSource(const QString& style);

#pragma once

#include <QString>

// Stops the page's build with a message: the page cannot show what the windows hold.
[[noreturn]] void Fail(const QString& message);

#pragma once

#include "ControlWalk.h"

#include <vector>

// Every kind of control the page can show, by its walk, in the order they are tried.
[[nodiscard]] const std::vector<KindWalk>& ControlKinds();

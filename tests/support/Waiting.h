#pragma once
// What the tests that drive the program from outside, as a user would, share: a failure
// said once, and waiting for a condition with a deadline instead of a fixed sleep.

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

using Clock = std::chrono::steady_clock;

// How long one step of a user's may take, on a slow machine too.
inline constexpr auto StepLimit = std::chrono::seconds(10);

inline std::string WithinStepLimit() {
    return " within " + std::to_string(StepLimit.count()) + " s";
}

inline int Fail(const std::string& what) {
    std::printf("FAIL: %s\n", what.c_str());
    std::fflush(stdout);
    return 1;
}

// Polls a condition every 50 ms until it holds or the deadline passes; the condition is
// asked once more at the deadline.
inline bool WaitUntil(const std::function<bool()>& condition, Clock::duration limit) {
    for (const auto deadline = Clock::now() + limit;;
         std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
        if (condition())
            return true;
        if (Clock::now() >= deadline)
            return false;
    }
}

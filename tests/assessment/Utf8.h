#pragma once

#include <cstddef>
#include <string_view>

// Characters, not bytes: every byte that does not continue a UTF-8 sequence starts one.
[[nodiscard]] inline std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1U : 0U;
    return count;
}

[[nodiscard]] inline std::size_t WordCount(std::string_view text) {
    std::size_t count = 0;
    bool inWord = false;
    for (const char c : text) {
        const bool space = c == ' ';
        count += (!space && !inWord) ? 1U : 0U;
        inWord = !space;
    }
    return count;
}

#pragma once

#include <QIcon>

#include <cstdint>
#include <span>
#include <string_view>

// A picture built into the program as premultiplied ARGB pixels, row by row.
struct BuiltInPicture {
    std::string_view set;
    int width;
    int height;
    const std::uint32_t* pixels;
};

// Made at build time from the window icons and the toolkit's stock button glyphs.
[[nodiscard]] std::span<const BuiltInPicture> BuiltInPictures();

// Every picture of `set`, one per size, ready to draw without decoding anything.
[[nodiscard]] QIcon BuiltInIcon(std::string_view set);

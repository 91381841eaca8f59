#pragma once
// Colours with 8 bits a channel, straight (not premultiplied) alpha.

#include <cstdint>

namespace engine {

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color kWhite{255, 255, 255, 255};
inline constexpr Color kBlack{0, 0, 0, 255};

}  // namespace engine

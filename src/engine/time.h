#pragma once
// Game time. Durations are seconds in single precision, so that 0.25s, 4s and 1.5f * 1s all read as what they are.

#include <chrono>

namespace engine {

using Seconds = std::chrono::duration<float>;
using namespace std::chrono_literals;

// One frame of the fixed clock: the game always advances by this much, whatever the display does.
inline constexpr Seconds kFrame{1.0f / 60};

}  // namespace engine

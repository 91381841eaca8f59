#pragma once
// What a particle file says (docs/particles.md), read from the bytes of an XML or binary property list. A key of the
// wrong type keeps its default after one log line; a file that is no property list, or names no picture, reads as
// nothing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"

namespace engine {

// Each particle draws its own value between the two ends.
struct Range {
    float low = 0;
    float high = 0;
    constexpr Range() = default;
    constexpr Range(float both) : low(both), high(both) {}  // NOLINT(google-explicit-constructor): reads as a number
    constexpr Range(float from, float to) : low(from), high(to) {}
    friend constexpr bool operator==(Range, Range) = default;
};

struct ParticleRecipe {
    std::vector<std::string> pictures;
    std::vector<Color> colors{kWhite};
    float burst = 0;
    float rate = 0;
    std::optional<float> duration;  // for ever when not given
    float warmUp = 0;
    Size area;
    Range life = 1;
    Range angle{0, 360};
    Range speed = 0;
    Point gravity;
    float drag = 0;
    Range size = 16;
    float growth = 1;
    Range rotation = 0;
    Range spin = 0;
    bool aligned = false;
    float opacity = 1;
    float fadeIn = 0;
    float fadeOut = 0.3f;
    bool additive = false;
    bool trail = false;
};

// `name` is the file's name, for the log lines.
std::optional<ParticleRecipe> readParticleFile(std::string_view bytes, const std::string& name);

}  // namespace engine

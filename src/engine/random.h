#pragma once
// Random numbers for the game's choices. They come from the system's arc4random unless a test or the replay driver
// puts a seeded source in its place, so that the same seed gives the same game.

#include <cstdint>
#include <functional>

namespace engine {

std::uint32_t random();
void seedRandom(std::uint32_t seed);
// Back to the system's source.
void unseedRandom();

}  // namespace engine

/*
 * One optional generator, shared by the whole program, is tested on each draw; seeding again
 * restarts its sequence.
 */
#include "random.h"

#include <cstdlib>
#include <optional>
#include <random>

namespace engine {

namespace {
std::optional<std::mt19937> seeded;
}

std::uint32_t random() { return seeded ? static_cast<std::uint32_t>((*seeded)()) : arc4random(); }

void seedRandom(std::uint32_t seed) { seeded.emplace(seed); }

void unseedRandom() { seeded.reset(); }

}  // namespace engine

#pragma once
// Keeps the game to one tick for every real sixtieth of a second, whatever the display's rate and with or without
// vsync. After a stall (a slow frame, a debugger) the lost time is dropped rather than caught up, so the game never
// jumps ahead.

#include <chrono>
#include <cstdint>

namespace desktop {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;  // monotonic, in nanoseconds
    using Frames = std::chrono::duration<std::int64_t, std::ratio<1, 60>>;

    explicit FramePacer(Clock::time_point now) { restart(now); }

    // True when a tick is due, which the pacer then counts as run.
    bool due(Clock::time_point now);
    // When the next tick falls due: the time to sleep until.
    Clock::time_point next() const { return origin_ + std::chrono::duration_cast<Clock::duration>(Frames{ticks_}); }
    // The first tick is due at once, as after the background.
    void restart(Clock::time_point now);

private:
    // A wake-up this early still takes its tick, so that a loop that sleeps a hair short keeps its rate.
    static constexpr Clock::duration kSlack = std::chrono::milliseconds{1};

    // Counting ticks from one origin keeps the sixtieths exact over any run.
    Clock::time_point origin_;
    std::int64_t ticks_ = 0;
};

}  // namespace desktop

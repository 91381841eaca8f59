#include "frame_pacer.h"

namespace desktop {

bool FramePacer::due(Clock::time_point now) {
    Clock::time_point dueAt = next();
    if (now + kSlack < dueAt) {
        return false;
    }
    ++ticks_;
    if (now - dueAt > std::chrono::duration_cast<Clock::duration>(Frames{1}) / 2) {
        // Half a frame late or more: a stall. Its time is dropped, and the count starts again from here.
        origin_ = now;
        ticks_ = 1;
    }
    return true;
}

void FramePacer::restart(Clock::time_point now) {
    origin_ = now;
    ticks_ = 0;
}

}  // namespace desktop

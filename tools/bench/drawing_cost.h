#pragma once
// What drawing cost over a stretch of frames, added up frame by frame from the screen's own count, so that a benchmark
// can report it per frame.

#include "platform/sdl/screen.h"

namespace bench {

struct DrawingCost {
    double framesShown = 0, quads = 0, pieces = 0, calls = 0, solidScreens = 0, blendedScreens = 0;

    void add(const platform::FrameCost& cost) {
        ++framesShown;
        quads += cost.quads;
        pieces += cost.pieces;
        calls += cost.calls;
        solidScreens += cost.solidScreens;
        blendedScreens += cost.blendedScreens;
    }
};

}  // namespace bench

#pragma once
// The styling rooms played as a child plays them, on the harness of the desk levels; a finger here rests a moment on
// a choice before it lifts, as a child's does over the model.

#include "levels/desks/desk_test.h"

namespace airport::testing {

class RoomTest : public DeskTest {
public:
    using DeskTest::DeskTest;

    // A finger that slides from one point to another over a few frames, rests, then lifts.
    void drag(engine::Point from, engine::Point to, int steps = 20) {
        game().input().press(0, from);
        frame();
        slide(from, to, steps);
        run(0.2s);
        game().input().lift(0, to);
        frame();
    }
};

}  // namespace airport::testing

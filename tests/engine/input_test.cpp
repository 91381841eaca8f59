// Touches and keys on their way from the platform to the running scene's listeners.

#include "engine/input.h"

#include <string>
#include <vector>

#include "engine_test.h"

namespace engine::testing {
namespace {

// Listeners append to one shared list, so comparing it checks the order of the calls as well as
// who was called.
class InputTest : public GameTest {
protected:
    // A listener on a new node of the scene that writes what it hears into `heard`.
    TouchListener& sharing(const std::string& name, int z = 0) {
        auto& listener = box({}, {.z = z}).listen(std::make_unique<TouchListener>());
        listener.began = [this, name](const Touch&) { heard.push_back(name + " began"); };
        // Only x is written, cut to a whole number; a change in y leaves no trace here.
        listener.moved = [this, name](const Touch& t) {
            heard.push_back(name + " moved " + std::to_string(int(t.at.x)));
        };
        listener.ended = [this, name](const Touch&) { heard.push_back(name + " ended"); };
        return listener;
    }
    // The answer of `began` decides the claim: `takes` true keeps the touch for this listener. No
    // `moved` is set, so drags go unrecorded.
    ClaimingTouchListener& claiming(const std::string& name, int z, bool takes) {
        auto& listener = box({}, {.z = z}).listen(std::make_unique<ClaimingTouchListener>());
        listener.began = [this, name, takes](const Touch&) {
            heard.push_back(name + " asked");
            return takes;
        };
        listener.ended = [this, name](const Touch&) { heard.push_back(name + " ended"); };
        return listener;
    }
    Input& input() { return game_.input(); }

    std::vector<std::string> heard;
};

// The menu at z 10 is asked before the sprite at 5 and claims the touch, so neither the sprite nor
// the layer hears of it.
TEST_F(InputTest, TheTopmostListenerHearsFirstAndAClaimKeepsTheTouch) {
    sharing("layer", 0);
    claiming("menu", 10, true);
    claiming("sprite", 5, false);
    // Press and lift both wait for the one frame below, which delivers them in this order.
    input().press(0, {10, 10});
    input().lift(0, {10, 10});
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"menu asked", "menu ended"}));
}

// "back" is added before "front" yet hears later: z-order decides, not arrival. The button
// refuses, so the touch goes on to both.
TEST_F(InputTest, UnclaimedTouchesAreSharedWithEveryListener) {
    sharing("back", 0);
    claiming("button", 10, false);
    sharing("front", 5);
    input().press(0, {10, 10});
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"button asked", "front began", "back began"}));
}

TEST_F(InputTest, ASwitchedOffListenerHearsNothingNotEvenTheEndOfATouch) {
    auto& layer = sharing("layer");
    input().press(0, {10, 10});
    frame();
    // The press was delivered while the layer was on; switching off also withholds the end of that
    // touch, so a listener cannot count on `ended` for cleaning up.
    layer.setEnabled(false);
    input().drag(0, {20, 10});
    input().lift(0, {20, 10});
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"layer began"}));
}

TEST_F(InputTest, AFrameDeliversOneMovePerFingerAtItsLatestPlace) {
    sharing("layer");
    input().press(0, {10, 10});
    input().press(1, {500, 10});
    frame();
    // Each finger drags 49 times within one frame, to x 59 and x 559; only these last places are
    // reported, one move per finger.
    for (int x = 11; x < 60; ++x) {
        input().drag(0, {float(x), 10});
        input().drag(1, {float(x + 500), 10});
    }
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"layer began", "layer began", "layer moved 59", "layer moved 559"}));
}

TEST_F(InputTest, PointsStayInsideTheViewAndACancelledTouchEnds) {
    Point last;
    auto& layer = sharing("layer");
    // Replaces the recording call-back, since the place is what matters: x -40 becomes 0 and y 900
    // becomes 768, the top of the view.
    layer.ended = [&](const Touch& t) { last = t.at; };
    input().press(0, {-40, 900});
    input().cancel(0);
    frame();
    EXPECT_EQ(last, (Point{0, 768}));
    EXPECT_FALSE(input().fingerDown(0));
}

TEST_F(InputTest, NothingIsDeliveredDuringAFade) {
    auto next = std::make_unique<Scene>("Next");
    auto& listener = next->add<Node>().listen(std::make_unique<TouchListener>());
    int began = 0;
    listener.began = [&](const Touch&) { ++began; };
    game_.replaceScene(std::move(next), 0.25s);
    input().press(0, {10, 10});
    input().lift(0, {10, 10});
    // This frame falls within the fade, so the first touch is dropped, not kept for later: the
    // count ends at 1, not 2.
    frame();
    run(0.25s);
    input().press(0, {10, 10});
    frame();
    EXPECT_EQ(began, 1);
}

TEST_F(InputTest, KeyReleasesReachEveryKeyListenerThatIsOn) {
    int released = 0;
    auto& keys = box({}).listen(std::make_unique<KeyListener>());
    keys.released = [&] { ++released; };
    input().releaseKey();
    frame();
    // The second release finds the listener off and adds nothing to the count.
    keys.setEnabled(false);
    input().releaseKey();
    frame();
    EXPECT_EQ(released, 1);
}

}  // namespace
}  // namespace engine::testing

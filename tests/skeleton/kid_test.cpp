// The test child that the asset tool builds from its drawing and rig: it stands where it was drawn, walks and blinks.

#include <cmath>
#include <numbers>

#include "skeleton_test.h"

namespace engine::testing {
namespace {

class KidTest : public SkeletonTest {
protected:
    KidTest() : SkeletonTest(KID_ASSETS) {}
    Skeleton& kid(const Place& place = {}) { return load("Kid.json", "Kid.atlas", 1, place); }
};

// Slots in drawing order, as the rig lists them.
constexpr std::size_t kThighLeft = 0, kEyes = 6;

TEST_F(KidTest, StandsOnItsFeetWithTheSizeItWasDrawnAt) {
    Skeleton& skeleton = kid({.at = {500, 100}, .scale = 0.5f});
    Rect bounds = skeleton.bounds();
    // The drawing is 120 x 240 with the child on the middle of its lower edge; the outer edges are ink lines.
    EXPECT_NEAR(bounds.left(), -36.67f, 0.01f);
    EXPECT_NEAR(bounds.right(), 36.67f, 0.01f);
    EXPECT_NEAR(bounds.bottom(), 0, 0.01f);
    EXPECT_NEAR(bounds.top(), 226, 0.01f);  // the hair's ink, 16 from the drawing's top less half a line
    EXPECT_TRUE(skeleton.box().contains({500, 195}));
    EXPECT_FALSE(skeleton.box().contains({520, 195}));
    EXPECT_FALSE(skeleton.box().contains({500, 215}));
}

TEST_F(KidTest, WalkingSwingsALegFromTheHipWhileTheHipsDip) {
    Skeleton& skeleton = kid();
    skeleton.setAnimation("Walking_Animation", true);
    Point setup = centre(drawn(skeleton)[kThighLeft]);
    expectNear(setup, {-10, 71}, 0.01f);  // the middle of the thigh as drawn
    run(0.25s);
    // A quarter stride: turned 25 degrees clockwise about the hip at (-10, 88), which has dipped by 3.
    constexpr float turn = 25 * std::numbers::pi_v<float> / 180;
    expectNear(centre(drawn(skeleton)[kThighLeft]), {-10 - 17 * std::sin(turn), 88 - 3 - 17 * std::cos(turn)}, 0.01f);
    run(0.75s);
    expectNear(centre(drawn(skeleton)[kThighLeft]), setup, 0.01f);  // a whole stride later, back where it started
}

TEST_F(KidTest, BlinksByShowingItsShutEyesForAMoment) {
    Skeleton& skeleton = kid();
    skeleton.setAnimation("Extra", true);
    auto eyesHeight = [&] {
        Quad eyes = drawn(skeleton)[kEyes];
        return eyes.corners[3].at.y - eyes.corners[0].at.y;
    };
    float open = eyesHeight();
    run(2s);
    EXPECT_LT(eyesHeight(), open * 0.7f);
    run(0.15s);
    EXPECT_NEAR(eyesHeight(), open, 0.5f);
}

}  // namespace
}  // namespace engine::testing

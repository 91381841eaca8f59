// The skeleton as a node: playing, holding, blending, resetting, its place, flip and opacity, and files that are
// missing or damaged.

#include "skeleton_test.h"

#include <cmath>
#include <numbers>

namespace engine::testing {
namespace {

// An arm: a shoulder at (0, 100) and an eye on the root, on a 64 x 256 page at two pixels a point.
constexpr const char* kArm = R"({
  "bones": [{"name": "root"}, {"name": "upper", "parent": "root", "y": 100}],
  "slots": [{"name": "upper", "bone": "upper", "picture": "upper"},
            {"name": "eye", "bone": "root", "picture": "open"}],
  "animations": {
    "Up": {"duration": 1, "bones": {"upper": {"rotate": [[0, 90]]}}},
    "Down": {"duration": 1, "bones": {"upper": {"rotate": [[0, 0], [1, -90, "linear"]]}},
             "slots": {"eye": {"picture": [[0.5, "shut"]], "opacity": [[0, 0.5]]}}}
  }})";
constexpr const char* kArmAtlas = R"({"page": "arm.png", "density": 2, "pictures": {
    "upper": {"x": 0, "y": 0, "width": 20, "height": 200, "left": 0, "bottom": 100},
    "open": {"x": 20, "y": 0, "width": 8, "height": 4, "left": -4, "bottom": 10},
    "shut": {"x": 20, "y": 4, "width": 8, "height": 2, "left": -4, "bottom": 10}}})";

class ArmTest : public SkeletonTest {
protected:
    ArmTest() {
        write("arm.json", kArm);
        write("arm.atlas", kArmAtlas);
        writePage("arm.png", 64, 256);
    }
    Skeleton& arm(const Place& place = {}) { return root_->add<Skeleton>("arm.json", "arm.atlas", place); }

    // The upper arm's turn, read back from where its picture is drawn: the line between the middles of its ends.
    static float turnOf(Skeleton& skeleton) {
        Quad upper = drawn(skeleton)[0];
        Point line = (upper.corners[3].at + upper.corners[2].at) * 0.5f -
                     (upper.corners[0].at + upper.corners[1].at) * 0.5f;
        return std::atan2(line.x, line.y) * 180 / std::numbers::pi_v<float>;
    }
};

TEST_F(ArmTest, PlaysFromTheSceneClockAndAnAnimationThatDoesNotLoopHoldsItsEnd) {
    Skeleton& skeleton = arm();
    skeleton.setAnimation("Down", false);
    EXPECT_EQ(skeleton.animation(), "Down");
    EXPECT_NEAR(turnOf(skeleton), 0, 1e-3f);
    run(0.5s);
    EXPECT_NEAR(turnOf(skeleton), -45, 1e-2f);
    run(1s);
    EXPECT_NEAR(turnOf(skeleton), -90, 1e-2f);  // held at its last moment
    EXPECT_EQ(skeleton.animation(), "Down");

    skeleton.setAnimation("Down", true);
    run(1.25s);  // the blend is long over: a quarter into the second round
    EXPECT_NEAR(turnOf(skeleton), -22.5f, 1e-2f);
}

TEST_F(ArmTest, ASkeletonOutsideTheRunningSceneStandsStill) {
    auto loose = std::make_unique<Skeleton>("arm.json", "arm.atlas");
    loose->setAnimation("Down", false);
    run(0.5s);
    EXPECT_NEAR(turnOf(*loose), 0, 1e-3f);
    Skeleton& added = root_->add(std::move(loose));
    run(0.5s);
    EXPECT_NEAR(turnOf(added), -45, 1e-2f);
}

TEST_F(ArmTest, ANewAnimationBlendsInFromThePresentPoseUnlessJustResetOrNoneWasSet) {
    Skeleton& skeleton = arm();
    skeleton.setAnimation("Up", true);
    EXPECT_NEAR(turnOf(skeleton), 90, 1e-3f);  // none before: no blend
    frames(10);
    skeleton.setAnimation("Down", false);
    EXPECT_NEAR(turnOf(skeleton), 90, 1e-2f);
    frames(3);  // a third of the blend, while Down has reached -4.5
    EXPECT_NEAR(turnOf(skeleton), 90 + (-4.5f - 90) / 3, 1e-2f);
    frames(6);  // 0.15 s: Down alone
    EXPECT_NEAR(turnOf(skeleton), -13.5f, 1e-2f);

    skeleton.resetPose();
    EXPECT_NEAR(turnOf(skeleton), 0, 1e-3f);
    skeleton.setAnimation("Up", true);
    EXPECT_NEAR(turnOf(skeleton), 90, 1e-3f);  // just reset: no blend
}

TEST_F(ArmTest, ResetGoesBackToTheSetupPoseAndClearingTheTrackStopsWhereItIs) {
    Skeleton& skeleton = arm();
    skeleton.setAnimation("Down", true);
    run(0.75s);
    EXPECT_EQ(drawn(skeleton).size(), 2u);
    EXPECT_EQ(drawn(skeleton)[1].tint.a, 128);  // the eye at half opacity, with its shut picture
    skeleton.clearTrack();
    EXPECT_EQ(skeleton.animation(), "");
    float held = turnOf(skeleton);
    run(0.5s);
    EXPECT_NEAR(turnOf(skeleton), held, 1e-6f);

    skeleton.resetPose();
    EXPECT_NEAR(turnOf(skeleton), 0, 1e-3f);
    EXPECT_EQ(drawn(skeleton)[1].tint.a, 255);
    // A reset while an animation plays lasts until the next frame poses it again.
    skeleton.setAnimation("Up", true);
    skeleton.resetPose();
    EXPECT_NEAR(turnOf(skeleton), 0, 1e-3f);
    frames(1);
    EXPECT_NEAR(turnOf(skeleton), 90, 1e-3f);
}

TEST_F(ArmTest, AnUnknownAnimationIsReportedAndChangesNothing) {
    Skeleton& skeleton = arm();
    skeleton.setAnimation("Down", false);
    run(0.5s);
    expectMissing("arm.json: Dance");
    skeleton.setAnimation("Dance", true);
    EXPECT_EQ(skeleton.animation(), "Down");
    EXPECT_NEAR(turnOf(skeleton), -45, 1e-2f);
    run(0.5s);
    EXPECT_NEAR(turnOf(skeleton), -90, 1e-2f);  // still Down, not looping and not restarted
}

TEST_F(ArmTest, TheOriginStandsOnThePositionAndBoundsAreTheSetupPictures) {
    Skeleton& skeleton = arm({.at = {300, 200}, .anchor = Point{0.5f, 0.5f}, .scale = 2});
    EXPECT_EQ(skeleton.bounds(), (Rect{{-4, 10}, {14, 190}}));
    EXPECT_EQ(skeleton.box(), (Rect{{292, 220}, {28, 380}}));
    EXPECT_TRUE(skeleton.box().contains({310, 590}));   // the arm's upper end
    EXPECT_FALSE(skeleton.box().contains({290, 590}));  // beside it
    EXPECT_FALSE(skeleton.box().contains({300, 215}));  // below the eye

    // Children hang from the origin, and the skeleton's picture follows its scale there.
    Node& badge = skeleton.add<Node>(Place{.at = {0, 100}});
    expectNear(badge.toWorld(Point{0, 0}), {300, 400});
    expectNear(centre(drawn(skeleton)[0]), {310, 500});
}

TEST_F(ArmTest, FlippingMirrorsTheWholeCharacterAboutItsOriginButNotItsChildren) {
    Skeleton& skeleton = arm({.at = {100, 0}});
    Node& badge = skeleton.add<Node>(Place{.at = {20, 0}});
    skeleton.setAnimation("Up", true);
    Point before = centre(drawn(skeleton)[0]);
    skeleton.setFlipX(true);
    Point after = centre(drawn(skeleton)[0]);
    expectNear(after, {200 - before.x, before.y});
    EXPECT_NEAR(turnOf(skeleton), -90, 1e-3f);
    EXPECT_EQ(skeleton.bounds(), (Rect{{-10, 10}, {14, 190}}));
    expectNear(badge.toWorld(Point{0, 0}), {120, 0});
}

TEST_F(ArmTest, OpacityMultipliesEverySlotAndAHiddenSkeletonDrawsNothing) {
    Skeleton& skeleton = arm({.opacity = 128});
    skeleton.setAnimation("Down", false);
    auto quads = drawn(skeleton);
    EXPECT_EQ(quads[0].tint.a, 128);
    EXPECT_EQ(quads[1].tint.a, 64);
    skeleton.hide();
    EXPECT_TRUE(drawn(skeleton).empty());
}

struct Broken {
    const char* name;
    const char* json;
    const char* atlas;
    const char* reported;
};

TEST_F(SkeletonTest, AMissingOrDamagedFileGivesAnEmptySkeletonThatNeverCrashes) {
    write("good.json", kArm);
    write("good.atlas", kArmAtlas);
    write("nopage.atlas", R"({"page": "gone.png", "density": 2, "pictures": {"upper": {"x": 0, "y": 0,
        "width": 2, "height": 2, "left": 0, "bottom": 0}, "open": {"x": 0, "y": 0, "width": 2, "height": 2,
        "left": 0, "bottom": 0}, "shut": {"x": 0, "y": 0, "width": 2, "height": 2, "left": 0, "bottom": 0}}})");
    write("garbage.json", std::string(200000, '{'));
    write("empty.json", "");
    const Broken cases[] = {
        {"NoSkeletonFile", "gone.json", "good.atlas", "gone.json"},
        {"NoAtlasFile", "good.json", "gone.atlas", "gone.atlas"},
        {"NoPage", "good.json", "nopage.atlas", "gone.png"},
        {"DeeplyNestedGarbage", "garbage.json", "good.atlas", "garbage.json: the skeleton is not JSON"},
        {"EmptyFile", "empty.json", "good.atlas", "empty.json: the skeleton is not JSON"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.name);
        expectMissing(c.reported);
        Skeleton& skeleton = load(c.json, c.atlas, 1, {.at = {50, 50}});
        EXPECT_TRUE(skeleton.empty());
        skeleton.setAnimation("Up", true);
        skeleton.resetPose();
        skeleton.clearTrack();
        frames(2);
        EXPECT_EQ(skeleton.animation(), "");
        EXPECT_TRUE(drawn(skeleton).empty());
        EXPECT_TRUE(skeleton.bounds().empty());
        EXPECT_FALSE(skeleton.box().contains({50, 50}));
        EXPECT_EQ(skeleton.describe(), c.json);
    }
}

}  // namespace
}  // namespace engine::testing

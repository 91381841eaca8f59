// Reading a skeleton and its atlas, and the poses that its keys give: easings, holds, picture swaps and the bone tree.

#include "engine/skeleton/rig.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::testing {
namespace {

// Three pictures on a 64 x 64 page at two pixels a point.
constexpr const char* kAtlas = R"({"page": "arm.png", "density": 2, "pictures": {
    "upper": {"x": 0, "y": 0, "width": 20, "height": 200, "left": -5, "bottom": 100},
    "open": {"x": 20, "y": 0, "width": 4, "height": 4, "left": -1, "bottom": -1},
    "shut": {"x": 24, "y": 0, "width": 4, "height": 2, "left": -1, "bottom": -1}}})";

void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

Rig read(const std::string& animations, float scale = 1) {
    std::string skeleton = R"({"bones": [{"name": "root"}, {"name": "upper", "parent": "root", "y": 100},
                                         {"name": "lower", "parent": "upper", "y": 200}],
                               "slots": [{"name": "upper", "bone": "upper", "picture": "upper"},
                                         {"name": "eye", "bone": "root", "picture": "open"}],
                               "animations": {)" +
                           animations + "}}";
    std::string problem;
    auto rig = readRig(skeleton, kAtlas, scale, problem);
    EXPECT_TRUE(rig) << problem;
    return rig.value_or(Rig{});
}

float turnAt(const Rig& rig, const char* animation, Seconds time) {
    return Pose::of(rig, *rig.animation(animation), time).bones[1].rotation;
}

struct EaseCase {
    const char* ease;
    float quarterWay;  // the value a quarter of the way from 0 to 100
};

TEST(Rig, EachEasingReachesItsKeyAsNamedAndTracksHoldOutsideTheirKeys) {
    const EaseCase cases[] = {{"linear", 25}, {"smooth", 15.625f}, {"in", 1.5625f}, {"out", 57.8125f}, {"step", 0}};
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.ease);
        Rig rig = read(std::string(R"("Swing": {"bones": {"upper": {"rotate": [[1, 0], [2, 100, ")") + c.ease +
                       R"("]]}}})");
        EXPECT_NEAR(turnAt(rig, "Swing", 1.25s), c.quarterWay, 1e-3f);
        EXPECT_NEAR(turnAt(rig, "Swing", 0.5s), 0, 1e-6f);  // before the first key: its value
        EXPECT_NEAR(turnAt(rig, "Swing", 2s), 100, 1e-6f);
        EXPECT_NEAR(turnAt(rig, "Swing", 3s), 100, 1e-6f);     // after the last: the last's
        EXPECT_FLOAT_EQ(rig.animation("Swing")->duration, 2);  // without a duration: the last key's time
    }
    // No easing named: smooth.
    Rig rig = read(R"("Swing": {"bones": {"upper": {"rotate": [[1, 0], [2, 100]]}}})");
    EXPECT_NEAR(turnAt(rig, "Swing", 1.25s), 15.625f, 1e-3f);
}

TEST(Rig, AChildBoneFollowsItsTurnedMovedAndScaledParent) {
    Rig rig = read(R"("Bend": {"bones": {"upper": {"rotate": [[0, 90]]}, "lower": {"rotate": [[0, 90]]}}},
                      "Shift": {"bones": {"upper": {"move": [[0, 10, -20]], "scale": [[0, 1, 2]]}}})",
                   2);
    // At scale 2 the shoulder is at (0, 200), the elbow at (0, 400) and the hand at (0, 600).
    Pose bend = Pose::of(rig, *rig.animation("Bend"), 0s);
    auto bones = bend.boneTransforms(rig);
    // The upper arm turns to point right, so the elbow is at (200, 200); the lower arm turns once more and hangs down.
    expectNear(bones[2].apply({0, 400}), {200, 200});
    EXPECT_NEAR(bones[2].apply({0, 600}).x, 200, 1e-3f);
    EXPECT_NEAR(bones[2].apply({0, 600}).y, 0, 1e-3f);

    Pose shift = Pose::of(rig, *rig.animation("Shift"), 0s);
    bones = shift.boneTransforms(rig);
    // Moves scale with the skeleton; the upper arm doubles its length about the shoulder and the hand follows.
    EXPECT_NEAR(bones[2].apply({0, 600}).x, 20, 1e-3f);
    EXPECT_NEAR(bones[2].apply({0, 600}).y, 200 - 40 + 800, 1e-3f);
    EXPECT_NEAR(bones[0].apply({3, 4}).x, 3, 1e-6f);  // the root is not mentioned: it stays
}

TEST(Rig, PictureKeysSwapASlotsPictureOrShowNothing) {
    Rig rig = read(R"("Blink": {"duration": 4, "slots": {"eye": {"picture": [[1, "shut"], [2, ""], [3, "open"]],
                                                                  "opacity": [[0, 1], [4, 0, "linear"]]}}})");
    const Animation& blink = *rig.animation("Blink");
    auto shown = [&](Seconds t) {
        int picture = Pose::of(rig, blink, t).slots[1].picture;
        return picture == kNoPicture ? std::string("nothing") : rig.pictures[picture].name;
    };
    EXPECT_EQ(shown(0.5s), "open");  // the slot's own picture until the first key
    EXPECT_EQ(shown(1s), "shut");
    EXPECT_EQ(shown(2.5s), "nothing");
    EXPECT_EQ(shown(3.5s), "open");
    EXPECT_NEAR(Pose::of(rig, blink, 3s).slots[1].opacity, 0.25f, 1e-4f);
    EXPECT_EQ(Pose::of(rig, blink, 3s).slots[0].picture, rig.slots[0].picture);  // the other slot stays
}

TEST(Rig, PlacesScaleAndBoundsCoverTheSetupPictures) {
    Rig rig = read("", 2);
    EXPECT_EQ(rig.pictures[0].over, (Rect{{-10, 200}, {20, 200}}));  // 20 x 200 pixels at 2 a point, doubled
    EXPECT_EQ(rig.bounds(), (Rect{{-10, -2}, {20, 402}}));
}

struct Damage {
    const char* name;
    std::string skeleton;
    std::string atlas = kAtlas;
};

TEST(Rig, DamagedFilesAreRefusedWithAReason) {
    const std::string bones = R"("bones": [{"name": "root"}])";
    const Damage cases[] = {
        {"NotJson", "{\"bones\": ["},
        {"DeepNesting", std::string(100000, '[')},
        {"DeepValidNesting", std::string(50000, '[') + std::string(50000, ']')},
        {"NoBones", R"({"slots": []})"},
        {"ParentListedAfter", R"({"bones": [{"name": "arm", "parent": "root"}, {"name": "root"}]})"},
        {"TwoBonesOfOneName", R"({"bones": [{"name": "root"}, {"name": "root"}]})"},
        {"PivotNotANumber", R"({"bones": [{"name": "root", "x": "12"}]})"},
        {"SlotOnNoBone", "{" + bones + R"(, "slots": [{"name": "eye", "bone": "head"}]})"},
        {"PictureNotInTheAtlas", "{" + bones + R"(, "slots": [{"name": "eye", "bone": "root", "picture": "x"}]})"},
        {"KeyOfTheWrongLength", "{" + bones + R"(, "animations": {"A": {"bones": {"root": {"move": [[0, 1]]}}}}})"},
        {"UnknownEasing",
         "{" + bones + R"(, "animations": {"A": {"bones": {"root": {"rotate": [[0, 1, "wobbly"]]}}}}})"},
        {"NegativeTime", "{" + bones + R"(, "animations": {"A": {"bones": {"root": {"rotate": [[-1, 1]]}}}}})"},
        {"UnknownBoneInAnimation", "{" + bones + R"(, "animations": {"A": {"bones": {"leg": {"rotate": [[0, 1]]}}}}})"},
        {"UnknownSlotInAnimation",
         "{" + bones + R"(, "animations": {"A": {"slots": {"eye": {"opacity": [[0, 1]]}}}}})"},
        {"AtlasNotJson", "{" + bones + "}", "{"},
        {"AtlasWithoutPage", "{" + bones + "}", R"({"density": 1, "pictures": {}})"},
        {"PictureWithoutPlace", "{" + bones + "}", R"({"page": "p.png", "pictures": {"a": {"x": 1}}})"},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        EXPECT_FALSE(readRig(c.skeleton, c.atlas, 1, problem));
        EXPECT_FALSE(problem.empty());
    }
}

}  // namespace
}  // namespace engine::testing

// Places, boxes and drawing order of nodes.

#include <cmath>

#include "engine_test.h"

namespace engine::testing {
namespace {

using NodeTest = GameTest;

void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(NodeTest, ChildrenArePlacedFromTheLowerLeftOfTheirParentsPicture) {
    Node& parent = box({200, 100}, {.at = {500, 400}, .anchor = Point{0.5f, 0.5f}, .scale = 2});
    Node& child = box({10, 10}, {.at = {20, 30}}, &parent);
    // The parent's lower left is at (500 - 200, 400 - 100); the child's place doubles with it.
    expectNear(child.toWorld(Point{0, 0}), {340, 360});
    expectNear(parent.toLocal({340, 360}), {20, 30});
}

TEST_F(NodeTest, RotationTurnsClockwiseAndSkewTurnsEachAxis) {
    Node& turned = box({0, 0}, {.rotation = 90});
    expectNear(turned.toParent().apply({1, 0}), {0, -1});
    expectNear(turned.toParent().apply({0, 1}), {1, 0});
    turned.setRotationSkew(0, 90);  // only the horizontal axis turns
    expectNear(turned.toParent().apply({1, 0}), {0, -1});
    expectNear(turned.toParent().apply({0, 1}), {0, 1});
}

TEST_F(NodeTest, BoxesIncludeTheirEdgesAndExistForHiddenNodes) {
    Node& node = box({100, 50}, {.at = {10, 20}, .hidden = true});
    EXPECT_EQ(node.box(), (Rect{{10, 20}, {100, 50}}));
    EXPECT_TRUE(node.box().contains({10, 20}));
    EXPECT_TRUE(node.box().contains({110, 70}));
    EXPECT_FALSE(node.box().contains({110.01f, 70}));
}

TEST_F(NodeTest, ANodeAtScaleZeroIsNeverHitAndYieldsNoNaN) {
    Node& parent = box({100, 100}, {.at = {50, 50}, .anchor = Point{0.5f, 0.5f}, .scale = {0, 1}});
    Node& child = box({100, 100}, {}, &parent);
    EXPECT_FALSE(parent.box().contains({50, 50}));
    EXPECT_FALSE(child.worldBox().contains({50, 50}));
    Point local = child.toLocal({50, 50});
    EXPECT_FALSE(std::isnan(local.x) || std::isnan(local.y));
    EXPECT_FALSE(child.bounds().contains(local));
}

TEST_F(NodeTest, DrawingOrderFollowsZThenArrivalAndGlobalZOverridesTheTree) {
    Node& parent = box({}, {.z = 0});
    Node& behind = box({}, {.z = -1}, &parent);
    Node& first = box({}, {.z = 1}, &parent);
    Node& second = box({}, {.z = 1}, &parent);
    Node& over = box({}, {.z = 0, .globalZ = 1});
    Node& after = box({}, {.z = 5});
    Node& overChild = box({}, {}, &over);

    auto order = [&] {
        auto nodes = root_->inDrawingOrder(true);
        nodes.erase(nodes.begin());  // the scene itself
        return nodes;
    };
    EXPECT_EQ(order(), (std::vector<Node*>{&behind, &parent, &first, &second, &after, &over, &overChild}));

    first.setZOrder(1);  // given its z-order again: on top of its equals
    EXPECT_EQ(order(), (std::vector<Node*>{&behind, &parent, &second, &first, &after, &over, &overChild}));
}

TEST_F(NodeTest, RemovalWaitsForTheDispatchAndStopsTheNodeAtOnce) {
    Node& doomed = box({10, 10}, {.tag = 7});
    int ticks = 0;
    auto handle = doomed.handle<Node>();
    doomed.everyFrame("count", [&] {
        ++ticks;
        doomed.removeFromParent();
        EXPECT_EQ(doomed.tag(), 7);  // still alive within the call-back
        EXPECT_FALSE(doomed.running());
        EXPECT_FALSE(handle);  // but as good as gone to whoever holds a handle
    });
    frame();
    frame();
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(root_->childWithTag(7), nullptr);
}

}  // namespace
}  // namespace engine::testing

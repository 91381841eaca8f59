// Places, boxes and drawing order of nodes.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

// Nodes hung in the order of the walk, each at a global z-order (0 takes its parent's): the drawing order is the walk,
// stably sorted by global z-order, however many of them there are.
TEST_F(NodeTest, DrawingOrderKeepsTheWalkWithinEachGlobalZ) {
    const std::vector<std::vector<float>> cases = {
        {0, 0, 0},
        {2, -1, 0, 2, 1, -1, 0, 1},
        {9, 3, 7, 1, 8, 2, 6, 0, 5, 4, -2, 3, 9, -3, 1},  // more global z-orders than a scene usually has
    };
    for (const auto& levels : cases) {
        root_->removeAllChildren();
        std::vector<std::pair<float, Node*>> walk;
        for (float level : levels) {
            Node& node = box({}, {.globalZ = level});
            Node& child = box({}, {}, &node);  // drawn at its parent's
            walk.emplace_back(level, &node);
            walk.emplace_back(level, &child);
        }
        std::stable_sort(walk.begin(), walk.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Node*> expected;
        expected.reserve(walk.size());
        for (const auto& [level, node] : walk) {
            expected.push_back(node);
        }
        auto nodes = root_->inDrawingOrder(true);
        std::erase(nodes, root_);
        EXPECT_EQ(nodes, expected) << levels.size() << " nodes";
    }
}

TEST(DrawListTest, QuadsComeInGlobalZOrderAndInTheOrderAddedAmongEquals) {
    DrawList list;
    auto quad = [](float x) { return Quad{.corners = {Vertex{{x, 0}, {}}}}; };
    auto xs = [&] {
        std::vector<float> at;
        for (const Quad& each : list.quads()) {
            at.push_back(each.corners[0].at.x);
        }
        return at;
    };
    list.add(quad(1));
    list.add(quad(2), 1);
    list.add(quad(3));
    EXPECT_EQ(xs(), (std::vector<float>{1, 3, 2}));
    list.add(quad(4), -1);  // after the list was read
    list.add(quad(5), 1);
    EXPECT_EQ(xs(), (std::vector<float>{4, 1, 3, 2, 5}));
    list.clear();
    list.add(quad(6), 2);
    list.add(quad(7), 2);
    EXPECT_EQ(xs(), (std::vector<float>{6, 7}));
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

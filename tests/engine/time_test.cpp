// Actions and timers on the game's fixed clock.

#include <vector>

#include "engine_test.h"

namespace engine::testing {
namespace {

using TimeTest = GameTest;

TEST_F(TimeTest, LeftoverTimeCarriesSoALongSequenceKeepsToItsClock) {
    // 120 steps of 0.25 s: without carrying what a frame leaves over, each would round up to 16 frames.
    std::vector<Action> steps(120, wait(0.25s));
    // Stays 0 if the sequence has not ended within the 31 s run, which fails the check too.
    Seconds endedAt{0};
    steps.emplace_back([&] { endedAt = game_.clock(); });
    box({}).run(sequence(steps));
    run(31s);
    EXPECT_NEAR(endedAt.count(), 30, kFrame.count());
}

TEST_F(TimeTest, TweensArriveExactlyAndTogetherEndsWithTheLongest) {
    Node& node = box({10, 10});
    bool done = false;
    // After 1 s the move and the fade are done and the scaling is halfway. The last step waits for
    // the longest of the three, so `done` turns true at 2 s.
    node.run(sequence(together(moveTo(1s, {100, 50}), scaleTo(2s, 3), fadeTo(0.5s, 0)), [&] { done = true; }));
    run(1s);
    EXPECT_EQ(node.position(), (Point{100, 50}));
    EXPECT_EQ(node.opacity(), 0);
    EXPECT_FALSE(done);
    run(1s);
    EXPECT_EQ(node.scaleX(), 3);
    EXPECT_TRUE(done);
}

TEST_F(TimeTest, EasingsAndJumpsEndWhereTheyAreSent) {
    struct Case {
        const char* name;
        Action action;
        Point end;
    };
    const Case cases[] = {
        {"bounce", bounceOut(moveTo(1s, {30, 40})), {30, 40}},
        {"jump", jumpTo(2s, {60, 0}, 15, 3), {60, 0}},
        {"jump by", jumpBy(2s, {0, 10}, 15, 2), {0, 10}},
        {"move by", repeat(moveBy(0.5s, {5, 0}), 4), {20, 0}},
    };
    for (const Case& c : cases) {
        Node& node = box({});
        node.run(c.action);
        // The extra frame leaves room for a duration that does not end exactly on a frame.
        run(c.action.duration() + kFrame);
        EXPECT_NEAR(node.x(), c.end.x, 1e-3f) << c.name;
        EXPECT_NEAR(node.y(), c.end.y, 1e-3f) << c.name;
    }
}

// From 350 to 10 the short way is 20 degrees up, so halfway stands at 360; the long way down would
// stand at 180. The angle is not wrapped to 0 on the way.
TEST_F(TimeTest, RotateToTakesTheShorterWayRound) {
    Node& node = box({}, {.rotation = 350});
    node.run(rotateTo(1s, 10));
    run(0.5s);
    EXPECT_NEAR(node.rotation(), 360, 1e-3f);
}

// An instant uses up no time, so repeating it until the frame's time is spent would never end. Ten
// frames give ten calls.
TEST_F(TimeTest, ForeverOfAnInstantRunsOnceAFrameInsteadOfHanging) {
    int calls = 0;
    box({}).run(forever(call([&] { ++calls; })));
    run(10 * kFrame);
    EXPECT_EQ(calls, 10);
}

TEST_F(TimeTest, AStepMayStopOrRemoveItsOwnNode) {
    Node& stopper = box({});
    int after = 0;
    // Stopping from within a step also drops the steps after it, so `after` is not raised.
    stopper.run(sequence([&] { stopper.stopActions(); }, [&] { ++after; }));
    Node& remover = box({});
    remover.run(sequence(wait(0.1s), removeSelf(), [&] { ++after; }));
    run(1s);
    EXPECT_EQ(after, 0);
    // The stopper is the one child left; the remover has gone, and its last step with it.
    EXPECT_EQ(root_->children().size(), 1u);
}

TEST_F(TimeTest, ActionsAndTimersWaitForTheirSceneToRun) {
    auto scene = std::make_unique<Scene>("Later");
    Node& node = scene->add<Node>();
    node.run(moveTo(1s, {10, 0}));
    int fired = 0;
    node.once("fire", 0.5s, [&] { ++fired; });
    // These frames must not use up any of the action's or the timer's time: both still need theirs
    // in full once the scene runs.
    run(1s);  // the scene is not running yet
    EXPECT_EQ(node.x(), 0);
    EXPECT_EQ(fired, 0);
    game_.replaceScene(std::move(scene));
    run(1s);
    EXPECT_EQ(node.x(), 10);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimeTest, TimersKeepTheirIntervalAndTheirKey) {
    Node& node = box({});
    int ticks = 0, duplicates = 0;
    node.every("tick", 0.5s, [&] { ++ticks; });
    node.every("tick", 0.1s, [&] { ++duplicates; });  // pending under the same key: ignored
    // 10 s at 0.5 s apart makes 20 ticks; the ignored second request changes neither the interval
    // nor the call-back.
    run(10s);
    EXPECT_EQ(ticks, 20);
    EXPECT_EQ(duplicates, 0);

    int once = 0;
    node.once("once", 1s, [&] { ++once; });
    // Ignored as well, because the first is still pending. Firing frees the key, which is why the
    // later request counts.
    node.once("once", 1s, [&] { ++once; });
    run(2s);
    EXPECT_EQ(once, 1);
    node.once("once", 1s, [&] { ++once; });  // no longer pending: asked for again
    run(2s);
    EXPECT_EQ(once, 2);
}

TEST_F(TimeTest, ATimerMayCancelItselfAndNodesTakeTheirTimersWithThem) {
    Node& node = box({});
    int ticks = 0;
    node.everyFrame("check", [&] {
        // Cancelled inside its own third call; the remaining frames of the second add no tick.
        if (++ticks == 3) {
            node.cancel("check");
        }
    });
    run(1s);
    EXPECT_EQ(ticks, 3);
    int orphan = 0;
    Node& doomed = box({});
    // An interval of 0 s would come due at the first frame, but the node is removed before any
    // frame has run.
    doomed.every("tick", 0s, [&] { ++orphan; });
    doomed.removeFromParent();
    run(1s);
    EXPECT_EQ(orphan, 0);
}

TEST_F(TimeTest, TwoSceneChangesInOneFrameAreSafeAndTheLastWins) {
    // Both changes are asked for from inside an action of the scene being replaced, while the
    // frame is still going through its nodes.
    box({}).run(call([&] {
        game_.replaceScene(std::make_unique<Scene>("First"), 0.25s);
        game_.replaceScene(std::make_unique<Scene>("Second"), 0.25s);
    }));
    frame();
    ASSERT_NE(game_.runningScene(), nullptr);
    EXPECT_EQ(game_.runningScene()->name(), "Second");
    // The new scene already counts as running while its fade goes on, so the two questions have
    // separate answers.
    EXPECT_TRUE(game_.changingScene());
    run(0.25s);
    EXPECT_FALSE(game_.changingScene());
}

}  // namespace
}  // namespace engine::testing

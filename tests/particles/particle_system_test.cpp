// Particle systems in a running scene: how many are born and when they die, where they fly, how they look, and what a
// bad file leaves.

#include <cmath>
#include <set>

#include "engine/random.h"
#include "engine/sprite.h"
#include "particles_test.h"

namespace engine::testing {
namespace {

using ParticleSystemTest = ParticleTest;

// The tolerance is in points and applies to each coordinate by itself. The default of a hundredth
// leaves room for float rounding but not for a different path.
void expectNear(Point actual, Point expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The first frame only gives birth, so the particles have age 0 after it. That is why 1 + 29
// frames still show all twelve and the 31st, at 30 / 60 = 0.5 seconds, ends them. Before the first
// frame the count is 0 too, but the system is not finished: empty is not the same as done.
TEST_F(ParticleSystemTest, ABurstStartsWhenTheSceneRunsAndDiesAtTheEndOfItsLife) {
    ParticleSystem& burst = add({{"burst", integer(12)}, {"life", real(0.5)}, {"speed", integer(50)}});
    EXPECT_EQ(burst.count(), 0u);
    EXPECT_FALSE(burst.finished());
    frames(1);
    EXPECT_EQ(burst.count(), 12u);
    EXPECT_EQ(drawn().size(), 12u);
    frames(29);  // 29 frames old, short of half a second
    EXPECT_EQ(burst.count(), 12u);
    frames(1);
    EXPECT_EQ(burst.count(), 0u);
    EXPECT_TRUE(burst.finished());
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(burst.describe(), "test.plist");
}

TEST_F(ParticleSystemTest, ARateHoldsForItsDurationAndSendsOutRateTimesDuration) {
    struct Case {
        double rate, duration;
        int burst;
        std::size_t total;
    };
    // The total is the burst plus rate times duration, rounded down: 7 * 1.5 = 10.5 gives 10, and
    // 60 * 0.25 + 5 gives 20. A rate of 1000 needs some 17 births a frame, so several in one frame
    // must all be counted.
    for (Case c : {Case{30, 2, 0, 60}, Case{7, 1.5, 0, 10}, Case{60, 0.25, 5, 20}, Case{1000, 0.1, 0, 100}}) {
        SCOPED_TRACE(c.rate);
        ParticleSystem& stream = add({{"rate", real(c.rate)},
                                      {"duration", real(c.duration)},
                                      {"burst", integer(c.burst)},
                                      {"life", integer(100)}});
        // One frame more than the duration, since the system starts in its first frame: 1.5
        // seconds take 90 + 1 frames.
        frames(static_cast<int>(std::lround(c.duration * 60)) + 1);
        EXPECT_EQ(stream.count(), c.total);
        frames(60);
        // A further second adds nothing, so the births have really ended.
        EXPECT_EQ(stream.count(), c.total);
        EXPECT_FALSE(stream.finished());  // none has died yet
        // Each case looks at its own system; this one would live for 100 seconds. The reference
        // must not be used after this.
        stream.removeFromParent();
    }
}

// Rate times life gives the steady number, 20 * 1 = 20, give or take one for where a birth falls
// between two frames. Half a second after the stop the older half has died, which leaves about 10.
TEST_F(ParticleSystemTest, AStreamRunsForEverUntilStoppedThenRemovesItselfWhenItsParticlesAreGone) {
    Node& decorated = root_->add<Node>();
    ParticleSystem& stream = add({{"rate", integer(20)}, {"life", integer(1)}}, {}, &decorated);
    stream.setRemoveWhenDone(true);
    frames(600);
    EXPECT_NEAR(static_cast<double>(stream.count()), 20, 1);
    EXPECT_FALSE(stream.finished());
    stream.stop();
    frames(30);
    EXPECT_NEAR(static_cast<double>(stream.count()), 10, 1);  // the living fly on
    // 61 frames after the stop even the youngest particle is past its second. The system has then
    // removed itself, so the check asks the parent; `stream` may no longer be touched.
    frames(31);
    EXPECT_TRUE(decorated.children().empty());
}

TEST_F(ParticleSystemTest, AWarmedUpSystemAppearsAsIfItHadRunAlready) {
    ParticleSystem& dust = add({{"rate", integer(10)},
                                {"life", integer(10)},
                                {"speed", integer(100)},
                                {"angle", integer(0)},
                                {"warmUp", integer(2)}});
    frames(1);
    // Two seconds at 10 a second, all there in the first frame, each as old as if it had been born
    // in its turn.
    EXPECT_EQ(dust.count(), 20u);
    float furthest = 0;
    for (const Quad& quad : drawn()) {
        furthest = std::max(furthest, centre(quad).x);
    }
    // Its age is 2 - 0.1 = 1.9 seconds, which at 100 points a second makes 190. Had all been born
    // at the start of the warm-up, this would be 200.
    EXPECT_NEAR(furthest, 190, 1);  // the first was born a tenth of a second in
}

TEST_F(ParticleSystemTest, GravityAndDragMoveAParticleAsThePhysicsSays) {
    // dv/dt = g - k v from v0 along x: x = v0 (1 - e^-kt) / k, y = g/k (t - (1 - e^-kt) / k).
    const float v0 = 120, g = -300, k = 0.8f;
    add({{"burst", integer(1)},
         {"life", integer(5)},
         {"angle", integer(0)},
         {"speed", real(v0)},
         {"gravity", array({integer(0), real(g)})},
         {"drag", real(k)}},
        {.at = {500, 600}});
    frames(1);
    // The birth frame is already behind, so `step` is the particle's age in frames. At 60, t is 1
    // and gone is (1 - e^-0.8) / 0.8 = 0.688, which puts the particle near (582.6, 483.1).
    for (int step : {30, 60, 90}) {
        frames(30);
        float t = static_cast<float>(step) / 60, gone = (1 - std::exp(-k * t)) / k;
        std::vector<Quad> quads = drawn();
        ASSERT_EQ(quads.size(), 1u);
        // A hundredth of a point asks for the exact solution: adding up velocities frame by frame
        // would be off by a point or more after a second.
        expectNear(centre(quads[0]), {500 + v0 * gone, 600 + g / k * (t - gone)});
    }
}

TEST_F(ParticleSystemTest, OnlyATrailStaysBehindWhenTheEmitterMovesInItsParent) {
    struct Case {
        bool trail;
        Point seen;
    };
    // The parent doubles what is in it: the emitter goes from (100 + 2 * 10, 100) to (100 + 2 * 60, 100).
    for (Case c : {Case{false, {220, 100}}, Case{true, {120, 100}}}) {
        SCOPED_TRACE(c.trail);
        Node& parent = root_->add<Node>(Place{.at = {100, 100}, .scale = 2});
        ParticleSystem& emitter = add({{"burst", integer(1)}, {"trail", c.trail ? yes() : "<false/>"}}, {.at = {10, 0}},
                                      &parent);
        // The particle must be born at the old place before the emitter moves, or both cases would
        // end at the same point.
        frames(1);
        emitter.setPosition({60, 0});
        frames(1);
        ASSERT_EQ(drawn().size(), 1u);
        // Without a trail the particle shares the emitter's move of 50 points, doubled to 100 on
        // screen. With one it keeps its birthplace in the parent, and still takes the parent's
        // scale.
        expectNear(centre(drawn()[0]), c.seen);
        EXPECT_NEAR(rightEdge(drawn()[0]).x, 32, 1e-3f);  // 16 points wide, doubled either way
        // Takes the emitter along, so the next case again finds a single quad.
        parent.removeFromParent();
    }
}

// 240 a second make four births a frame. They are set at quarters of the way from 0 to 100, at 25,
// 50, 75 and 100; without the spreading, a fast emitter would leave clumps.
TEST_F(ParticleSystemTest, ATrailSpreadsTheBirthsOfAFrameAlongTheWayTheEmitterWent) {
    ParticleSystem& tail = add({{"rate", integer(240)}, {"trail", yes()}, {"life", integer(5)}});
    frames(1);
    tail.setPosition({100, 0});
    frames(1);
    std::vector<Quad> quads = drawn();
    // Only four after two frames: the starting frame has no time behind it and gives no births of
    // the rate.
    ASSERT_EQ(quads.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        expectNear(centre(quads[i]), {25.f * static_cast<float>(i + 1), 0});
    }
}

TEST_F(ParticleSystemTest, AnAlignedPicturePointsItsRightAlongTheFlight) {
    for (bool aligned : {false, true}) {
        SCOPED_TRACE(aligned);
        ParticleSystem& system = add({{"burst", integer(1)},
                                      {"angle", integer(90)},
                                      {"speed", integer(100)},
                                      {"rotation", integer(aligned ? 0 : 30)},
                                      {"pictures", array({string("streak.png")})},
                                      {"aligned", aligned ? yes() : "<false/>"}});
        frames(1);
        Point right = rightEdge(drawn().at(0));
        // Straight up when aligned; turned 30 degrees clockwise from the right otherwise.
        expectNear(right, aligned ? Point{0, 16} : Point{16 * std::cos(0.5236f), -16 * std::sin(0.5236f)}, 1e-3f);
        system.removeFromParent();
    }
}

TEST_F(ParticleSystemTest, SizeGrowsOverALifeAndTheHeightFollowsThePicture) {
    add({{"burst", integer(1)},
         {"life", integer(1)},
         {"size", integer(20)},
         {"growth", integer(3)},
         {"pictures", array({string("streak.png")})}});
    // One frame for the birth and 30 for half of the life. The growth of 3 is then halfway from 1
    // to 3, at 2, so the width is 20 * 2 = 40.
    frames(31);
    Quad quad = drawn().at(0);
    EXPECT_NEAR(rightEdge(quad).x, 40, 1e-3f);
    // The streak is a quarter as high as it is wide, so 40 across gives 10.
    EXPECT_NEAR((quad.corners[3].at - quad.corners[0].at).y, 10, 1e-3f);
}

TEST_F(ParticleSystemTest, OpacityRisesOverTheFadeInFallsOverTheFadeOutAndTakesTheSystemsOwn) {
    // Two seconds of life: a quarter fades in, half fades out; 0.8 at the fullest, and the system at half.
    ParticleSystem& system = add({{"burst", integer(1)},
                                  {"life", integer(2)},
                                  {"opacity", real(0.8)},
                                  {"fadeIn", real(0.25)},
                                  {"fadeOut", real(0.5)},
                                  {"additive", yes()}},
                                 {.opacity = 128});
    frames(1);
    // At age 0 the fade-in stands at zero, and a particle that cannot be seen gives no quad at
    // all.
    EXPECT_TRUE(drawn().empty());  // born unseen
    struct Moment {
        int age;  // frames
        int alpha;
    };
    int age = 0;
    // The fullest is 0.8 * 128 = 102.4. At 15 frames, 0.25 of the 0.5 seconds of fade-in have
    // gone: half, 51. At 60 the fade-out is just about to begin: 102. At 105, 0.25 of its last
    // second are left: 25.6, rounded to 26.
    for (Moment m : {Moment{15, 51}, Moment{60, 102}, Moment{105, 26}}) {
        // The table gives ages since birth, so only the difference to the last one is run: 15, 45
        // and 45 frames.
        frames(m.age - age);
        age = m.age;
        Quad quad = drawn().at(0);
        EXPECT_EQ(quad.tint.a, m.alpha) << m.age;
        EXPECT_EQ(quad.blend, Blend::Additive);
    }
    system.setOpacity(0);
    // No frame runs in between: the system's opacity counts at once, for particles already born
    // too.
    EXPECT_TRUE(drawn().empty());
}

TEST_F(ParticleSystemTest, EachParticleTakesOneOfTheColours) {
    add({{"burst", integer(50)}, {"colors", array({string("#ff0000"), string("#0000ff")})}});
    frames(1);
    std::set<std::uint8_t> reds;
    for (const Quad& quad : drawn()) {
        EXPECT_EQ(quad.tint.g, 0);
        // Each particle is wholly red or wholly blue. The set below then asks for exactly two
        // reds, 0 and 255, which a blend of the colours would break; with 50 particles an even
        // choice practically never leaves one colour out.
        EXPECT_EQ(quad.tint.r + quad.tint.b, 255);
        reds.insert(quad.tint.r);
    }
    EXPECT_EQ(reds.size(), 2u);
}

TEST_F(ParticleSystemTest, AGlobalZOrderDrawsOverNodesAddedLater) {
    writeFile("over.plist", plist({{"burst", integer(3)}, {"pictures", array({string("streak.png")})}}));
    writeFile("under.plist", plist({{"burst", integer(3)}}));
    Node& deep = root_->add<Node>(Place{.z = -5});
    // By tree order this system would lie at the bottom, under a parent at z -5 with a sibling at
    // z 10. The global z has to lift it out of its parent's place.
    deep.add<ParticleSystem>("over.plist", Place{.globalZ = 1});
    root_->add<ParticleSystem>("under.plist", Place{.z = 10});
    frames(1);
    std::vector<Quad> quads = drawn();
    ASSERT_EQ(quads.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        // The pictures' widths tell the systems apart, as the streak is the one 32 wide. Quads
        // come in drawing order, so the last three lie on top.
        EXPECT_EQ(quads[i].texture->size().width, i < 3 ? 8 : 32) << i;
    }
}

// A file that does not read is reported by its own name, a picture that is not there by the
// picture's. Wrong types are no missing file: that recipe reads, keeps a burst of 0 and so has
// nothing to draw.
TEST_F(ParticleSystemTest, AMissingOrDamagedFileIsReportedAndLeavesASystemThatDrawsNothing) {
    struct Case {
        std::string file;
        std::optional<std::string> bytes;  // nothing: no file at all
        std::string reported;
    };
    const Case cases[] = {
        {"absent.plist", std::nullopt, "absent.plist"},
        {"garbage.plist", "\x01\x02garbage", "garbage.plist"},
        {"cut.plist", plist({{"burst", integer(5)}}).substr(0, 120), "cut.plist"},
        {"nopictures.plist", plist({{"pictures", array({})}}), "nopictures.plist"},
        {"badpicture.plist", plist({{"burst", integer(5)}, {"pictures", array({string("gone.png")})}}), "gone.png"},
        {"wrongtypes.plist", plist({{"burst", string("many")}, {"life", yes()}}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.bytes) {
            writeFile(c.file, *c.bytes);
        }
        ParticleSystem& system = root_->add<ParticleSystem>(c.file);
        system.setRemoveWhenDone(true);
        // Must work without a recipe as well. A system that was asked to remove itself has to go
        // even when its file gave nothing, or it would stay in the scene for good.
        system.stop();
        frames(3);
        EXPECT_TRUE(drawn().empty());
        EXPECT_TRUE(root_->children().empty());
        EXPECT_EQ(missing_, c.reported.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.reported});
        // The comparison above is with the whole list, so each case needs an empty one.
        missing_.clear();
    }
}

TEST_F(ParticleSystemTest, OnePictureMissingOfTwoLeavesTheOther) {
    add({{"burst", integer(10)}, {"pictures", array({string("gone.png"), string("dot.png")})}});
    // Checked before any frame: the picture is looked for when the system is made, not at the
    // first birth.
    EXPECT_EQ(missing_, std::vector<std::string>{"gone.png"});
    missing_.clear();
    frames(1);
    // The burst keeps its full number; no births are lost to the missing picture.
    EXPECT_EQ(drawn().size(), 10u);
}

TEST_F(ParticleSystemTest, ASeededGameShowsTheSameParticlesEveryTime) {
    const Keys keys = {{"burst", integer(20)},
                       {"rate", integer(30)},
                       {"life", array({real(0.5), real(2)})},
                       {"speed", array({integer(10), integer(200)})},
                       {"size", array({integer(4), integer(30)})},
                       {"spin", array({integer(-90), integer(90)})},
                       {"area", array({integer(50), integer(50)})},
                       {"colors", array({string("#ff0000"), string("#00ff00"), string("#0000ff")})}};
    auto play = [&](std::uint32_t seed) {
        // Seeded before the system is made, so that every number it draws comes from the same
        // start. The system is removed at the end, as the next run's quads must be its alone.
        seedRandom(seed);
        ParticleSystem& system = add(keys);
        frames(45);
        std::vector<Quad> quads = drawn();
        system.removeFromParent();
        return quads;
    };
    auto same = [](const std::vector<Quad>& a, const std::vector<Quad>& b) {
        // The sizes come first, since `std::equal` reads as much of `b` as `a` is long. Positions
        // are compared exactly: the same seed must give the same floats, not nearly the same.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const Quad& p, const Quad& q) {
                   return p.tint == q.tint && std::equal(p.corners.begin(), p.corners.end(), q.corners.begin(),
                                                         [](Vertex u, Vertex v) { return u.at == v.at; });
               });
    };
    std::vector<Quad> first = play(7), again = play(7), other = play(8);
    // The generator is shared, so the tests that follow must not inherit the seed.
    unseedRandom();
    // More than the burst of 20, so births from the rate are part of what is compared.
    EXPECT_GT(first.size(), 20u);
    EXPECT_TRUE(same(first, again));
    EXPECT_FALSE(same(first, other));
}

}  // namespace
}  // namespace engine::testing

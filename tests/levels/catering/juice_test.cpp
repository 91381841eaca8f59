// The juice popup played by touches in the real galley: three fruits into the jug, the switch, the blender's run and
// the pour, to the glass on the galley's tray in the colour of the juice; and a child who lets fruits go anywhere,
// lifts a finger mid-hop, uses many fingers, taps while the popup is busy and closes it at every phase.

#include "levels/catering/juice.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/widgets/menu.h"
#include "levels/catering/catering_state.h"
#include "levels/catering/cooking.h"
#include "levels/catering/cooking_alert.h"
#include "levels/catering/juice_moves.h"
#include "levels/catering/kitchen_test.h"

namespace airport::testing {
namespace {

using catering::JuiceColour;

constexpr int kJuiceAndSandwich = 4;
constexpr int kJuiceAndPasta = 6;

// What each colour shows: in the jug, in the full glass, in the stream, and on the galley's tray.
struct Colour {
    const char* name;
    JuiceColour colour;
    std::string inJug;
    std::string fullGlass;
    std::string lowGlass;
    std::string onTray;
};

const Colour kGreen{"green",     JuiceColour::Green, "shake_mixer_green.png", "shake_green1.png", "shake_green3.png",
                    "glass1.png"};
const Colour kOrange{
    "orange", JuiceColour::Orange, "shake_mixer_orange.png", "shake_orange1.png", "shake_orange3.png", "glass3.png"};
const Colour kYellow{
    "yellow", JuiceColour::Yellow, "shake_mixer_yellow.png", "shake_yellow1.png", "shake_yellow3.png", "glass2.png"};

class JuiceGalley : public Kitchen {
public:
    explicit JuiceGalley(engine::Size visible) : Kitchen(visible) {}

    // The juice button tapped, the colour drawn as asked, and the popup open.
    JuiceRecipe& openJuicePopup(JuiceColour colour) {
        tap(dishButton(Recipe::Juice));
        for (std::uint32_t seed = 1;; ++seed) {
            engine::seedRandom(seed);
            if (static_cast<int>(engine::random() % 3) + 1 == static_cast<int>(colour)) {
                engine::seedRandom(seed);
                break;
            }
        }
        EXPECT_TRUE(runUntil([&] { return foodPopup() != nullptr; }, 1s));
        EXPECT_EQ(juiceColor, static_cast<int>(colour));
        return *openJuice(*this);
    }
    void press(engine::Point at, int finger = 0) {
        game().input().press(finger, at);
        frame();
    }
    void lift(engine::Point at, int finger = 0) {
        game().input().lift(finger, at);
        frame();
    }
    engine::Point onScreen(engine::Point inBoard) { return foodPopup()->board->toWorld(inBoard); }
    void tapClose() { Kitchen::tapClose(*foodPopup()); }
    bool popupListens() { return foodPopup()->touchesOn(); }

    // Where a fruit stands in the board, and whether it is at rest on its own dish.
    static bool onItsDish(JuiceRecipe& recipe, int number) {
        const engine::Sprite& fruit = recipe.fruit(number);
        const engine::Point dish = recipe.dish(number).position();
        return !fruit.busy() && std::abs(fruit.x() - dish.x) < 6 && fruit.y() >= dish.y && fruit.y() - dish.y <= 30;
    }
    engine::Node& glassOnTray() { return onTray("glass"); }
    // The effect was last started as a loop.
    bool loops(const std::string& effect) const {
        const auto started = heard("effect", effect);
        return !started.empty() && started.back().more.front().second == engine::GameEvent::Value{true};
    }
    // The game time of the first such event from `since` on, or a negative time.
    float when(const std::string& kind, const std::string& name, float since) const {
        for (const engine::GameEvent& event : heard(kind, name)) {
            if (event.t >= since - 1e-4f) {
                return event.t;
            }
        }
        return -1;
    }
};

struct Road {
    engine::Size screen;
    Colour colour;
};

void PrintTo(const Road& road, std::ostream* out) { *out << screenName(road.screen) << " " << road.colour.name; }

class JuiceRoad : public ::testing::TestWithParam<Road> {};

// Fruits 2, 5 and 8 into the jug, each in its slot and in pieces in the jug; the switch; the blender's run and the
// pour to the second, with its sounds; the popup closes by itself with the juice, in the colour drawn at opening.
TEST_P(JuiceRoad, ThreeFruitsTheBlenderAndTheGlassOnTheTray) {
    JuiceGalley test(GetParam().screen);
    if (!test.unavailable().empty()) {
        GTEST_SKIP() << test.unavailable();
    }
    const Colour& colour = GetParam().colour;
    test.startGalley(kJuiceAndSandwich);
    JuiceRecipe& recipe = test.openJuicePopup(colour.colour);
    EXPECT_FALSE(test.touchInputOn());
    EXPECT_TRUE(test.popupListens());
    EXPECT_EQ(test.foodPopup()->board->describe(), "juice_alert.png");
    EXPECT_EQ(test.foodPopup()->closeItem->position(), (engine::Point{720, 520}));
    EXPECT_EQ(recipe.juiceInJug().picture(), colour.inJug);
    EXPECT_EQ(recipe.glassLevel(1).picture(), colour.fullGlass);
    test.run(0.5s);
    test.shoot("juice_start");

    // The switch does nothing before three fruits are in.
    test.tap(recipe.switchButton());
    EXPECT_EQ(test.effects("button.mp3"), 0);

    const std::array<int, 3> chosen = {2, 5, 8};
    const std::array<std::string, 3> splashes = {"broccoli.plist", "straw.plist", "avocado.plist"};
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        const int number = chosen[k];
        const int slot = static_cast<int>(k) + 1;
        SCOPED_TRACE("fruit " + std::to_string(number));
        ASSERT_TRUE(carryFruitToJug(test, recipe, number));
        EXPECT_EQ(recipe.recipeSlot(slot).picture(), "fruit_" + std::to_string(number) + ".png");
        EXPECT_EQ(recipe.fruitLayer(slot).picture(), "inMixer_fruit" + std::to_string(number) + ".png");
        EXPECT_EQ(recipe.fruit(number).tag(), JuiceRecipe::kUsed);
        EXPECT_FALSE(test.popupListens());
        auto splash = test.allOf<engine::ParticleSystem>();
        ASSERT_EQ(splash.size(), 1u);
        EXPECT_EQ(splash.front()->file(), splashes[k]);
        // The splash lies in the jug, between the juice and the glass.
        EXPECT_LT(recipe.juiceInJug().zOrder(), splash.front()->zOrder());
        EXPECT_LT(splash.front()->zOrder(), recipe.jugTop().zOrder());
        if (slot == 2) {
            test.run(0.6s);
            test.shoot("juice_fruit_in");
        }
        // Input comes back 1.2 s after the drop, and the fruit is back on its own dish by 1.5 s.
        EXPECT_TRUE(test.runUntil([&] { return test.popupListens(); }, 1.25s));
        test.run(0.35s);
        EXPECT_TRUE(JuiceGalley::onItsDish(recipe, number));
        EXPECT_EQ(recipe.recipeSlot(slot).opacity(), 255);
        EXPECT_EQ(recipe.fruitLayer(slot).opacity(), 255);
        // Used, it can no longer be picked.
        const int picks = test.effects("Fruit_selection.mp3");
        test.tap(recipe.fruit(number));
        EXPECT_EQ(test.effects("Fruit_selection.mp3"), picks);
    }
    EXPECT_EQ(recipe.fruitsIn(), JuiceRecipe::kArmed);
    for (int number = 1; number <= JuiceRecipe::kFruits; ++number) {
        EXPECT_EQ(recipe.fruit(number).tag(), JuiceRecipe::kUsed) << number;
    }
    EXPECT_EQ(test.foodPopup()->hand->opacity(), 255);
    EXPECT_TRUE(test.foodPopup()->hand->busy());
    test.shoot("juice_armed");

    // The switch, pressed twice and with two fingers at once: one run of the blender.
    test.tap(recipe.switchButton());
    test.tapAll({centreOf(recipe.switchButton()), centreOf(recipe.switchButton())});
    test.tap(recipe.switchButton());
    EXPECT_EQ(test.effects("button.mp3"), 1);
    EXPECT_EQ(recipe.switchButton().picture(), "shake_mixer_off.png");
    EXPECT_EQ(test.foodPopup()->hand->opacity(), 0);
    const float pressed = test.when("effect", "button.mp3", 0);
    test.run(2.5s);
    test.shoot("juice_blending");
    EXPECT_GT(recipe.juiceInJug().opacity(), 0);
    // Leaning over the glass, full, as it starts to pour.
    ASSERT_TRUE(test.runUntil([&] { return recipe.jugTop().rotation() == -60; }, 3.5s));
    EXPECT_GE(recipe.juiceInJug().opacity(), 250);
    test.shoot("juice_tilted");
    test.run(1.2s);
    test.shoot("juice_pouring");
    // The stream is the juice that fills the glass.
    auto streams = test.allOf<engine::ParticleSystem>();
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(streams.front()->file(), "waterjug.plist");
    EXPECT_GT(streams.front()->count(), 0u);
    EXPECT_EQ(test.game().textures().get("poured_juice.png"), test.game().textures().get(colour.lowGlass));

    const int food = completedFood;
    ASSERT_TRUE(test.runUntil([&] { return completedFood == food + 1; }, 6s));
    test.shoot("juice_end");
    EXPECT_EQ(recipe.glassLevel(1).opacity(), 255);
    EXPECT_EQ(completedFood, food + 1);
    ASSERT_TRUE(test.runUntil([&] { return test.foodPopup() == nullptr; }, 1s));

    // The sounds of the run, from the switch on.
    struct Heard {
        std::string kind, name;
        float after;
    };
    const std::vector<Heard> timeline = {
        {"effect", "maker_blender_work.mp3", 0},     {"stop-effects", "", 4.5f},
        {"effect", "maker_pouring_water.mp3", 5.8f}, {"stop-effects", "", 9.3f},
        {"effect", "button_press.mp3", 11.8f},
    };
    float since = pressed;
    for (const Heard& sound : timeline) {
        const float t = test.when(sound.kind, sound.name, since);
        EXPECT_NEAR(t - pressed, sound.after, 0.035f) << sound.kind << " " << sound.name;
        since = t;
    }
    EXPECT_TRUE(test.loops("maker_blender_work.mp3"));
    EXPECT_TRUE(test.loops("maker_pouring_water.mp3"));

    // The galley takes the glass in the juice's colour, on its next frame.
    EXPECT_EQ(juice, 1);
    test.frame();
    EXPECT_TRUE(test.touchInputOn());
    test.run(0.3s);
    const engine::Node& glass = test.glassOnTray();
    EXPECT_EQ(glass.describe(), colour.onTray);
    EXPECT_EQ(glass.opacity(), 255);
    test.shoot("juice_on_tray");
}

INSTANTIATE_TEST_SUITE_P(Screens, JuiceRoad,
                         ::testing::Values(Road{kSmall, kOrange}, Road{kWide, kGreen}, Road{kSmall, kYellow}),
                         [](const ::testing::TestParamInfo<Road>& road) {
                             return screenName(road.param.screen) + "_" + road.param.colour.name;
                         });

class JuiceChild : public ::testing::TestWithParam<engine::Size> {};

// A fruit let go anywhere goes home and can be taken again: from outside the jug, mid-hop, and while still gliding
// home; many fingers pick one fruit; nothing answers while the popup is busy.
TEST_P(JuiceChild, FruitsLetGoAnywhereManyFingersAndTapsWhileBusy) {
    JuiceGalley test(GetParam());
    if (!test.unavailable().empty()) {
        GTEST_SKIP() << test.unavailable();
    }
    test.startGalley(kJuiceAndPasta);
    JuiceRecipe& recipe = test.openJuicePopup(JuiceColour::Orange);
    const engine::Point empty = test.onScreen({600, 60});

    // Let go outside the jug: it slides back to its dish with its sound, and can be picked again.
    const int backs = test.effects("tool_back_to_place.mp3");
    test.press(centreOf(recipe.fruit(1)));
    test.run(0.25s);
    test.slide(centreOf(recipe.fruit(1)), empty, 6);
    test.lift(empty);
    EXPECT_EQ(test.effects("tool_back_to_place.mp3"), backs + 1);
    test.run(0.25s);
    EXPECT_TRUE(JuiceGalley::onItsDish(recipe, 1));
    EXPECT_EQ(recipe.fruit(1).tag(), 1);
    EXPECT_EQ(recipe.fruitsIn(), 0);

    // Lifted while it hops: it stays home, and the close button, held back by the hop, works again.
    test.tap(recipe.fruit(3));
    test.run(0.3s);
    EXPECT_TRUE(JuiceGalley::onItsDish(recipe, 3));
    EXPECT_TRUE(test.foodPopup()->closeItem->enabled() && test.foodPopup()->closeMenu->enabled());
    // A finger that slides away before the hop is over leaves the fruit behind.
    test.press(centreOf(recipe.fruit(4)));
    test.slide(centreOf(recipe.fruit(4)), centreOf(recipe.jugTop()), 6);
    EXPECT_EQ(recipe.fruitsIn(), 0);
    test.lift(centreOf(recipe.jugTop()));
    test.run(0.3s);
    EXPECT_TRUE(JuiceGalley::onItsDish(recipe, 4));

    // Caught again while gliding home, and let go: it goes to its own dish, not to where it was caught.
    test.press(centreOf(recipe.fruit(7)));
    test.run(0.25s);
    const engine::Point away = centreOf(recipe.fruit(7)) + engine::Point{0, 60 * test.foodPopup()->s};
    test.slide(centreOf(recipe.fruit(7)), away, 4);
    test.lift(away);
    test.run(0.05s);
    test.tap(centreOf(recipe.fruit(7)));
    test.run(0.4s);
    EXPECT_TRUE(JuiceGalley::onItsDish(recipe, 7));

    // Three fingers on three fruits at once: one fruit taken, one fruit back.
    const int picks = test.effects("Fruit_selection.mp3");
    test.tapAll({centreOf(recipe.fruit(1)), centreOf(recipe.fruit(2)), centreOf(recipe.fruit(6))});
    EXPECT_EQ(test.effects("Fruit_selection.mp3"), picks + 1);
    test.run(0.3s);
    for (int number : {1, 2, 6}) {
        EXPECT_TRUE(JuiceGalley::onItsDish(recipe, number)) << number;
    }
    // A second finger that crosses the jug while the first holds a fruit carries nothing in.
    test.press(centreOf(recipe.fruit(2)));
    test.run(0.25s);
    test.press(empty, 1);
    test.slide(empty, centreOf(recipe.jugTop()), 6, 1);
    test.lift(centreOf(recipe.jugTop()), 1);
    EXPECT_EQ(recipe.fruitsIn(), 0);
    test.slide(centreOf(recipe.fruit(2)), centreOf(recipe.jugTop()), 6);
    test.lift(centreOf(recipe.jugTop()));
    EXPECT_EQ(recipe.fruitsIn(), 1);

    // While the fruit settles nothing answers: not another fruit, not the switch, not the close button.
    test.tap(recipe.fruit(1));
    test.tapAll({centreOf(recipe.fruit(3)), centreOf(*test.foodPopup()->closeItem)});
    test.tap(*test.foodPopup()->closeItem);
    EXPECT_EQ(test.effects("Fruit_selection.mp3"), picks + 2);
    ASSERT_NE(test.foodPopup(), nullptr);
    ASSERT_TRUE(test.runUntil([&] { return test.popupListens(); }, 1.2s));

    // Two more; then the fruits are spent and only the switch answers, once.
    ASSERT_TRUE(carryFruitToJug(test, recipe, 3));
    ASSERT_TRUE(test.runUntil([&] { return test.popupListens(); }, 1.3s));
    ASSERT_TRUE(carryFruitToJug(test, recipe, 1));
    ASSERT_TRUE(test.runUntil([&] { return test.popupListens(); }, 1.3s));
    EXPECT_FALSE(carryFruitToJug(test, recipe, 5));
    test.tapAll({centreOf(recipe.switchButton()), centreOf(recipe.fruit(6))});
    EXPECT_EQ(test.effects("button.mp3"), 1);
    EXPECT_EQ(test.effects("Fruit_selection.mp3"), picks + 4);
    // The blender and the pour hold every finger off, the close button too.
    for (int k = 0; k < 8; ++k) {
        test.run(1s);
        test.tapAll({centreOf(*test.foodPopup()->closeItem), centreOf(recipe.switchButton())});
        ASSERT_NE(test.foodPopup(), nullptr) << k;
    }
    EXPECT_EQ(test.effects("button.mp3"), 1);
    ASSERT_TRUE(test.runUntil([&] { return test.foodPopup() == nullptr; }, 4s));
    EXPECT_EQ(juice, 1);
    EXPECT_EQ(completedFood, 1);
    test.frame();
    EXPECT_TRUE(test.touchInputOn());
}

struct Leaving {
    const char* when;
    engine::Seconds afterSwitch;  // or before it, when negative: right at the opening
    bool withDish;
};

void PrintTo(const Leaving& leaving, std::ostream* out) { *out << leaving.when; }

class JuiceClosed : public ::testing::TestWithParam<Leaving> {};

// The close button at every phase where it answers: the child leaves without the juice until the sparkle, and with
// it, once, from then on; nothing of the popup runs after it has gone.
TEST_P(JuiceClosed, AtEveryPhase) {
    JuiceGalley test(kSmall);
    if (!test.unavailable().empty()) {
        GTEST_SKIP() << test.unavailable();
    }
    const Leaving& leaving = GetParam();
    test.startGalley(kJuiceAndSandwich);
    JuiceRecipe* recipe = &test.openJuicePopup(JuiceColour::Yellow);
    if (leaving.afterSwitch >= 0s) {
        for (int number : {4, 6, 7}) {
            ASSERT_TRUE(test.runUntil([&] { return test.popupListens(); }, 1.3s));
            ASSERT_TRUE(carryFruitToJug(test, *recipe, number));
        }
        ASSERT_TRUE(test.runUntil([&] { return test.popupListens(); }, 1.3s));
        test.tap(recipe->switchButton());
        test.run(leaving.afterSwitch);
    }
    const std::size_t mark = test.mark();
    test.tapClose();
    ASSERT_EQ(test.foodPopup(), nullptr) << leaving.when;
    EXPECT_EQ(test.effectsSince(mark), std::vector<std::string>{"button_press.mp3"});
    EXPECT_EQ(CookingIndex, catering::kNothingPending);
    EXPECT_TRUE(test.touchInputOn());
    EXPECT_EQ(juice, leaving.withDish ? 1 : 0);
    EXPECT_EQ(completedFood, leaving.withDish ? 1 : 0);
    // Nothing that was pending comes later, and the galley is not told twice.
    test.run(3s);
    EXPECT_EQ(juice, leaving.withDish ? 1 : 0);
    EXPECT_EQ(completedFood, leaving.withDish ? 1 : 0);
    EXPECT_EQ(test.effectsSince(mark), std::vector<std::string>{"button_press.mp3"});
    EXPECT_EQ(test.glassOnTray().opacity(), leaving.withDish ? 255 : 0);
    if (leaving.withDish) {
        EXPECT_EQ(test.glassOnTray().describe(), "glass2.png");
        return;
    }
    // Without the dish, the juice button opens a new popup, whose colour is drawn anew.
    recipe = &test.openJuicePopup(JuiceColour::Green);
    EXPECT_EQ(recipe->fruitsIn(), 0);
    cookJuice(test);
    EXPECT_EQ(juice, 1);
    EXPECT_EQ(completedFood, 1);
    test.run(0.3s);
    EXPECT_EQ(test.glassOnTray().describe(), "glass1.png");
}

INSTANTIATE_TEST_SUITE_P(Phases, JuiceClosed,
                         ::testing::Values(Leaving{"at the opening", -1s, false},
                                           Leaving{"with the jug coming back", 9.5s, false},
                                           Leaving{"just before the sparkle", 11.2s, false},
                                           Leaving{"after the sparkle", 11.5s, true}),
                         [](const ::testing::TestParamInfo<Leaving>& leaving) {
                             std::string name = leaving.param.when;
                             std::ranges::replace(name, ' ', '_');
                             return name;
                         });

INSTANTIATE_TEST_SUITE_P(Screens, JuiceChild, ::testing::Values(kSmall, kWide),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return screenName(screen.param); });

}  // namespace
}  // namespace airport::testing

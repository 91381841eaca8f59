// The pasta made by touches in the real galley: pastas picked from the list and carried into the bowl, the done button
// and the dish on the tray; the locked pastas with their video offer, offline, online, closed and watched; and a child
// who drops nothing, lets go beside the bowl, uses many fingers, taps while the touches rest and taps done at once.

#include "levels/catering/pasta.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "kitchen_test.h"
#include "levels/catering/pasta_moves.h"
#include "popup/praise.h"
#include "shell/native_methods.h"

namespace airport::testing {
namespace {

using namespace pasta_moves;

// Pastas 5, 7, 9 and 10 wait for a video, under the unlocks 11 to 14.
const std::set<int> kLocked = {4, 6, 8, 9};

class PastaGalley : public Kitchen {
public:
    using Kitchen::Kitchen;

    // The attendant gone, the pasta's dish button opens its popup.
    void openPasta() {
        ASSERT_TRUE(runUntil([&] { return touchInputOn(); }, 6s));
        tap(only("pasta_btn.png"));
        ASSERT_TRUE(runUntil([&] { return openPopup(*this) != nullptr; }, 1s));
        frame();
    }
    Cooking_Alert& pastaPopup() { return *openPopup(*this); }
    PastaRecipe& pasta() { return recipe(pastaPopup()); }
    engine::Point at(engine::Point inBoard) { return onScreen(pastaPopup(), inBoard); }

    int praised(std::size_t since) const {
        auto voices = effectsSince(since);
        return static_cast<int>(std::ranges::count_if(voices, [](const std::string& name) {
            return std::ranges::find(kPraiseVoices, name) != kPraiseVoices.end();
        }));
    }
    int inBowl() {
        int shown = 0;
        for (int type = 0; type < PastaRecipe::kTypes; ++type) {
            shown += pasta().inBowl(type).visible() ? 1 : 0;
        }
        return shown;
    }
    bool inView(int type) {
        const engine::Rect window = pasta().typeList().worldBox();
        const engine::Rect seen = pasta().thumbnail(type).worldBox();
        return seen.bottom() >= window.bottom() && seen.top() <= window.top();
    }
    bool badgeShown(int type) {
        engine::Button* badge = pasta().badgeOf(type);
        return badge && badge->visible();
    }
    RingAlertExtra* offer() {
        auto offers = allOf<RingAlertExtra>();
        return offers.empty() ? nullptr : offers.front();
    }
    engine::Sprite& trayPasta() { return dynamic_cast<engine::Sprite&>(only("pasta_plate.png")); }
};

struct Road {
    engine::Size screen;
    int order;
    engine::Point onTray;  // where the pasta lands on the tray in this order
};

class PastaRoad : public ::testing::TestWithParam<Road> {};

// Pastas 1 to 4 carried into the bowl, each to its own place; the fourth makes the dish, a fifth adds to the bowl and
// counts nothing; the done button closes the popup and the pasta lands on the tray.
TEST_P(PastaRoad, FourPortionsIntoTheBowlAndTheDishOnTheTray) {
    PastaGalley test(GetParam().screen);
    if (!test.unavailable().empty()) {
        GTEST_SKIP() << test.unavailable();
    }
    test.startGalley(GetParam().order);
    test.openPasta();
    Cooking_Alert& popup = test.pastaPopup();
    PastaRecipe& dish = test.pasta();

    // Opened: the list at its top with badges on the locked pastas; no portion, no hint, no way out yet.
    EXPECT_FALSE(test.touchInputOn());
    EXPECT_TRUE(popup.touchesOn());
    EXPECT_FALSE(dish.portionSprite().visible());
    EXPECT_EQ(popup.hand->opacity(), 0);
    EXPECT_FALSE(popup.closeMenu->visible());
    for (int type = 0; type < PastaRecipe::kTypes; ++type) {
        EXPECT_EQ(test.badgeShown(type), kLocked.contains(type)) << "pasta " << type + 1;
    }
    EXPECT_TRUE(test.inView(0));
    EXPECT_FALSE(test.inView(4));
    EXPECT_EQ(test.inBowl(), 0);
    test.shoot("pasta_start");

    // Pasta 1: its portion at the top of the board and the hand showing the way to the bowl.
    test.tap(dish.thumbnail(0));
    EXPECT_EQ(dish.currentType(), 0);
    EXPECT_TRUE(dish.portionSprite().visible());
    EXPECT_EQ(dish.portionSprite().picture(), "pasta_item1.png");
    EXPECT_EQ(dish.portionSprite().position(), PastaRecipe::kPortionHome);
    EXPECT_EQ(popup.hand->opacity(), 255);
    EXPECT_TRUE(popup.hand->busy());
    test.run(0.9s);
    test.shoot("pasta_hint");

    // Carried halfway, the hand steps aside; on the bowl the portion drops in while the finger is still down.
    const engine::Point from = centreOf(dish.portionSprite());
    const engine::Point halfway = test.at({390, 330});
    test.game().input().press(0, from);
    test.frame();
    test.slide(from, halfway, 6);
    EXPECT_EQ(popup.hand->opacity(), 0);
    EXPECT_EQ(dish.portionsDropped(), 0);
    test.shoot("pasta_carrying");
    const std::size_t beforeDrop = test.mark();
    test.slide(halfway, centreOf(dish.bowlSprite()), 6);
    EXPECT_EQ(dish.portionsDropped(), 1);
    EXPECT_EQ(test.praised(beforeDrop), 1);
    EXPECT_TRUE(dish.inBowl(0).visible());
    EXPECT_FALSE(dish.portionSprite().visible());
    EXPECT_EQ(dish.portionSprite().position(), PastaRecipe::kPortionHome);
    EXPECT_FALSE(popup.touchesOn());
    test.game().input().lift(0, centreOf(dish.bowlSprite()));
    test.run(0.3s);
    EXPECT_FALSE(popup.touchesOn());
    test.run(0.2s);
    EXPECT_TRUE(popup.touchesOn());

    // Pastas 2, 3 and 4 (the last one scrolled into sight): the fourth makes the dish at once.
    for (int type : {1, 2, 3}) {
        ASSERT_TRUE(test.runUntil([&] { return popup.touchesOn(); }, 1s));
        pickPasta(test, popup, type);
        EXPECT_EQ(dish.portionSprite().picture(), "pasta_item" + std::to_string(type + 1) + ".png");
        carryToBowl(test, popup);
        EXPECT_TRUE(dish.inBowl(type).visible());
        if (type == 1) {
            test.shoot("pasta_middle");
        }
        EXPECT_EQ(pasta, type == 3 ? 1 : 0);
    }
    EXPECT_EQ(completedFood, 1);
    EXPECT_EQ(test.inBowl(), 4);
    EXPECT_TRUE(popup.closeMenu->visible());
    EXPECT_TRUE(popup.closeMenu->enabled());
    EXPECT_TRUE(test.all("success.plist").empty());
    test.run(0.25s);
    EXPECT_EQ(test.all("success.plist").size(), 1u);
    test.shoot("pasta_end");

    // A fifth portion, of pasta 6: a fifth picture in the bowl, and nothing more is counted.
    ASSERT_TRUE(test.runUntil([&] { return popup.touchesOn(); }, 1s));
    pickPasta(test, popup, 5);
    carryToBowl(test, popup);
    EXPECT_EQ(dish.portionsDropped(), 5);
    EXPECT_EQ(test.inBowl(), 5);
    EXPECT_EQ(completedFood, 1);
    ASSERT_TRUE(test.runUntil([&] { return popup.touchesOn(); }, 1s));
    test.run(1s);
    test.shoot("pasta_full_bowl");

    // Done: the popup goes, the galley has its input back and the pasta on its tray.
    test.tap(*popup.closeItem);
    ASSERT_TRUE(test.runUntil([&] { return openPopup(test) == nullptr; }, 0.5s));
    test.frame();
    EXPECT_EQ(CookingIndex, catering::kNothingPending);
    EXPECT_TRUE(test.touchInputOn());
    test.run(0.3s);
    EXPECT_EQ(test.trayPasta().opacity(), 255);
    EXPECT_EQ(test.trayPasta().position(), GetParam().onTray);
    EXPECT_EQ(pasta, 1);
    EXPECT_EQ(completedFood, 1);
    test.shoot("pasta_on_tray");
}

INSTANTIATE_TEST_SUITE_P(Screens, PastaRoad, ::testing::Values(Road{kSmall, 1, {70, 70}}, Road{kWide, 6, {200, 70}}),
                         [](const ::testing::TestParamInfo<Road>& road) { return screenName(road.param.screen); });

class PastaLocks : public ::testing::TestWithParam<engine::Size> {};

// Pasta 7 was unlocked in an earlier run; pasta 5 is tapped offline, pasta 9 online and its offer closed, pasta 10
// online and its video watched. One offer at a time, however the list is tapped.
TEST_P(PastaLocks, LockedPastasOfferTheirVideoOneAtATime) {
    PastaGalley test(GetParam());
    if (!test.unavailable().empty()) {
        GTEST_SKIP() << test.unavailable();
    }
    engine::store().setBool(keys::videoUnlock(12), true);
    test.startGalley(5);
    test.openPasta();
    Cooking_Alert& popup = test.pastaPopup();
    PastaRecipe& dish = test.pasta();
    EXPECT_TRUE(test.badgeShown(4));
    EXPECT_FALSE(test.badgeShown(6));
    EXPECT_TRUE(test.badgeShown(8));
    EXPECT_TRUE(test.badgeShown(9));

    // Pasta 7 is free now.
    pickPasta(test, popup, 6);
    EXPECT_EQ(dish.portionSprite().picture(), "pasta_item7.png");

    // Pasta 5 offline: a message and nothing else; the portion is still pasta 7's, and so is what drops.
    pickPasta(test, popup, 4);
    EXPECT_EQ(test.heard("message", "Please check internet connection").size(), 1u);
    EXPECT_EQ(requestVideoItemIndex, 11);
    EXPECT_EQ(test.offer(), nullptr);
    EXPECT_EQ(dish.currentType(), 6);
    EXPECT_EQ(dish.portionSprite().picture(), "pasta_item7.png");
    EXPECT_TRUE(popup.touchesOn());
    ASSERT_TRUE(bringIntoView(test, dish, 8));
    carryToBowl(test, popup);
    EXPECT_TRUE(dish.inBowl(6).visible());
    EXPECT_FALSE(dish.inBowl(4).visible());

    // Online, pasta 9 during the rest after that drop: the offer, over the board; the rest's end leaves the touches
    // off under it.
    javaSide()->setOnline(true);
    ASSERT_FALSE(popup.touchesOn());
    test.tap(dish.thumbnail(8));
    ASSERT_NE(test.offer(), nullptr);
    EXPECT_EQ(test.offer()->mode(), PopupMode::VideoOffer);
    EXPECT_EQ(test.offer()->parent(), &popup);
    EXPECT_EQ(test.offer()->tag(), 555);
    EXPECT_EQ(requestVideoItemIndex, 13);
    test.run(0.6s);
    EXPECT_FALSE(popup.touchesOn());
    EXPECT_FALSE(test.touchInputOn());
    // The list still answers, but a second locked pasta opens no second offer and asks for no other video.
    for (int type : {9, 4, 8}) {
        pickPasta(test, popup, type);
    }
    EXPECT_EQ(test.allOf<RingAlertExtra>().size(), 1u);
    EXPECT_EQ(requestVideoItemIndex, 13);
    test.shoot("pasta_offer");

    // Closed without a video: the food popup's touches come back, the galley's stay off, pasta 9 stays locked.
    test.tap(*test.inPopup("web_close.png"));
    test.frame();
    EXPECT_EQ(test.offer(), nullptr);
    EXPECT_EQ(RingIndex, ring::kIdle);
    EXPECT_TRUE(popup.touchesOn());
    EXPECT_FALSE(test.touchInputOn());
    EXPECT_TRUE(test.badgeShown(8));
    EXPECT_EQ(test.heard("message", "Please check internet connection").size(), 1u);

    // Pasta 10, and its video watched to the end: the badge and the offer go within a frame, and the touches come
    // back; the pasta is the child's to tap.
    pickPasta(test, popup, 9);
    ASSERT_NE(test.offer(), nullptr);
    EXPECT_EQ(requestVideoItemIndex, 14);
    test.tap(*test.inPopup("BT_video_ad.png"));
    EXPECT_EQ(test.heard("java", "loadAdcolony_Reward").size(), 1u);
    EXPECT_NE(test.offer(), nullptr) << "the offer waits for the video";
    native::myCppFunction();
    test.frame();
    EXPECT_EQ(test.offer(), nullptr);
    EXPECT_FALSE(test.badgeShown(9));
    EXPECT_TRUE(test.badgeShown(8));
    EXPECT_TRUE(popup.touchesOn());
    EXPECT_EQ(dish.currentType(), 6);
    pickPasta(test, popup, 9);
    EXPECT_EQ(dish.portionSprite().picture(), "pasta_item10.png");
    carryToBowl(test, popup);
    EXPECT_TRUE(dish.inBowl(9).visible());

    // The rest of the dish by the moves that whole orders use.
    cookPasta(test);
    EXPECT_EQ(pasta, 1);
    EXPECT_EQ(completedFood, 1);
    EXPECT_TRUE(test.runUntil([&] { return test.touchInputOn(); }, 0.2s));
}

INSTANTIATE_TEST_SUITE_P(Screens, PastaLocks, ::testing::Values(kSmall, kWide),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return screenName(screen.param); });

class PastaChild : public ::testing::TestWithParam<engine::Size> {};

// Nothing to carry before a pasta is picked; a portion let go beside the bowl is gone; many fingers carry one
// portion; taps while the touches rest do nothing but pick; four portions of pasta 1, and done tapped at once.
TEST_P(PastaChild, StrayTouchesManyFingersAndTheQuickestDone) {
    PastaGalley test(GetParam());
    if (!test.unavailable().empty()) {
        GTEST_SKIP() << test.unavailable();
    }
    test.startGalley(6);
    test.openPasta();
    Cooking_Alert& popup = test.pastaPopup();
    PastaRecipe& dish = test.pasta();
    const engine::Point home = test.at(PastaRecipe::kPortionHome);
    const engine::Point bowl = centreOf(dish.bowlSprite());
    const engine::Point done = centreOf(*popup.closeItem);

    // Before any pasta: a drag from the portion's place onto the bowl, the hidden done button and the back key do
    // nothing.
    test.drag(home, bowl);
    test.tap(done);
    test.backKey();
    EXPECT_EQ(dish.portionsDropped(), 0);
    EXPECT_EQ(test.inBowl(), 0);
    EXPECT_NE(openPopup(test), nullptr);
    EXPECT_EQ(test.popup(), nullptr);

    // Let go beside the bowl: the portion is gone, and its place is empty until a pasta is picked again.
    test.tap(dish.thumbnail(1));
    test.drag(home, test.at({330, 330}));
    EXPECT_FALSE(dish.portionSprite().visible());
    EXPECT_EQ(dish.portionSprite().position(), PastaRecipe::kPortionHome);
    test.drag(home, bowl);
    EXPECT_EQ(dish.portionsDropped(), 0);

    // Many fingers at once on the empty place, the bowl and the hidden done button: nothing.
    test.tapAll({home, bowl, done});
    EXPECT_EQ(dish.portionsDropped(), 0);

    // Two fingers: the second one, on the portion and onto the bowl, carries nothing; the first one does.
    test.tap(dish.thumbnail(1));
    test.game().input().press(1, test.at({700, 450}));
    test.frame();
    test.game().input().press(2, home);
    test.frame();
    test.slide(home, bowl, 6, 2);
    EXPECT_EQ(dish.portionsDropped(), 0);
    EXPECT_EQ(dish.portionSprite().position(), PastaRecipe::kPortionHome);
    test.game().input().lift(1, test.at({700, 450}));
    test.game().input().lift(2, bowl);
    test.frame();
    test.drag(home, bowl, 8, 3);
    EXPECT_EQ(dish.portionsDropped(), 1);
    EXPECT_TRUE(dish.inBowl(1).visible());

    // While the touches rest a pasta can still be picked and its hint starts again, but its portion stays put.
    ASSERT_FALSE(popup.touchesOn());
    test.tap(dish.thumbnail(0));
    EXPECT_TRUE(dish.portionSprite().visible());
    EXPECT_EQ(popup.hand->opacity(), 255);
    test.drag(home, bowl, 4);
    EXPECT_EQ(dish.portionsDropped(), 1);
    EXPECT_TRUE(dish.portionSprite().visible());

    // Four portions of pasta 1 in all: one picture for them, and the dish counts with the fourth.
    for (int portion = 2; portion <= 4; ++portion) {
        ASSERT_TRUE(test.runUntil([&] { return popup.touchesOn(); }, 1s));
        test.tap(dish.thumbnail(0));
        test.drag(home, bowl, portion == 4 ? 2 : 8);
    }
    EXPECT_EQ(dish.portionsDropped(), 4);
    EXPECT_EQ(test.inBowl(), 2);

    // Done, tapped the moment it shows, before the sparkle: the pasta goes with the popup.
    test.tap(done, 5);
    ASSERT_TRUE(test.runUntil([&] { return openPopup(test) == nullptr; }, 0.1s));
    test.frame();
    EXPECT_EQ(pasta, 1);
    EXPECT_EQ(completedFood, 1);
    EXPECT_TRUE(test.touchInputOn());
    test.run(0.3s);
    EXPECT_EQ(test.trayPasta().opacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(Screens, PastaChild, ::testing::Values(kSmall, kWide),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return screenName(screen.param); });

}  // namespace
}  // namespace airport::testing

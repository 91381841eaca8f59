// Menus of image items under a child's fingers, above the screen's own touch listener.

#include "engine/widgets/menu.h"

#include <functional>

#include "widgets_test.h"

namespace engine::testing {
namespace {

constexpr Point kOnItem{200, 200};  // the item covers 150 to 250 both ways
constexpr Point kBeside{400, 400};

class MenuTest : public WidgetTest {
protected:
    MenuTest() {
        auto& screen = root_->listen(std::make_unique<TouchListener>());
        screen.began = [this](const Touch&) { ++screenHeard; };
        screen.ended = [this](const Touch&) { ++screenEnds; };
        menu = &root_->add<Menu>(Place{.z = 10});
        item = &menu->add<MenuItem>("BT_Menu.png", "BT_Menu_on.png", Place{.at = kOnItem});
        item->onTap([this] { ++taps; });
    }

    Menu* menu;
    MenuItem* item;
    int taps = 0;
    int screenHeard = 0;
    int screenEnds = 0;
};

TEST_F(MenuTest, TapsReachOnlyAnEnabledShownItemAndFallThroughOtherwise) {
    struct Case {
        const char* name;
        std::function<void(Menu&, MenuItem&)> setUp;
        Point release;
        bool fires;
        bool screenHears;
    };
    const Case cases[] = {
        {"enabled", [](Menu&, MenuItem&) {}, kOnItem, true, false},
        {"menu disabled", [](Menu& m, MenuItem&) { m.setEnabled(false); }, kOnItem, false, true},
        {"menu hidden", [](Menu& m, MenuItem&) { m.hide(); }, kOnItem, false, true},
        {"item hidden", [](Menu&, MenuItem& i) { i.hide(); }, kOnItem, false, true},
        {"item disabled", [](Menu&, MenuItem& i) { i.setEnabled(false); }, kOnItem, false, true},
        {"item at scale 0", [](Menu&, MenuItem& i) { i.setScale(0); }, kOnItem, false, true},
        {"item squashed flat",
         [](Menu&, MenuItem& i) {
             i.setScale({1, 0});
         },
         kOnItem, false, true},
        {"released beside", [](Menu&, MenuItem&) {}, kBeside, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        menu->setEnabled(true), menu->show(), item->show(), item->setEnabled(true), item->setScale(1);
        taps = screenHeard = 0;
        c.setUp(*menu, *item);

        press(1, kOnItem);
        EXPECT_EQ(item->describe(), c.fires || c.release == kBeside ? "BT_Menu_on.png" : "BT_Menu.png");
        drag(1, c.release);
        lift(1, c.release);
        EXPECT_EQ(taps, c.fires ? 1 : 0);
        EXPECT_EQ(screenHeard, c.screenHears ? 1 : 0);
        EXPECT_EQ(item->describe(), "BT_Menu.png");
    }
}

TEST_F(MenuTest, TheItemIsSelectedOnlyWhileTheFingerIsOnItAndFiresWhenLiftedBackOnIt) {
    press(1, kOnItem);
    drag(1, kBeside);
    EXPECT_FALSE(item->selected());
    drag(1, {240, 160});
    EXPECT_TRUE(item->selected());
    lift(1, {240, 160});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(screenHeard, 0);
    tap(kBeside);
    EXPECT_EQ(screenHeard, 1);
    EXPECT_EQ(taps, 1);
}

TEST_F(MenuTest, TheTopmostItemTakesTheTapAndItemsChangePicturesWhileTheGameRuns) {
    // The menu button is drawn over the two that slide out from under it.
    auto& sound = menu->add<MenuItem>("BT_Sound.png", Place{.at = kOnItem});
    auto& menuButton = menu->add<MenuItem>("BT_Menu.png", Place{.at = kOnItem});
    int soundTaps = 0, menuTaps = 0;
    sound.onTap([&] { ++soundTaps; });
    menuButton.onTap([&](MenuItem& tapped) {
        ++menuTaps;
        tapped.setPictures("BT_Home.png", "BT_Home.png");
    });
    tap(kOnItem);
    EXPECT_EQ(menuTaps, 1);
    EXPECT_EQ(menuButton.describe(), "BT_Home.png");
    menuButton.hide();
    tap(kOnItem);
    EXPECT_EQ(soundTaps, 1);
    EXPECT_EQ(menuTaps + taps, 1);
}

TEST_F(MenuTest, SwitchingOffMidTouchLetsGoAndNothingHearsTheEnd) {
    auto& screen = dynamic_cast<TouchListener&>(*root_->listeners().front());
    press(1, kBeside);
    press(2, kOnItem);
    EXPECT_TRUE(item->selected());
    screen.setEnabled(false);
    menu->setEnabled(false);
    EXPECT_FALSE(item->selected());
    menu->setEnabled(true);  // on again before the finger lifts: this touch is over all the same
    lift(1, kBeside);
    lift(2, kOnItem);
    EXPECT_EQ(screenEnds, 0);
    EXPECT_EQ(taps, 0);
    screen.setEnabled(true);
    tap(kOnItem);
    tap(kBeside);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(screenEnds, 1);
}

TEST_F(MenuTest, SeveralFingersEachHoldTheirOwnItem) {
    auto& home = menu->add<MenuItem>("BT_Home.png", Place{.at = {600, 200}});
    int homeTaps = 0;
    home.onTap([&] {
        ++homeTaps;
        menu->setEnabled(false);  // leaving the screen: nothing else in the menu may act now
    });
    press(1, kOnItem);
    press(2, {600, 200});
    press(3, {210, 210});  // a second finger on a held item is kept from the screen and does nothing
    press(4, kBeside);
    EXPECT_TRUE(item->selected());
    EXPECT_TRUE(home.selected());
    EXPECT_EQ(screenHeard, 1);

    lift(3, {210, 210});
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(item->selected());
    // Both lift in one frame; the first call-back switches the menu off before the second can fire.
    game_.input().lift(2, {600, 200});
    game_.input().lift(1, kOnItem);
    frame();
    EXPECT_EQ(homeTaps, 1);
    EXPECT_EQ(taps, 0);
    lift(4, kBeside);
    EXPECT_EQ(screenEnds, 1);
}

}  // namespace
}  // namespace engine::testing

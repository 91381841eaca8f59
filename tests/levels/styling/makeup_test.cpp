// Make-up played by touches alone: every category opened from the shelf, looks put on the face, a locked category
// offered offline and online, unlocked by a watched video and still unlocked after the app restarts, and the next
// button with and without a dress-up room to go to; and a child who taps everything, with many fingers, and opens and
// closes popups at every moment.

#include <cmath>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/widgets/button.h"
#include "engine/widgets/menu.h"
#include "engine/widgets/scroll_view.h"
#include "levels/styling/room_test.h"
#include "levels/styling/style_panel.h"
#include "popup/layout.h"
#include "shell/native_methods.h"

namespace airport::testing {
namespace {

constexpr int kMakeup = 10;
constexpr int kLenses = 2, kLips = 3, kShadow = 4, kLashes = 5, kBlusher = 6, kEyebrows = 7;
// The video unlock keys of the locked categories 2, 4 and 6.
constexpr int kLensesKey = 4, kShadowKey = 5, kBlusherKey = 6;

class Room : public RoomTest {
public:
    using RoomTest::RoomTest;

    float s() { return Layout::of(engine::visibleSize()).s; }

    engine::Node& face() { return only("Makeup_Model1.png"); }
    // The face's layer whose picture starts with this name, such as "Makeup_Hair_".
    engine::Sprite& part(const std::string& prefix) {
        for (auto& layer : face().children()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(layer.get());
            if (sprite && sprite->picture().starts_with(prefix)) {
                return *sprite;
            }
        }
        throw std::runtime_error("no part " + prefix);
    }
    engine::Button& categoryButton(int category) {
        return dynamic_cast<engine::Button&>(only("makeup_btn_" + std::to_string(category) + ".png"));
    }
    engine::Node* badgeOn(int category) {
        for (auto& child : categoryButton(category).children()) {
            if (child->describe() == "BT_Get_Free_Small.png") {
                return child.get();
            }
        }
        return nullptr;
    }
    bool badgeShown(int category) { return badgeOn(category) && badgeOn(category)->visible(); }
    engine::ScrollView& shelfList() { return *enclosingScrollView(categoryButton(1)); }
    engine::Button* thumb(int category, int choice) {
        for (auto* button : allOf<engine::Button>()) {
            if (button->tag() == StylePanel::tagOf(category, choice)) {
                return button;
            }
        }
        return nullptr;
    }
    // The thumbnails that the panel shows, top to bottom, as tags.
    std::vector<int> shownThumbs() {
        std::vector<std::pair<float, int>> shown;
        for (auto* button : allOf<engine::Button>()) {
            if (button->tag() > 100 && button->shown() && button->enabled()) {
                shown.emplace_back(-button->y(), button->tag());
            }
        }
        std::ranges::sort(shown);
        std::vector<int> tags;
        for (auto [y, tag] : shown) {
            tags.push_back(tag);
        }
        return tags;
    }
    static std::vector<int> tagsOf(int category) {
        std::vector<int> tags;
        for (int k = 1; k <= 8; ++k) {
            tags.push_back(StylePanel::tagOf(category, k));
        }
        return tags;
    }
    int bursts() {
        int count = 0;
        for (auto* system : allOf<engine::ParticleSystem>()) {
            count += system->file() == "successParticles.plist" ? 1 : 0;
        }
        return count;
    }

    // A tap where the child can see and reach the node: inside every scroll view around it.
    void tapReachable(const engine::Node& node) {
        ASSERT_TRUE(engine::touches(node, centreOf(node))) << node.describe() << " is out of reach";
        tap(node);
    }
    // Slides the shelf until the category's button is inside its window, then taps it.
    void openCategory(int category) {
        engine::ScrollView& list = shelfList();
        const engine::Point middle = list.toWorld({list.size().width / 2, list.size().height / 2});
        const float away = 600 * s();
        for (int tries = 0; tries < 3 && !engine::touches(categoryButton(category), centreOf(categoryButton(category)));
             ++tries) {
            const bool right = centreOf(categoryButton(category)).x > middle.x;
            drag(middle, {middle.x + (right ? -away : away), middle.y});
            ASSERT_TRUE(runUntil([&] { return !list.moving(); }, 3s));
        }
        tapReachable(categoryButton(category));
    }
    // Slides the panel's list until the thumbnail is inside its window, then taps it.
    void choose(int category, int choice) {
        engine::Button* button = thumb(category, choice);
        ASSERT_NE(button, nullptr);
        engine::ScrollView& list = *enclosingScrollView(*button);
        const engine::Point middle = list.toWorld({list.size().width / 2, list.size().height / 2});
        const float away = 350 * s();
        for (int tries = 0; tries < 6 && !engine::touches(*button, centreOf(*button)); ++tries) {
            const bool below = centreOf(*button).y < middle.y;
            drag(middle, {middle.x, middle.y + (below ? away : -away)});
            ASSERT_TRUE(runUntil([&] { return !list.moving(); }, 3s));
        }
        tapReachable(*button);
    }
    // Chooses a look and checks that it is on the face with one praise and one sparkle.
    void putOn(int category, int choice, const std::string& prefix) {
        SCOPED_TRACE(prefix + std::to_string(choice));
        const int praisesBefore = praises(), sparklesBefore = effects("particle.mp3");
        choose(category, choice);
        EXPECT_EQ(part(prefix).picture(), prefix + std::to_string(choice) + ".png");
        EXPECT_TRUE(part(prefix).visible());
        EXPECT_EQ(praises(), praisesBefore + 1);
        EXPECT_EQ(effects("particle.mp3"), sparklesBefore + 1);
    }
    engine::MenuItem& nextButton() { return dynamic_cast<engine::MenuItem&>(only("BT_Level_Next.png")); }
};

// Dress-up as it was before it joined the game: the navigator stays where it is. Gone with the test.
class NoDressup {
public:
    NoDressup() {
        ScreenManager::buildWith("Dressup", [] { return std::unique_ptr<engine::Scene>(); });
    }
    ~NoDressup() { ScreenManager::buildWith("Dressup", {}); }
    NoDressup(const NoDressup&) = delete;
    NoDressup& operator=(const NoDressup&) = delete;
};

struct Road {
    engine::Size screen;
    std::uint32_t seed;
};

class MakeupRoad : public ::testing::TestWithParam<Road> {};

TEST_P(MakeupRoad, EveryCategoryALockedOneUnlockedByAVideoAndOnToDressUp) {
    Room room(GetParam().screen);
    if (!room.unavailable().empty()) {
        GTEST_SKIP() << room.unavailable();
    }
    engine::seedRandom(GetParam().seed);
    indexHair = 1;
    room.startLevel(kMakeup);
    ASSERT_EQ(room.scene().name(), "Makeup");
    room.frame();

    // The face as the room opens, and the hair list live while the panel still slides in.
    EXPECT_EQ(room.part("Makeup_Hair_").picture(), "Makeup_Hair_6.png");
    for (const char* prefix : {"Makeup_Lance_", "Makeup_Lash_", "Makeup_Lips_", "Makeup_EyeBrow_"}) {
        EXPECT_EQ(room.part(prefix).picture(), std::string(prefix) + "1.png");
        EXPECT_TRUE(room.part(prefix).visible()) << prefix;
    }
    EXPECT_FALSE(room.part("Makeup_Shadow_").visible());
    EXPECT_FALSE(room.part("Makeup_Blusher_").visible());
    EXPECT_EQ(room.shownThumbs(), Room::tagsOf(1));
    for (int category : {kLenses, kShadow, kBlusher}) {
        EXPECT_TRUE(room.badgeShown(category)) << category;
    }
    room.tapReachable(*room.thumb(1, 2));
    EXPECT_EQ(indexHair, 2) << "tapped while the panel slides in";
    room.run(0.6s);
    room.shoot("makeup_start");

    // The open categories, a look from the top and one from the bottom of each list.
    room.putOn(1, 8, "Makeup_Hair_");
    EXPECT_EQ(indexHair, 8);
    room.openCategory(kLips);
    EXPECT_EQ(room.shownThumbs(), Room::tagsOf(kLips));
    room.putOn(kLips, 1, "Makeup_Lips_");
    room.putOn(kLips, 8, "Makeup_Lips_");
    room.openCategory(kLashes);
    room.putOn(kLashes, 7, "Makeup_Lash_");
    room.openCategory(kEyebrows);
    room.putOn(kEyebrows, 3, "Makeup_EyeBrow_");
    room.putOn(kEyebrows, 3, "Makeup_EyeBrow_");
    room.openCategory(1);
    room.putOn(1, 4, "Makeup_Hair_");
    EXPECT_EQ(indexHair, 4);

    // A locked category offline: the panel empties and a message says why.
    room.openCategory(kLenses);
    EXPECT_EQ(room.heard("message", "Please check internet connection").size(), 1u);
    EXPECT_EQ(room.shownThumbs(), std::vector<int>{});
    EXPECT_EQ(room.popup(), nullptr);
    EXPECT_TRUE(room.touchInputOn());
    EXPECT_EQ(requestVideoItemIndex, kLensesKey);

    // Online: the offer, closed without a video, leaves it locked and the panel empty.
    javaSide()->setOnline(true);
    room.openCategory(kLenses);
    ASSERT_NE(room.popup(), nullptr);
    EXPECT_EQ(room.popup()->mode(), PopupMode::VideoOffer);
    EXPECT_FALSE(room.touchInputOn());
    room.run(0.5s);
    room.tap(*room.inPopup("web_close.png"));
    ASSERT_TRUE(room.runUntil([&] { return room.popup() == nullptr && room.touchInputOn(); }, 2s));
    EXPECT_TRUE(room.badgeShown(kLenses));
    EXPECT_EQ(room.shownThumbs(), std::vector<int>{});

    // The offer again, and this time the video is watched to its end.
    room.openCategory(kLenses);
    ASSERT_NE(room.popup(), nullptr);
    room.run(0.5s);
    room.shoot("makeup_offer");
    room.tap(*room.inPopup("BT_video_ad.png"));
    EXPECT_FALSE(room.heard("java", "loadAdcolony_Reward").empty());
    native::myCppFunction();
    ASSERT_TRUE(room.runUntil([&] { return room.popup() == nullptr; }, 1s));
    EXPECT_TRUE(room.touchInputOn());
    EXPECT_FALSE(room.badgeShown(kLenses));
    EXPECT_EQ(room.shownThumbs(), std::vector<int>{}) << "the child taps the category again to see it";
    room.openCategory(kLenses);
    EXPECT_EQ(room.shownThumbs(), Room::tagsOf(kLenses));
    room.putOn(kLenses, 5, "Makeup_Lance_");
    room.run(0.3s);
    room.shoot("makeup_middle");

    // Eye shadow is unlocked by a reward that comes while no offer is open: its badge goes on the next frame.
    requestVideoItemIndex = kShadowKey;
    native::myCppFunction();
    room.frame();
    room.frame();
    EXPECT_FALSE(room.badgeShown(kShadow));
    EXPECT_TRUE(room.touchInputOn());
    room.openCategory(kShadow);
    room.putOn(kShadow, 2, "Makeup_Shadow_");
    EXPECT_TRUE(room.badgeShown(kBlusher)) << "still locked";

    // The app closes and opens again: what was unlocked stays so, and blusher is still locked.
    room.restartGame();
    javaSide()->setOnline(false);
    room.startLevel(kMakeup);
    EXPECT_FALSE(room.badgeShown(kLenses));
    EXPECT_FALSE(room.badgeShown(kShadow));
    EXPECT_TRUE(room.badgeShown(kBlusher));
    EXPECT_EQ(indexHair, 4) << "the face shows hair 6, but the choice of this run stands";
    room.openCategory(kLenses);
    EXPECT_EQ(room.shownThumbs(), Room::tagsOf(kLenses)) << "opens at once";
    room.putOn(kLenses, 8, "Makeup_Lance_");
    room.openCategory(kBlusher);
    EXPECT_EQ(room.shownThumbs(), std::vector<int>{});
    room.openCategory(kLips);
    room.putOn(kLips, 6, "Makeup_Lips_");
    room.run(0.3s);
    room.shoot("makeup_end");

    // The next button, with the dress-up room in the game: the pulse, then the room goes, hair and all.
    int dressups = 0;
    ScreenManager::buildWith("Dressup", [&dressups] {
        ++dressups;
        return std::make_unique<engine::Scene>("Dressup");
    });
    const engine::Scene* makeup = &room.scene();
    room.tap(room.nextButton());
    EXPECT_FALSE(room.touchInputOn());
    room.tapAll({centreOf(room.nextButton()), centreOf(room.nextButton())});
    room.backKey();
    EXPECT_EQ(room.popup(), nullptr) << "the back key does nothing during the pulse";
    ASSERT_TRUE(room.leaves(*makeup));
    ScreenManager::buildWith("Dressup", {});
    EXPECT_EQ(room.scene().name(), "Dressup");
    EXPECT_EQ(dressups, 1);
    EXPECT_EQ(indexHair, 4);
}

constexpr engine::Size kSmall{1024, 768};
constexpr engine::Size kWide{1920, 1080};

INSTANTIATE_TEST_SUITE_P(Screens, MakeupRoad, ::testing::Values(Road{kSmall, 1}, Road{kWide, 2}),
                         [](const ::testing::TestParamInfo<Road>& road) {
                             return std::to_string(static_cast<int>(road.param.screen.width)) + "x" +
                                    std::to_string(static_cast<int>(road.param.screen.height));
                         });

class MakeupChild : public ::testing::TestWithParam<engine::Size> {};

// Until dress-up is in the game the navigator stays where it is: the room must stay as usable as before.
TEST_P(MakeupChild, NextButtonWithNoDressUpLeavesTheRoomUsable) {
    Room room(GetParam());
    if (!room.unavailable().empty()) {
        GTEST_SKIP() << room.unavailable();
    }
    room.startLevel(kMakeup);
    const NoDressup noDressup;
    room.tap(room.nextButton());
    room.run(0.5s);
    EXPECT_EQ(room.scene().name(), "Makeup");
    EXPECT_TRUE(room.touchInputOn());
    room.putOn(1, 3, "Makeup_Hair_");
    EXPECT_TRUE(room.openAndStay()) << "the back key works again";
    EXPECT_TRUE(room.touchInputOn());
}

TEST_P(MakeupChild, ManyFingersHiddenThumbnailsAndPopupsAtEveryMoment) {
    Room room(GetParam());
    if (!room.unavailable().empty()) {
        GTEST_SKIP() << room.unavailable();
    }
    room.startLevel(kMakeup);
    javaSide()->setOnline(true);
    const NoDressup noDressup;

    // The back key while the panel slides in, and again once it is in.
    EXPECT_TRUE(room.openAndStay());
    room.run(0.6s);
    EXPECT_TRUE(room.openAndStay());

    // Four fingers on four hair looks at once: each finger's own look goes on, the last one is what shows.
    const int before = room.praises();
    room.tapAll({centreOf(*room.thumb(1, 1)), centreOf(*room.thumb(1, 2)), centreOf(*room.thumb(1, 3))});
    EXPECT_EQ(room.praises(), before + 3);
    EXPECT_TRUE(room.part("Makeup_Hair_").picture().starts_with("Makeup_Hair_"));

    // Lips open: a tap where a hair look was finds only the lips list there.
    const engine::Point whereHairWas = centreOf(*room.thumb(1, 1));
    room.openCategory(kLips);
    const std::string hairBefore = room.part("Makeup_Hair_").picture();
    room.tap(whereHairWas);
    EXPECT_EQ(room.part("Makeup_Hair_").picture(), hairBefore) << "hidden hair looks take no taps";

    // Two categories at once: one list shows, whole.
    room.tapAll({centreOf(room.categoryButton(1)), centreOf(room.categoryButton(kLips))});
    const std::vector<int> shown = room.shownThumbs();
    EXPECT_TRUE(shown == Room::tagsOf(1) || shown == Room::tagsOf(kLips));

    // The open category tapped again, its list scrolled to the end first: it comes back at its top.
    room.openCategory(kLashes);
    room.choose(kLashes, 8);
    engine::ScrollView& list = *engine::enclosingScrollView(*room.thumb(kLashes, 8));
    EXPECT_GT(list.percentVertical(), 50);
    room.openCategory(kLashes);
    EXPECT_EQ(list.percentVertical(), 0);
    EXPECT_EQ(room.shownThumbs(), Room::tagsOf(kLashes));

    // The offer is open: the back key, the shelf, the list and the menu all do nothing.
    room.openCategory(kBlusher);
    ASSERT_NE(room.popup(), nullptr);
    const int offersBefore = static_cast<int>(room.heard("java", "loadAdcolony_Reward").size());
    room.backKey();
    EXPECT_EQ(room.popup()->mode(), PopupMode::VideoOffer);
    room.tap(room.categoryButton(1));
    room.tap(room.nextButton());
    EXPECT_EQ(room.scene().name(), "Makeup");
    EXPECT_EQ(room.heard("java", "loadAdcolony_Reward").size(), static_cast<std::size_t>(offersBefore));

    // The reward arrives while the exit popup is open instead: input stays off under it until it closes.
    room.run(0.5s);
    room.tap(*room.inPopup("web_close.png"));
    ASSERT_TRUE(room.runUntil([&] { return room.popup() == nullptr && room.touchInputOn(); }, 2s));
    room.backKey();
    ASSERT_NE(room.popup(), nullptr);
    requestVideoItemIndex = kBlusherKey;
    native::myCppFunction();
    room.run(0.1s);
    EXPECT_FALSE(room.badgeShown(kBlusher));
    EXPECT_NE(room.popup(), nullptr) << "the exit popup is not the offer";
    EXPECT_FALSE(room.touchInputOn()) << "nothing is tapped through the exit popup";
    room.run(0.5s);
    room.tap(*room.inPopup("web_close.png"));
    ASSERT_TRUE(room.runUntil([&] { return room.popup() == nullptr && room.touchInputOn(); }, 2s));

    // Blusher now opens, and many fingers at once on the shelf and the list leave one list showing.
    room.openCategory(kBlusher);
    room.putOn(kBlusher, 1, "Makeup_Blusher_");
    room.tapAll({centreOf(*room.thumb(kBlusher, 2)), centreOf(room.nextButton()), centreOf(*room.thumb(kBlusher, 1))});
    EXPECT_EQ(room.shownThumbs(), Room::tagsOf(kBlusher));
    ASSERT_TRUE(room.runUntil([&] { return room.touchInputOn(); }, 1s)) << "no dress-up yet: the room stays usable";
    room.putOn(kBlusher, 3, "Makeup_Blusher_");
}

INSTANTIATE_TEST_SUITE_P(Screens, MakeupChild, ::testing::Values(kSmall, kWide),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) {
                             return std::to_string(static_cast<int>(screen.param.width)) + "x" +
                                    std::to_string(static_cast<int>(screen.param.height));
                         });

}  // namespace
}  // namespace airport::testing

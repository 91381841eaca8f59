// Dress-up played by touches alone, on the road from the level map through make-up: the girl dressed in every
// category, the hat following the hair, a locked category offered offline and online, unlocked by a watched video and
// still unlocked after the app restarts, and the camera's photo read back from its file and framed on the photo
// screen; and a child who taps everything, with many fingers, and opens and closes popups at every moment.

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dressup_photo_check.h"
#include "engine/particles/particle_system.h"
#include "engine/widgets/button.h"
#include "engine/widgets/menu.h"
#include "engine/widgets/scroll_view.h"
#include "levels/styling/style_panel.h"
#include "shell/native_methods.h"

namespace airport::testing {
namespace {

constexpr int kMakeup = 10;
constexpr int kHair = 1, kTops = 2, kSkirts = 3, kScarves = 4, kHats = 5, kShoes = 6;
constexpr int kScarvesKey = 2, kShoesKey = 3;

class Wardrobe : public PhotoRoom {
public:
    using PhotoRoom::PhotoRoom;

    engine::Sprite& girl() { return dynamic_cast<engine::Sprite&>(only("Dressup_model1.png")); }
    // The girl's layer whose picture starts with this name, such as "Dressup_Hats_".
    engine::Sprite& part(const std::string& prefix) {
        for (auto& layer : girl().children()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(layer.get());
            if (sprite && sprite->picture().starts_with(prefix)) {
                return *sprite;
            }
        }
        throw std::runtime_error("no part " + prefix);
    }
    engine::Node& icon(int category) { return only("BT_Dressup_Item_" + std::to_string(category) + ".png"); }
    bool badgeShown(int category) {
        for (auto& child : icon(category).children()) {
            if (child->describe() == "BT_Get_Free_Small.png") {
                return child->shown();
            }
        }
        return false;
    }
    engine::MenuItem& camera() { return dynamic_cast<engine::MenuItem&>(only("BT_Camera.png")); }
    engine::Button* thumb(int category, int choice) {
        for (auto* button : allOf<engine::Button>()) {
            if (button->tag() == StylePanel::tagOf(category, choice)) {
                return button;
            }
        }
        return nullptr;
    }
    // The thumbnails that the panel shows and takes taps on, as tags.
    std::vector<int> shownThumbs() {
        std::vector<int> tags;
        for (auto* button : allOf<engine::Button>()) {
            if (button->tag() > 100 && button->shown() && button->enabled()) {
                tags.push_back(button->tag());
            }
        }
        std::ranges::sort(tags);
        return tags;
    }
    static std::vector<int> tagsOf(int category, int count) {
        std::vector<int> tags;
        for (int k = 1; k <= count; ++k) {
            tags.push_back(StylePanel::tagOf(category, k));
        }
        return tags;
    }
    int sparkles() {
        int count = 0;
        for (auto* system : allOf<engine::ParticleSystem>()) {
            count += system->file() == "successParticles.plist" || system->file() == "cloth_stars.plist" ? 1 : 0;
        }
        return count;
    }

    void openCategory(int category) { tap(icon(category)); }
    // Slides the panel's list until the thumbnail is inside its window, then taps it.
    void choose(int category, int choice) {
        engine::Button* button = thumb(category, choice);
        ASSERT_NE(button, nullptr);
        engine::ScrollView& list = *enclosingScrollView(*button);
        const engine::Point middle = list.toWorld({list.size().width / 2, list.size().height / 2});
        const float away = 350 * Layout::of(engine::visibleSize()).s;
        for (int tries = 0; tries < 8 && !engine::touches(*button, centreOf(*button)); ++tries) {
            const bool below = centreOf(*button).y < middle.y;
            drag(middle, {middle.x, middle.y + (below ? away : -away)});
            ASSERT_TRUE(runUntil([&] { return !list.moving(); }, 3s));
        }
        ASSERT_TRUE(engine::touches(*button, centreOf(*button))) << "thumbnail " << button->tag() << " out of reach";
        tap(*button);
    }
    // Chooses a look and checks that she wears it, with one praise and one sparkle.
    void putOn(int category, int choice, const std::string& prefix) {
        SCOPED_TRACE(prefix + std::to_string(choice));
        const int praisesBefore = praises(), sparklesBefore = sparkles(), soundsBefore = effects("particle.mp3");
        choose(category, choice);
        EXPECT_EQ(part(prefix).picture(), prefix + std::to_string(choice) + ".png");
        EXPECT_TRUE(part(prefix).visible());
        EXPECT_EQ(praises(), praisesBefore + 1);
        EXPECT_EQ(sparkles(), sparklesBefore + 1);
        EXPECT_EQ(effects("particle.mp3"), soundsBefore + 1);
    }
    float hatY() { return part("Dressup_Hats_").y(); }

    // From the level map through make-up's next button into dress-up, with the panels slid in.
    void walkInFromTheMap() {
        startLevel(kMakeup);
        engine::Scene& makeup = scene();
        tap(only("BT_Level_Next.png"));
        ASSERT_TRUE(leaves(makeup));
        ASSERT_EQ(scene().name(), "Dressup");
        run(0.6s);
    }
    // The camera, then the photo screen.
    void takePhoto() {
        engine::Scene& dressup = scene();
        ASSERT_TRUE(touchInputOn());
        tap(camera());
        ASSERT_TRUE(leaves(dressup));
        ASSERT_EQ(scene().name(), "Certificate");
    }
};

struct Road {
    engine::Size screen;
    std::uint32_t seed;
};

class DressupRoad : public ::testing::TestWithParam<Road> {};

TEST_P(DressupRoad, DressedInEveryCategoryUnlockedByAVideoAndPhotographed) {
    Wardrobe room(GetParam().screen);
    if (!room.unavailable().empty()) {
        GTEST_SKIP() << room.unavailable();
    }
    engine::seedRandom(GetParam().seed);
    room.walkInFromTheMap();

    // She arrives in top 1, lower garment 2 and shoes 1 with make-up's hair, no scarf and no hat.
    EXPECT_EQ(room.part("Dressup_Hair").picture(), "Dressup_Hair" + std::to_string(indexHair) + ".png");
    EXPECT_EQ(room.part("Dressup_Jacket_").picture(), "Dressup_Jacket_1.png");
    EXPECT_EQ(room.part("Dressup_Skirts_").picture(), "Dressup_Skirts_2.png");
    EXPECT_EQ(room.part("Dressup_Shoes_").picture(), "Dressup_Shoes_1.png");
    EXPECT_FALSE(room.part("Dressup_Scarf_").visible());
    EXPECT_FALSE(room.part("Dressup_Hats_").visible());
    EXPECT_EQ(room.shownThumbs(), Wardrobe::tagsOf(kHair, 8));
    for (int category : {kTops, kScarves, kShoes}) {
        EXPECT_TRUE(room.badgeShown(category)) << category;
    }
    room.shoot("dressup_start");

    // She blinks for a second in every four.
    auto& eyes = room.only("Dressup_Model1_Close_eye.png");
    EXPECT_FALSE(eyes.visible());
    room.run(2.6s);
    EXPECT_TRUE(eyes.visible());
    room.run(1s);
    EXPECT_FALSE(eyes.visible());

    // The hat sits lower under hair 6 and goes back up under any other, worn or not.
    room.putOn(kHair, 6, "Dressup_Hair");
    EXPECT_EQ(indexHair, 6);
    EXPECT_FLOAT_EQ(room.hatY(), 510);
    room.openCategory(kHats);
    EXPECT_EQ(room.shownThumbs(), Wardrobe::tagsOf(kHats, 10));
    room.putOn(kHats, 9, "Dressup_Hats_");
    EXPECT_FLOAT_EQ(room.hatY(), 510);
    room.openCategory(kHair);
    room.putOn(kHair, 3, "Dressup_Hair");
    EXPECT_FLOAT_EQ(room.hatY(), 530);
    room.openCategory(kSkirts);
    room.putOn(kSkirts, 10, "Dressup_Skirts_");
    room.putOn(kSkirts, 10, "Dressup_Skirts_");  // the same again praises and sparkles again

    // Offline a locked category empties the panel and says why; online it offers the video.
    room.openCategory(kTops);
    EXPECT_EQ(room.heard("message", "Please check internet connection").size(), 1u);
    EXPECT_EQ(room.popup(), nullptr);
    EXPECT_TRUE(room.shownThumbs().empty());
    EXPECT_TRUE(room.touchInputOn());
    javaSide()->setOnline(true);
    room.openCategory(kScarves);
    ASSERT_NE(room.popup(), nullptr);
    EXPECT_EQ(room.popup()->mode(), PopupMode::VideoOffer);
    EXPECT_EQ(requestVideoItemIndex, kScarvesKey);
    EXPECT_FALSE(room.touchInputOn());
    room.run(0.5s);
    room.tap(*room.inPopup("BT_video_ad.png"));
    native::myCppFunction();
    room.run(0.1s);
    EXPECT_EQ(room.popup(), nullptr);
    EXPECT_FALSE(room.badgeShown(kScarves));
    EXPECT_TRUE(room.badgeShown(kTops));
    EXPECT_TRUE(room.touchInputOn());
    EXPECT_TRUE(room.shownThumbs().empty());  // the child taps the category again to see it
    room.openCategory(kScarves);
    room.putOn(kScarves, 4, "Dressup_Scarf_");
    room.shoot("dressup_middle");

    // The unlock outlives the app; the hair comes back as it was chosen.
    room.restartGame();
    ASSERT_TRUE(ScreenManager::open("Dressup"));
    room.settle();
    room.run(0.6s);
    EXPECT_FALSE(room.badgeShown(kScarves));
    EXPECT_TRUE(room.badgeShown(kTops));
    EXPECT_TRUE(room.badgeShown(kShoes));
    room.openCategory(kScarves);
    EXPECT_EQ(room.shownThumbs(), Wardrobe::tagsOf(kScarves, 10));
    room.putOn(kScarves, 7, "Dressup_Scarf_");
    room.openCategory(kHats);
    room.putOn(kHats, 2, "Dressup_Hats_");
    // Closing the offer leaves the category locked and the panel empty.
    room.openCategory(kShoes);
    ASSERT_NE(room.popup(), nullptr);
    EXPECT_EQ(requestVideoItemIndex, kShoesKey);
    room.run(0.5s);
    room.tap(*room.inPopup("web_close.png"));
    room.run(0.3s);
    EXPECT_EQ(room.popup(), nullptr);
    EXPECT_TRUE(room.shownThumbs().empty());
    EXPECT_TRUE(room.badgeShown(kShoes));
    room.openCategory(kSkirts);
    EXPECT_EQ(room.shownThumbs(), Wardrobe::tagsOf(kSkirts, 10));

    // The camera: the photo is of her, upright and at the visible size, without the bar, the icons or the panels.
    const engine::Point girlAt = room.girl().position();
    const std::size_t shot = room.mark();
    room.takePhoto();
    EXPECT_EQ(room.effectsSince(shot).front(), "camera.mp3");
    std::optional<engine::Image> snapshot = room.readPhoto();
    ASSERT_TRUE(snapshot);
    room.expectDressupPhoto(*snapshot, girlAt);

    // On the photo screen: the frame spins in; save writes the framed picture and asks the Java side to keep it.
    room.run(0.6s);
    room.shoot("photo_start");
    room.tap(room.only("BT_Save_Photo.png"));
    room.run(0.5s);
    EXPECT_EQ(room.heard("java", "SaveImageAndroidJNI").size(), 1u);
    std::optional<engine::Image> framed = room.readPhoto();
    ASSERT_TRUE(framed);
    room.expectFramedPhoto(*framed, *snapshot, girlAt);
    room.shoot("photo_end");
}

INSTANTIATE_TEST_SUITE_P(Screens, DressupRoad, ::testing::Values(Road{{1024, 768}, 1}, Road{{1920, 1080}, 2}),
                         [](const auto& param) { return "road" + std::to_string(param.index); });

class DressupChild : public ::testing::TestWithParam<engine::Size> {};

// Many fingers, taps on what is hidden or off the icons, the back key and the exit popup at every phase, and an
// unlock that arrives under the exit popup: the girl can still be photographed, and the photo screen opens once.
TEST_P(DressupChild, TapsEverywhereAndPopupsAtEveryPhaseAndStillPhotographedOnce) {
    Wardrobe room(GetParam());
    if (!room.unavailable().empty()) {
        GTEST_SKIP() << room.unavailable();
    }
    // Fingers on the icons while the panels still slide in, then the road as usual.
    ASSERT_TRUE(ScreenManager::open("Dressup"));
    room.settle();
    for (int category = 1; category <= 6; ++category) {
        room.tap(room.icon(category));
    }
    room.walkInFromTheMap();
    const engine::Size size = engine::visibleSize();

    // Taps on the girl, the background and the hidden scarf and hat change nothing.
    room.tap(centreOf(room.girl()));
    room.tap(centreOf(room.part("Dressup_Scarf_")));
    room.tap(centreOf(room.part("Dressup_Hats_")));
    room.tap({size.width / 2, size.height - 5});
    EXPECT_EQ(room.praises(), 0);
    EXPECT_FALSE(room.part("Dressup_Scarf_").visible());

    // A thumbnail of a hidden list takes no tap, even where it would stand.
    room.openCategory(kSkirts);
    room.openCategory(kHair);
    engine::Button* hiddenSkirt = room.thumb(kSkirts, 1);
    ASSERT_NE(hiddenSkirt, nullptr);
    room.tap(*hiddenSkirt);
    EXPECT_EQ(room.part("Dressup_Skirts_").picture(), "Dressup_Skirts_2.png");

    std::vector<engine::Point> icons;
    for (int category = 1; category <= 6; ++category) {
        icons.push_back(centreOf(room.icon(category)));
    }
    // Six fingers on six icons at once: each opens its category in turn, and the last, locked, leaves the panel empty.
    const std::size_t fingers = room.mark();
    room.tapAll(icons);
    EXPECT_EQ(room.effectsSince(fingers), std::vector<std::string>(6, "button_press.mp3"));
    EXPECT_TRUE(room.shownThumbs().empty());
    EXPECT_EQ(room.popup(), nullptr);

    // The back key's popup at rest and with an offer open; a video unlock that lands under it leaves input off.
    EXPECT_TRUE(room.openAndStay());
    EXPECT_TRUE(room.touchInputOn());
    javaSide()->setOnline(true);
    room.openCategory(kTops);
    ASSERT_NE(room.popup(), nullptr);
    room.backKey();  // the menu is off under the offer: the key does nothing
    EXPECT_EQ(room.popup()->mode(), PopupMode::VideoOffer);
    room.run(0.5s);
    room.tap(*room.inPopup("web_close.png"));
    room.run(0.3s);
    EXPECT_EQ(room.popup(), nullptr);
    EXPECT_TRUE(room.touchInputOn());
    EXPECT_TRUE(room.badgeShown(kTops));

    room.backKey();
    ASSERT_NE(room.popup(), nullptr);
    requestVideoItemIndex = kShoesKey;
    native::myCppFunction();
    room.run(0.2s);
    EXPECT_FALSE(room.badgeShown(kShoes));
    EXPECT_NE(room.popup(), nullptr);
    EXPECT_FALSE(room.touchInputOn());
    room.tap(*room.inPopup("web_close.png"));
    room.run(0.3s);
    EXPECT_TRUE(room.touchInputOn());
    room.openCategory(kShoes);
    room.putOn(kShoes, 10, "Dressup_Shoes_");

    // Fingers everywhere during the camera's pulse, and the back key, change nothing; the photo screen opens once.
    engine::Scene& dressup = room.scene();
    const std::size_t shot = room.mark();
    room.tap(room.camera());
    std::vector<engine::Point> everywhere = icons;
    everywhere.push_back(centreOf(room.camera()));
    everywhere.push_back(centreOf(room.only("BT_Menu.png")));
    room.tapAll(everywhere);
    room.backKey();
    EXPECT_EQ(room.popup(), nullptr);
    ASSERT_TRUE(room.leaves(dressup));
    EXPECT_EQ(room.scene().name(), "Certificate");
    EXPECT_EQ(room.effectsSince(shot), std::vector<std::string>{"camera.mp3"});
    room.run(1s);
    EXPECT_EQ(room.scene().name(), "Certificate");
}

INSTANTIATE_TEST_SUITE_P(Screens, DressupChild, ::testing::Values(engine::Size{1024, 768}, engine::Size{1920, 1080}),
                         [](const auto& param) { return "screen" + std::to_string(param.index); });

}  // namespace
}  // namespace airport::testing

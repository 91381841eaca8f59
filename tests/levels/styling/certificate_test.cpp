// The photo screen by its buttons: share before and after a save, save writing the framed picture, more games
// offline, online and with the list, the level map, the dead back key; a photo that is missing, damaged or cannot be
// written; and the poster that comes back a second after opening.

#include "levels/styling/certificate.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dressup_photo_check.h"
#include "engine/widgets/menu.h"
#include "frame/scene_frame.h"

namespace airport::testing {
namespace {

// A stand-in for a list or poster of the cross-promotion: it closes as they do, through RingIndex.
class Overlay : public engine::Node {
public:
    void close() {
        RingIndex = ring::kClosed;
        removeFromParent();
    }
};

class PhotoScreen : public PhotoRoom {
public:
    using PhotoRoom::PhotoRoom;

    void tapButton(const std::string& picture) {
        tap(only(picture));
        run(0.5s);
    }
    int java(const std::string& method) { return static_cast<int>(heard("java", method).size()); }
    // The photo: the frame's one child, which shows the photo in place of the frame's own picture.
    engine::Node& photo() {
        for (engine::Node* node : all("whiteFrame.png")) {
            if (!node->children().empty()) {
                return *node->children().front();
            }
        }
        throw std::runtime_error("no frame");
    }
    Overlay* overlay() {
        auto found = allOf<Overlay>();
        return found.empty() ? nullptr : found.front();
    }
    // Dress-up's camera, then the photo screen with its frame spun in.
    void photographed() {
        ASSERT_TRUE(ScreenManager::open("Dressup"));
        settle();
        run(0.6s);
        engine::Scene& dressup = scene();
        tap(only("BT_Camera.png"));
        ASSERT_TRUE(leaves(dressup));
        ASSERT_EQ(scene().name(), "Certificate");
        run(0.6s);
    }
    void openWithout() {
        ASSERT_TRUE(ScreenManager::open("Certificate"));
        settle();
        run(0.6s);
    }
};

class PhotoButtons : public ::testing::TestWithParam<engine::Size> {};

TEST_P(PhotoButtons, ShareSaveMoreGamesAndTheLevelMap) {
    PhotoScreen screen(GetParam());
    if (!screen.unavailable().empty()) {
        GTEST_SKIP() << screen.unavailable();
    }
    screen.photographed();
    const std::string snapshot = screen.bytesOfPhoto();
    EXPECT_FALSE(snapshot.empty());
    EXPECT_TRUE(screen.photo().visible());

    // The back key and taps off the buttons do nothing.
    screen.backKey();
    screen.tap({5, 5});
    screen.run(0.5s);
    EXPECT_EQ(screen.popup(), nullptr);
    EXPECT_TRUE(screen.touchInputOn());

    // Share before a save sends the dress-up photo as the camera wrote it.
    screen.tapButton("BT_Share.png");
    EXPECT_EQ(screen.java("ShareImageJNI"), 1);
    EXPECT_EQ(screen.bytesOfPhoto(), snapshot);
    EXPECT_TRUE(screen.touchInputOn());

    // Two fingers on share and save at once: one button acts, and the other is dead during its pulse.
    screen.tapAll({centreOf(screen.only("BT_Share.png")), centreOf(screen.only("BT_Save_Photo.png"))});
    screen.run(0.5s);
    EXPECT_EQ(screen.java("ShareImageJNI") + screen.java("SaveImageAndroidJNI"), 2);

    // Save writes the framed picture before the Java side is asked to keep it; share then sends that one.
    screen.tapButton("BT_Save_Photo.png");
    const std::string framed = screen.bytesOfPhoto();
    EXPECT_NE(framed, snapshot);
    EXPECT_GE(screen.java("SaveImageAndroidJNI"), 1);
    const int shares = screen.java("ShareImageJNI");
    screen.tapButton("BT_Share.png");
    EXPECT_EQ(screen.java("ShareImageJNI"), shares + 1);
    EXPECT_EQ(screen.bytesOfPhoto(), framed);

    // More games: offline nothing; online without the list the store page; with the list, the list, holding input.
    screen.tapButton("BT_Level_MoreApps.png");
    EXPECT_EQ(screen.java("showMoreApps"), 0);
    EXPECT_TRUE(screen.touchInputOn());
    javaSide()->setOnline(true);
    screen.tapButton("BT_Level_MoreApps.png");
    EXPECT_EQ(screen.java("showMoreApps"), 1);
    SceneFrame::setMoreGamesList([] { return std::make_unique<Overlay>(); });
    isLoadMoreGames = true;
    screen.tapButton("BT_Level_MoreApps.png");
    SceneFrame::setMoreGamesList({});
    ASSERT_NE(screen.overlay(), nullptr);
    EXPECT_EQ(screen.overlay()->zOrder(), 101);
    EXPECT_EQ(screen.overlay()->tag(), 1001);
    EXPECT_EQ(AlertIndex_MoreGame, 200);
    EXPECT_FALSE(screen.touchInputOn());
    screen.tapButton("BT_Share.png");
    EXPECT_EQ(screen.java("ShareImageJNI"), shares + 1);
    screen.overlay()->close();
    screen.run(0.1s);
    EXPECT_TRUE(screen.touchInputOn());

    // The level map, once, however often the button is tapped.
    engine::Scene& photoScreen = screen.scene();
    screen.tap(screen.only("BT_Menu.png"));
    screen.tap(screen.only("BT_Menu.png"));
    ASSERT_TRUE(screen.leaves(photoScreen));
    EXPECT_EQ(screen.scene().name(), "LevelSelect");
}

INSTANTIATE_TEST_SUITE_P(Screens, PhotoButtons, ::testing::Values(engine::Size{1024, 768}, engine::Size{1920, 1080}),
                         [](const auto& param) { return "screen" + std::to_string(param.index); });

// No photo to show: an empty frame and nothing shared; a save still writes the framed picture, which can be shared.
TEST(PhotoScreenWithoutPhoto, MissingOrDamagedGivesAnEmptyFrame) {
    for (const char* damage : {"", "not a picture"}) {
        SCOPED_TRACE(*damage ? "damaged" : "missing");
        PhotoScreen screen({1024, 768});
        if (!screen.unavailable().empty()) {
            GTEST_SKIP() << screen.unavailable();
        }
        if (*damage) {
            std::ofstream(screen.photoPath()) << damage;
        }
        screen.openWithout();
        EXPECT_FALSE(screen.photo().visible());
        screen.tapButton("BT_Share.png");
        EXPECT_EQ(screen.java("ShareImageJNI"), 0);
        screen.tapButton("BT_Save_Photo.png");
        EXPECT_EQ(screen.java("SaveImageAndroidJNI"), 1);
        screen.tapButton("BT_Share.png");
        EXPECT_EQ(screen.java("ShareImageJNI"), 1);
        std::optional<engine::Image> framed = screen.readPhoto();
        ASSERT_TRUE(framed);
        PhotoRoom::expectVisibleSize(*framed);
    }
}

// Where the photo cannot be written, the camera still opens the photo screen, with an empty frame, and neither the
// camera's shot nor a save that failed is shared or saved.
TEST(PhotoScreenWithoutPhoto, AFailedWriteIsNeitherShownSharedNorSaved) {
    PhotoScreen screen({1024, 768});
    if (!screen.unavailable().empty()) {
        GTEST_SKIP() << screen.unavailable();
    }
    // A folder in the photo's place: no file can be renamed over it.
    std::filesystem::create_directories(std::filesystem::path(screen.photoPath()) / "kept");
    screen.photographed();
    EXPECT_FALSE(screen.photo().visible());
    screen.tapButton("BT_Share.png");
    screen.tapButton("BT_Save_Photo.png");
    EXPECT_EQ(screen.java("ShareImageJNI"), 0);
    EXPECT_EQ(screen.java("SaveImageAndroidJNI"), 0);
    EXPECT_TRUE(screen.touchInputOn());
}

// The poster closed last comes back a second in, only when its picture is kept, and holds the buttons while open.
TEST(PhotoScreenPoster, ReopensOnlyWhenKeptAndHoldsTheButtons) {
    struct Case {
        const char* what;
        bool maker;
        int lastPoster;
        int keptSlot;
        bool opens;
    };
    for (const Case& each :
         {Case{"no poster maker yet", false, 3, 3, false},
          Case{"never shown: slot 0 is never kept", true, -1, 3, false}, Case{"kept", true, 3, 3, true}}) {
        SCOPED_TRACE(each.what);
        PhotoScreen screen({1024, 768});
        if (!screen.unavailable().empty()) {
            GTEST_SKIP() << screen.unavailable();
        }
        if (each.maker) {
            Certificate::setPoster([] { return std::make_unique<Overlay>(); });
        }
        if (each.lastPoster >= 0) {
            screen.game().store().setInt(keys::kLastPoster, each.lastPoster);
        }
        screen.game().store().setBool(keys::posterInCache(each.keptSlot), true);
        screen.openWithout();
        EXPECT_EQ(screen.overlay(), nullptr);
        // Share tapped just before the poster comes: its pulse ends under the poster.
        screen.run(0.2s);
        screen.tap(screen.only("BT_Share.png"));
        screen.run(0.5s);
        Certificate::setPoster({});
        EXPECT_EQ(screen.java("ShareImageJNI"), 0);  // nothing of this visit to share
        ASSERT_EQ(screen.overlay() != nullptr, each.opens);
        if (!each.opens) {
            EXPECT_TRUE(screen.touchInputOn());
            continue;
        }
        EXPECT_EQ(screen.overlay()->zOrder(), 102);
        EXPECT_EQ(screen.overlay()->tag(), 102);
        EXPECT_EQ(AlertIndex, 202);
        EXPECT_FALSE(screen.touchInputOn());
        const int effects = static_cast<int>(screen.effectsSince(0).size());
        screen.tapButton("BT_Save_Photo.png");
        EXPECT_EQ(static_cast<int>(screen.effectsSince(0).size()), effects);
        screen.overlay()->close();
        screen.run(0.1s);
        EXPECT_TRUE(screen.touchInputOn());
        screen.tapButton("BT_Save_Photo.png");
        EXPECT_EQ(screen.java("SaveImageAndroidJNI"), 1);
    }
}

}  // namespace
}  // namespace airport::testing

// The scene frame, played on a test level by touches and keys: the slide-out menu, the sound switch, the back key and
// the popups it opens, the input gate, the hint hand, the praise voices, the level sound and the level's end.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "airport_test.h"
#include "engine/particles/particle_system.h"
#include "engine/widgets/menu.h"
#include "popup/exit_confirmation.h"
#include "popup/praise.h"
#include "popup/video_offer.h"
#include "shell/config.h"
#include "test_level.h"

namespace airport::testing {
namespace {

using namespace std::chrono_literals;
using engine::Point;

// Each test drives one level through the helpers below, which read the scene through level_, so
// startLevel must come first.
class FrameTest : public AirportTest {
protected:
    explicit FrameTest(engine::Size visible = {1024, 768}) : AirportTest(visible, AIRPORT_TEST_ASSETS) {}

    // Replaces the level that helpers such as popup() and openMenu() look at. After a second call
    // in the same test they see only the newer level.
    TestLevel& startLevel(const MenuBar& bar = {}) {
        level_ = &start(std::make_unique<TestLevel>(bar));
        return *level_;
    }
    // Finds the first popup among the level's direct children, or null when there is none. A popup
    // already marked as removed may still be in the list, so it is passed over.
    RingAlertExtra* popup() const {
        for (const auto& child : level_->children()) {
            if (auto* popup = dynamic_cast<RingAlertExtra*>(child.get()); popup && !popup->removed()) {
                return popup;
            }
        }
        return nullptr;
    }
    // Counts by the same rule as popup(), so a test can tell one popup from two stacked ones,
    // which popup() alone would not show.
    int popups() const {
        int count = 0;
        for (const auto& child : level_->children()) {
            count += dynamic_cast<RingAlertExtra*>(child.get()) && !child->removed() ? 1 : 0;
        }
        return count;
    }
    // Waits a little longer than the 0.2 s the slide takes. The home and sound buttons then stand
    // at their final places, and a tap on their centre hits them.
    void openMenu() {
        tap(centreOf(*level_->menuButton));
        run(0.25s);
    }
    // Touches on the level and taps on the menu are two separate gates. This is true only when
    // both are open, so expecting false passes when either one is shut.
    bool inputOn() const { return level_->touchInputOn() && level_->menu->enabled(); }

    // Null until startLevel runs. The level itself was handed over in a unique_ptr, so this
    // pointer owns nothing.
    TestLevel* level_ = nullptr;
};

// --- The slide-out menu ---

TEST_F(FrameTest, TheMenuButtonSlidesHomeAndSoundOutAndBackAndIgnoresASecondTapWithinItsPulse) {
    TestLevel& level = startLevel();
    EXPECT_FALSE(level.homeButton->visible());
    EXPECT_FALSE(level.soundButton->visible());
    EXPECT_EQ(level.homeButton->position(), (Point{68, 711}));

    tap(centreOf(*level.menuButton));
    // Were this tap taken too, the menu would toggle shut again and the press would be heard
    // twice.
    tap(centreOf(*level.menuButton));
    EXPECT_EQ(count("effect", "button_press.mp3"), 1);
    EXPECT_TRUE(level.menuOpen);
    EXPECT_TRUE(level.homeButton->visible());
    run(0.2s);
    // The buttons slide out in steps of 100 from the menu button's x: 68, then 168 for home and
    // 268 for sound.
    EXPECT_EQ(level.homeButton->position(), (Point{168, 705}));
    EXPECT_EQ(level.soundButton->position(), (Point{268, 705}));
    EXPECT_TRUE(level.homeButton->enabled());

    tap(centreOf(*level.menuButton));
    EXPECT_FALSE(level.menuOpen);
    run(0.2s);
    EXPECT_FALSE(level.homeButton->visible());
    EXPECT_FALSE(level.soundButton->visible());
    // The button starts hidden at y 711 but returns to 705. The slide has a row of its own, and
    // closing moves the button back along that row.
    EXPECT_EQ(level.homeButton->position(), (Point{68, 705}));
    EXPECT_EQ(count("effect", "button_press.mp3"), 2);
}

TEST_F(FrameTest, ALevelWithItsOwnRowAndANextButtonPassesThemAsValues) {
    // Both rows are given because they are separate values: rowY places the standing buttons and
    // slideY the ones that slide out.
    TestLevel& level = startLevel({.rowY = 690, .slideY = 690, .nextPicture = "BT_Next.png", .nextAt = {860, 690}});
    EXPECT_EQ(level.menuButton->position(), (Point{68, 690}));
    EXPECT_EQ(level.moreButton->position(), (Point{956, 690}));
    openMenu();
    EXPECT_EQ(level.soundButton->position(), (Point{268, 690}));
    tap(centreOf(*level.nextButton));
    EXPECT_EQ(level.nextTaps, 1);
}

TEST_F(FrameTest, HomeGoesToTheMapOnce) {
    TestLevel& level = startLevel();
    openMenu();
    // Drops the press that opened the menu, so that the check below counts only presses made on
    // the home button.
    take("effect");
    tap(centreOf(*level.homeButton));
    // The first tap has switched the menu off, so this one neither makes a sound nor asks the
    // navigator for a second scene change.
    tap(centreOf(*level.homeButton));
    EXPECT_EQ(seen("stop-effects").size(), 1u);
    EXPECT_EQ(take("effect"), std::vector<std::string>{"button_press.mp3"});
    EXPECT_EQ(take("navigator"), std::vector<std::string>{"onLevelSelect"});
    EXPECT_FALSE(level.menu->enabled());
}

class WideFrameTest : public FrameTest {
protected:
    WideFrameTest() : FrameTest({1920, 1080}) {}
};

TEST_F(WideFrameTest, TheBarStandsAtDesignPointsTimesTheScreensStretchAndScalesByTheSmallerOne) {
    TestLevel& level = startLevel();
    // sx is 1.875 and sy 1.40625. The two differ, so a swapped or shared factor would show: 956
    // becomes 1792.5 across, and 711 becomes about 999.8 up.
    const float sx = 1920.f / 1024, sy = 1080.f / 768;
    EXPECT_EQ(level.moreButton->position(), (Point{956 * sx, 711 * sy}));
    EXPECT_FLOAT_EQ(level.menuButton->scale(), sy);
    EXPECT_FLOAT_EQ(level.background->scaleX(), sx);
    EXPECT_FLOAT_EQ(level.background->scaleY(), sy);
    openMenu();
    EXPECT_EQ(level.homeButton->position(), (Point{168 * sx, 705 * sy}));
}

// --- The sound switch ---

TEST_F(FrameTest, ANewSceneAppliesTheStoredSwitchWithoutRestartingMusicThatPlays) {
    // What is stored and playing before the scene is built, then the music events, effects volume
    // and button picture expected after it.
    struct Case {
        bool stored, musicPlays;
        std::vector<std::string> music;
        float effectsVolume;
        std::string picture;
    };
    // With the switch on and silence, the tune starts and effects go to 1. With the switch on and
    // music playing, nothing is touched, so the 0.5 set below survives. With the switch off, the
    // music is paused and effects go to 0.
    for (const Case& c : {Case{true, false, {"play"}, 1, "BT_Sound.png"}, Case{true, true, {}, 0.5f, "BT_Sound.png"},
                          Case{false, true, {"pause"}, 0, "BT_Mute.png"}}) {
        SCOPED_TRACE(c.picture + (c.musicPlays ? " with music" : ""));
        game_.store().setBool("isSound", c.stored);
        // Ends whatever the case before left playing or paused, so each case starts from silence.
        game_.audio().stopMusic();
        if (c.musicPlays) {
            game_.audio().playMusic("default_bg.mp3");
        }
        game_.audio().setEffectsVolume(0.5f);
        // The set-up above makes music events of its own. They are thrown away here, before the
        // level is built, because its constructor already applies the switch.
        game_.events().take();
        // The plain reference is kept for the picture check, while the next line gives the level
        // to a unique_ptr that owns it.
        TestLevel& level = *new TestLevel;
        game_.replaceScene(engine::Scene::holding("Test", std::unique_ptr<TestLevel>(&level)));
        std::vector<std::string> music;
        for (const auto& event : game_.events().take()) {
            // Volume changes are also reported as music events, but they neither start nor stop
            // the tune, so they are left out.
            if (event.kind == "music" && event.name != "volume") {
                music.push_back(event.name);
            }
        }
        EXPECT_EQ(music, c.music);
        EXPECT_FLOAT_EQ(game_.audio().effectsVolume(), c.effectsVolume);
        EXPECT_EQ(level.soundButton->describe(), c.picture);
        frame();
    }
}

TEST_F(FrameTest, TheSoundSwitchMutesAndUnmutesAndKeepsItsSettingForTheNextScene) {
    game_.store().setBool("isSound", true);
    TestLevel& level = startLevel();
    openMenu();
    take("music");
    take("effect");
    tap(centreOf(*level.soundButton));
    // The press is heard before the effects go quiet.
    ASSERT_EQ(seen("effect"), std::vector<std::string>{"button_press.mp3"});
    // seen() leaves the events in events_, so the press can still be found there and its details
    // read. take() would have removed it.
    auto press = std::find_if(events_.begin(), events_.end(), [](const auto& event) { return event.kind == "effect"; });
    EXPECT_EQ(std::get<double>(press->more.at(1).second), 1.0);
    EXPECT_EQ(take("music"), std::vector<std::string>{"pause"});
    EXPECT_FLOAT_EQ(game_.audio().effectsVolume(), 0);
    EXPECT_EQ(level.soundButton->describe(), "BT_Mute.png");
    EXPECT_FALSE(game_.store().getBool("isSound", true));

    // The new level reads the stored switch, which is now off, and shows the mute picture before
    // anybody touches it.
    TestLevel& next = startLevel();
    EXPECT_EQ(next.soundButton->describe(), "BT_Mute.png");
    openMenu();
    tap(centreOf(*next.soundButton));
    // The paused music resumes where it stopped; nothing starts it again.
    EXPECT_EQ(take("music"), std::vector<std::string>{"resume"});
    EXPECT_FLOAT_EQ(game_.audio().effectsVolume(), 1);
    EXPECT_EQ(next.soundButton->describe(), "BT_Sound.png");
    EXPECT_TRUE(game_.store().getBool("isSound"));
}

TEST_F(FrameTest, SwitchingTheSoundOnWhenNoMusicWasEverStartedStartsTheTune) {
    // The switch is off before the level exists, so no tune has been started that could be
    // resumed. Switching on has to send play here, unlike the test above.
    game_.store().setBool("isSound", false);
    TestLevel& level = startLevel();
    openMenu();
    take("music");
    tap(centreOf(*level.soundButton));
    auto music = take("music");
    // Counts play alone instead of comparing the whole list, so other music events, such as a
    // volume change, may stand beside it.
    EXPECT_EQ(std::count(music.begin(), music.end(), "play"), 1);
    EXPECT_TRUE(game_.audio().musicPlaying());
}

// --- The back key and the input gate ---

TEST_F(FrameTest, TheBackKeyOpensOneExitConfirmationAndIsIgnoredWhileTheMenuIsOff) {
    TestLevel& level = startLevel();
    level.TouchStatus(false);
    backKey();
    EXPECT_EQ(popups(), 0);
    // The key is turned away before its press sound, not only before the popup.
    EXPECT_TRUE(seen("effect").empty());

    level.TouchStatus(true);
    backKey();
    // The first press has already shut the input, so the second adds neither a popup nor a sound.
    backKey();
    EXPECT_EQ(popups(), 1);
    EXPECT_EQ(count("effect", "button_press.mp3"), 1);
    EXPECT_EQ(AlertIndexEx, PopupMode::ExitConfirmation);
    EXPECT_EQ(popup()->zOrder(), 101);
    EXPECT_FALSE(inputOn());
}

// The pulse that makes the menu button ignore a second tap must not block the back key, so there
// is no wait between the two.
TEST_F(FrameTest, TheBackKeyDuringTheMenuPulseStillOpensTheExitConfirmation) {
    TestLevel& level = startLevel();
    tap(centreOf(*level.menuButton));
    backKey();
    EXPECT_EQ(popups(), 1);
}

TEST_F(FrameTest, InputComesBackOnlyWhenThePopupHasClosed) {
    // Chooses the exit confirmation shown inside a level; the picture test draws kind 0 as the
    // quit form.
    indexScene = 1;
    TestLevel& level = startLevel();
    openMenu();
    backKey();
    // The cast to a reference throws if the popup holds anything else, so the test fails here and
    // not on a wrong button.
    auto& exit = dynamic_cast<ExitConfirmation&>(*popup()->content());
    // Both points are taken while the buttons exist and the menu stands open. The close button
    // goes away with its popup.
    Point stay = centreOf(*exit.closeButton);
    Point home = centreOf(*level.homeButton);

    // A step of the level that ends under the popup asks for input in vain.
    level.TouchStatus(true);
    EXPECT_FALSE(inputOn());
    tap(home);
    // This point is clear of the menu, so with touches on it would reach the level and raise its
    // touch count.
    tap({500, 150});
    EXPECT_TRUE(take("navigator").empty());
    EXPECT_EQ(level.touches, 0);

    tap(stay);
    run(0.25s);
    EXPECT_EQ(popups(), 0);
    // Closing sends a signal through RingIndex. Idle here means that the frame has answered it,
    // which is also what gives the input back.
    EXPECT_EQ(RingIndex, ring::kIdle);
    EXPECT_TRUE(inputOn());
    tap(home);
    EXPECT_EQ(take("navigator"), std::vector<std::string>{"onLevelSelect"});
}

// --- More games ---

TEST_F(FrameTest, MoreGamesOpensTheStorePageOnlineAndNothingOffline) {
    TestLevel& level = startLevel();
    tap(centreOf(*level.moreButton));
    EXPECT_EQ(count("effect", "button_press.mp3"), 1);
    EXPECT_EQ(count("java", "showMoreApps"), 0);
    // Lets the button's pulse run out. The scale must come back to exactly 1, or repeated taps
    // would leave the button resized.
    run(0.4s);
    EXPECT_FLOAT_EQ(level.moreButton->scale(), 1);

    online = true;
    tap(centreOf(*level.moreButton));
    EXPECT_EQ(count("java", "showMoreApps"), 1);
    EXPECT_TRUE(inputOn());
}

TEST_F(FrameTest, MoreGamesOpensTheListOnceTheMainMenuHasAndComesBackWhenItCloses) {
    online = true;
    isLoadMoreGames = true;
    // The maker of the list is static and so outlives this level. It is set before the tap that
    // uses it and cleared straight after, or later tests would get the list as well.
    SceneFrame::setMoreGamesList([] { return std::make_unique<engine::Node>(); });
    TestLevel& level = startLevel();
    tap(centreOf(*level.moreButton));
    SceneFrame::setMoreGamesList({});
    engine::Node* list = level.childWithTag(1001);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->zOrder(), 101);
    EXPECT_EQ(AlertIndex_MoreGame, 200);
    EXPECT_FALSE(inputOn());
    // The list takes the place of the store page, so being online must not open both.
    EXPECT_EQ(count("java", "showMoreApps"), 0);

    // The list closes as it does: the signal, and away.
    RingIndex = ring::kClosed;
    list->removeFromParent();
    // The input returns when a frame reads the signal, not at the moment the list is removed.
    frame();
    EXPECT_TRUE(inputOn());
}

// --- Hint hand ---

TEST_F(FrameTest, TheHintHandBobsByItsModeAndARestartLeavesNothingOfTheOldMotion) {
    TestLevel& level = startLevel();
    engine::Sprite& hand = *level.hands[6];
    EXPECT_EQ(level.hands.size(), 7u);
    EXPECT_FLOAT_EQ(level.hands[4]->scale(), 0.7f);
    EXPECT_FALSE(hand.visible());

    // Where the hand should be after each further 0.2 s, counted from the restart at {500, 400}.
    struct Case {
        Bob bob;
        std::vector<Point> every200ms;
    };
    // A bob is three steps of 0.2 s, repeated. Sideways goes to x-10, x, x-10, so the third step
    // and the first of the next round both end at 490. UpAndDown goes to y-10, y, y+10, giving
    // 390, 400, 410, then 390 again.
    for (const Case& c : {Case{Bob::Sideways, {{490, 400}, {500, 400}, {490, 400}, {490, 400}, {500, 400}}},
                          Case{Bob::UpAndDown, {{500, 390}, {500, 400}, {500, 410}, {500, 390}, {500, 400}}},
                          Case{Bob::Still, {{500, 400}, {500, 400}}}, Case{Bob::Swipe, {{500, 400}, {500, 400}}}}) {
        SCOPED_TRACE(static_cast<int>(c.bob));
        // Starts a motion about another point and leaves it in the middle of its second step. If
        // the restart did not stop it, it would pull the hand away from the positions checked
        // below.
        level.ArrowMove(hand, {700, 300}, 0, Bob::Sideways);
        run(0.3s);
        level.ArrowMove(hand, {500, 400}, 45, c.bob);
        EXPECT_TRUE(hand.visible());
        EXPECT_FLOAT_EQ(hand.rotation(), 45);
        EXPECT_EQ(hand.position(), (Point{500, 400}));
        for (Point expected : c.every200ms) {
            run(0.2s);
            EXPECT_NEAR(hand.x(), expected.x, 0.01);
            EXPECT_NEAR(hand.y(), expected.y, 0.01);
        }
    }
}

// --- Praise and the level sound ---

TEST_F(FrameTest, PraiseVoicesComeAtRandomFifteenWaysOverThirteenFiles) {
    TestLevel& level = startLevel();
    // Gives each of the 15 entries 1000 expected plays, enough to tell a voice listed once from
    // one listed more often.
    constexpr int kCalls = 15000;
    for (int i = 0; i < kCalls; ++i) {
        level.onFeedBackSound();
    }
    std::map<std::string, int> heard;
    for (const std::string& voice : take("effect")) {
        ++heard[voice];
    }
    EXPECT_EQ(heard.size(), 13u);
    for (const auto& [voice, times] : heard) {
        SCOPED_TRACE(voice);
        // A voice that stands in the table more than once is heard that many times as often; the
        // repeats are why 15 entries make 13 files.
        int shares = static_cast<int>(std::count(kPraiseVoices.begin(), kPraiseVoices.end(), voice));
        // A single entry expects 1000 plays with a standard deviation of about 31, so 120 is
        // almost four of them. A voice with two entries expects 2000, give or take 240.
        EXPECT_NEAR(times, kCalls / 15 * shares, 120 * shares);
    }
}

TEST_F(FrameTest, TheLevelSoundPlaysForItsKindAndReArmsAfterItsDelay) {
    struct Case {
        int kind;
        std::vector<std::string> heard;
        engine::Seconds rearm;
    };
    // TestLevel registers kinds 1 and 2 only. Kind 7 plays nothing, yet it still holds the sound
    // busy for 2 s.
    for (const Case& c : {Case{1, {"tower_plane_fly.mp3"}, 2s}, Case{2, {"hairDryerWorks.mp3"}, 5s}, Case{7, {}, 2s}}) {
        SCOPED_TRACE(c.kind);
        TestLevel& level = startLevel();
        level.soapSound(c.kind);
        frame();
        EXPECT_EQ(take("effect"), c.heard);
        EXPECT_EQ(level.soundBusy, 1);
        // Checks both sides of the delay: for kind 1 the sound is still busy about 0.05 s before
        // the 2 s are over, and free once they have passed.
        run(c.rearm - 0.05s);
        EXPECT_EQ(level.soundBusy, 1);
        run(0.05s);
        EXPECT_EQ(level.soundBusy, 0);
    }
}

// --- The level's end ---

TEST_F(FrameTest, TheLevelEndsOnceWithTheLevelCompletePopup) {
    TestLevel& level = startLevel();
    // Only the value 1 ends the level; 2 passes without a popup.
    level.Next_Wait(2);
    frame();
    EXPECT_EQ(popups(), 0);
    level.Next_Wait(1);
    // A second report of the end, before any frame has run, must not stack a second board on the
    // first.
    level.Next_Wait(1);
    frame();
    EXPECT_EQ(popups(), 1);
    EXPECT_EQ(popup()->mode(), PopupMode::LevelComplete);
    EXPECT_EQ(popup()->zOrder(), 101);
    EXPECT_FALSE(inputOn());
    // The back key finds the menu off, and a stray close signal leaves the input off while the board stands.
    backKey();
    RingIndex = ring::kClosed;
    frame();
    EXPECT_EQ(popups(), 1);
    EXPECT_FALSE(inputOn());
}

TEST_F(FrameTest, ALevelEndDuringTheExitConfirmationWaitsForItsAnswer) {
    indexScene = 1;
    TestLevel& level = startLevel();
    backKey();
    Point stay = centreOf(*dynamic_cast<ExitConfirmation&>(*popup()->content()).closeButton);
    // The end is remembered while the other popup stands: the child still sees the exit question,
    // and no board is laid over it.
    level.endLevel();
    frame();
    EXPECT_EQ(popup()->mode(), PopupMode::ExitConfirmation);
    EXPECT_EQ(popups(), 1);

    tap(stay);
    run(0.25s);
    EXPECT_EQ(popups(), 1);
    EXPECT_EQ(popup()->mode(), PopupMode::LevelComplete);
    // The close would normally turn the input back on, but the board that follows it keeps the
    // input off.
    EXPECT_FALSE(inputOn());
}

TEST_F(FrameTest, FireworksBurstOverTheWholeSceneAtTheFourCorners) {
    TestLevel& level = startLevel();
    level.launchFireworks(*level.background);
    EXPECT_EQ(take("effect"), std::vector<std::string>{"particle.mp3"});
    std::vector<std::string> files;
    for (const auto& child : level.background->children()) {
        // Throws if the backdrop holds any child that is not a particle system, so the list of
        // files below covers all its children.
        auto& fireworks = dynamic_cast<engine::ParticleSystem&>(*child);
        files.push_back(fireworks.file());
        EXPECT_FLOAT_EQ(fireworks.globalZ(), 1);
    }
    EXPECT_EQ(files, (std::vector<std::string>{"fW_1.plist", "fW_2.plist", "fW_3.plist", "fW_4.plist"}));
    // The fourth burst sits at three quarters of the width and one quarter of the height: 1024 *
    // 3/4 = 768 and 768 / 4 = 192.
    EXPECT_EQ(level.background->children()[3]->position(), (Point{768, 192}));
}

TEST_F(FrameTest, AGoodAnswersBurstSoundsAndGoesOnceDoneAndAWrongOneSoundsOneOfThree) {
    TestLevel& level = startLevel();
    engine::ParticleSystem& burst = level.addBurst(*level.background, "success.plist", {100, 200});
    EXPECT_EQ(take("effect"), std::vector<std::string>{"particle.mp3"});
    EXPECT_EQ(burst.position(), (Point{100, 200}));
    // The handle turns false once the node is gone. The reference must not be used after that, so
    // the check goes through the handle.
    const auto handle = burst.handle<engine::Node>();
    run(5s);
    EXPECT_FALSE(handle) << "a finished burst leaves the scene";

    std::set<std::string> wrong;
    // If the three sounds are equally likely, the chance that 60 plays miss one of them is about 1
    // in 10 billion.
    for (int k = 0; k < 60; ++k) {
        TestLevel::playWrongItemSound();
    }
    for (const std::string& effect : take("effect")) {
        wrong.insert(effect);
    }
    EXPECT_EQ(wrong, (std::set<std::string>{"wrong_item0.mp3", "wrong_item1.mp3", "wrong_item2.mp3"}));
}

// --- The video offer ---

TEST_F(FrameTest, ALockedItemOfflineShowsTheMessageAndOpensNothing) {
    TestLevel& level = startLevel();
    level.offerVideo(22);
    frame();
    EXPECT_EQ(take("message"), std::vector<std::string>{"Please check internet connection"});
    EXPECT_EQ(popups(), 0);
    EXPECT_TRUE(inputOn());
    // The item asked for is noted even when no offer can be shown.
    EXPECT_EQ(requestVideoItemIndex, 22);
}

TEST_F(FrameTest, AWatchedVideoUnlocksTheItemAndTakesTheOfferAway) {
    online = true;
    TestLevel& level = startLevel();
    level.offerVideo(22);
    // An offer made while another is pending is dropped: one popup appears, and 22 is the item
    // unlocked in the end.
    level.offerVideo(23);
    frame();
    ASSERT_EQ(popups(), 1);
    EXPECT_EQ(popup()->tag(), 555);
    EXPECT_EQ(popup()->zOrder(), 55);
    EXPECT_EQ(AlertIndexEx, PopupMode::VideoOffer);
    EXPECT_FALSE(inputOn());

    // Time alone does not close the offer; it waits for the stored flag.
    run(1s);
    EXPECT_EQ(popups(), 1);
    // Stands in for a video watched to its end. The key ends in the item's index, and the next
    // frame finds it, unlocks the item and removes the popup.
    game_.store().setBool("V4VC_PlayVideo22", true);
    frame();
    EXPECT_EQ(popups(), 0);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(level.unlocked, std::vector<int>{22});
    EXPECT_EQ(RingIndex, ring::kIdle);
}

TEST_F(FrameTest, AClosedVideoOfferLeavesTheItemLockedAndTheInputOn) {
    online = true;
    TestLevel& level = startLevel();
    level.offerVideo(4);
    frame();
    // Closes the offer without the stored flag being set, so the input must return while the list
    // of unlocked items stays empty.
    tap(centreOf(*dynamic_cast<VideoOffer&>(*popup()->content()).videoCloseButton));
    frame();
    EXPECT_EQ(popups(), 0);
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(level.unlocked.empty());
}

}  // namespace
}  // namespace airport::testing

// The level popup's boards, played by taps: what each button writes and calls, and when.

#include <gtest/gtest.h>

#include "airport_test.h"
#include "popup/exit_confirmation.h"
#include "popup/level_complete.h"
#include "popup/ring_alert_extra.h"
#include "popup/social_links.h"
#include "popup/video_offer.h"
#include "shell/banner/my_ads.h"
#include "shell/config.h"
#include "support/game_doubles.h"

namespace airport::testing {
namespace {

using namespace std::chrono_literals;
using engine::Point;

// The fixture keeps the popup only through a handle, because a popup that closes leaves the tree
// and a plain reference would then dangle. popupOpen() reads that handle, so it turns false when
// the popup is gone.
class PopupTest : public AirportTest {
protected:
    // An opener that only holds the popup, as a scene's layer does.
    RingAlertExtra& open(PopupMode mode) {
        opener_ = &start(std::make_unique<engine::Node>());
        // create() takes no mode, so the popup can learn it only from this global. It must be set
        // before the call.
        AlertIndexEx = mode;
        RingAlertExtra& popup = opener_->add(RingAlertExtra::create());
        popup_ = popup.handle<RingAlertExtra>();
        return popup;
    }
    template <class Board>
    Board& board() {
        // The cast also checks that the mode led to the expected board type, which the popup
        // itself exposes only through content().
        auto* board = dynamic_cast<Board*>(popup_->content());
        EXPECT_NE(board, nullptr);
        return *board;
    }
    bool popupOpen() const { return static_cast<bool>(popup_); }

    engine::Node* opener_ = nullptr;
    engine::Handle<RingAlertExtra> popup_;
};

// --- Level complete ---

TEST_F(PopupTest, LevelCompleteCheersHidesTheBannerAndAsksForOneInterstitialAtOneAndAHalfSeconds) {
    RingAlertExtra& popup = open(PopupMode::LevelComplete);
    frame();
    EXPECT_EQ(seen("effect"), std::vector<std::string>{"win_contest_music.mp3"});
    EXPECT_TRUE(AdManage);
    ASSERT_NE(popup.childWithTag(MyAds::kTag), nullptr);
    EXPECT_EQ(popup.childWithTag(MyAds::kTag)->zOrder(), MyAds::kZOrder);
    EXPECT_GE(count("java", "hideAd"), 1);

    // One frame has already run, so this stops at about 1.42 seconds and the next step at about
    // 1.62, on either side of the 1.5 second mark. The three further seconds show that the request
    // is not repeated.
    run(1.4s);
    EXPECT_EQ(count("java", "loadAdmob"), 0);
    run(0.2s);
    EXPECT_EQ(count("java", "loadAdmob"), 1);
    run(3s);
    EXPECT_EQ(count("java", "loadAdmob"), 1);
    EXPECT_TRUE(take("navigator").empty());
}

TEST_F(PopupTest, LevelCompleteButtonsAppearAfterOnePointOneSeconds) {
    open(PopupMode::LevelComplete);
    auto& complete = board<LevelComplete>();
    // The two taps take four frames, so the second ends at about 0.97 seconds, still short of 1.1.
    // The long run afterwards shows that an early tap is dropped and not kept for later.
    run(0.9s);
    tap(centreOf(*complete.mapButton));
    tap(centreOf(*complete.replayButton));
    EXPECT_EQ(count("effect", "button_press.mp3"), 0);
    run(3s);
    EXPECT_TRUE(take("navigator").empty());
}

TEST_F(PopupTest, LevelCompleteLeavesOnceThroughTheNavigatorOnePointThreeFiveSecondsAfterTheTap) {
    // The replay button's destination follows loadingScreenTag: 3 gives onPassport, 8 onHospital
    // and 10 onMakeup. The map case uses level 3 as well, so a mix-up of the two buttons would
    // show as onPassport.
    struct Case {
        bool map;
        int chosenLevel;
        std::string destination;
    };
    for (const Case& c : {Case{true, 3, "onLevelSelect"}, Case{false, 3, "onPassport"}, Case{false, 8, "onHospital"},
                          Case{false, 10, "onMakeup"}}) {
        SCOPED_TRACE(c.destination);
        loadingScreenTag = c.chosenLevel;
        open(PopupMode::LevelComplete);
        auto& complete = board<LevelComplete>();
        run(2.4s);
        engine::Sprite& chosen = c.map ? *complete.mapButton : *complete.replayButton;
        engine::Sprite& other = c.map ? *complete.replayButton : *complete.mapButton;
        // Drops what has been recorded so far, the opening cheer included, so that the check after
        // the taps sees only sounds they caused.
        take("effect");
        tap(centreOf(chosen));
        tap(centreOf(other));
        tap(centreOf(chosen), 1);
        EXPECT_EQ(take("effect"), std::vector<std::string>{"button_press.mp3"});
        // The three taps took six frames, or 0.1 seconds, so this ends about 1.3 seconds after the
        // first one began. The next 0.2 seconds carry it past 1.35.
        run(1.2s);
        EXPECT_TRUE(take("navigator").empty());
        run(0.2s);
        EXPECT_EQ(take("navigator"), std::vector<std::string>{c.destination});
        run(2s);
        EXPECT_TRUE(take("navigator").empty());
        // Leaving by the navigator is not closing: the popup stays up and RingIndex never reports
        // kClosed. The recording navigator replaces no scene, which is why the popup can still be
        // seen here.
        EXPECT_EQ(RingIndex, ring::kIdle);
        EXPECT_TRUE(popupOpen());
    }
}

TEST_F(PopupTest, TwoFingersOnBothLevelCompleteButtonsInOneFrameLeaveOnce) {
    loadingScreenTag = 3;
    open(PopupMode::LevelComplete);
    auto& complete = board<LevelComplete>();
    run(2.4s);
    // Both presses are queued before a single frame runs, so the board meets them together. The
    // replay button was pressed first and wins, which for level 3 means onPassport. No release is
    // sent, so the press alone must be enough.
    game_.input().press(0, centreOf(*complete.replayButton));
    game_.input().press(1, centreOf(*complete.mapButton));
    frame();
    run(2s);
    EXPECT_EQ(take("navigator"), std::vector<std::string>{"onPassport"});
    EXPECT_EQ(count("effect", "button_press.mp3"), 1);
}

// --- Exit confirmation ---

TEST_F(PopupTest, StayClosesOnceAQuarterSecondAfterTheTapAndTellsTheOpener) {
    // Scene 0 is the main menu, where the board offers to quit the game; scene 1 stands for a
    // level. The variant changes the close button's picture, but closing must work alike in both.
    for (int scene : {0, 1}) {
        SCOPED_TRACE(scene);
        indexScene = scene;
        // The first pass ends with kClosed, which would spoil the idle check of the second.
        RingIndex = ring::kIdle;
        open(PopupMode::ExitConfirmation);
        auto& exit = board<ExitConfirmation>();
        EXPECT_EQ(exit.quitVariant(), scene == 0);
        EXPECT_EQ(exit.closeButton->describe(), scene == 0 ? "BT_No.png" : "web_close.png");
        tap(centreOf(*exit.closeButton));
        // The mode becomes Answered at the first tap, while the popup itself stays until the delay
        // is over. The second tap still makes its sound but must not start the quarter second
        // again.
        EXPECT_EQ(AlertIndexEx, PopupMode::Answered);
        tap(centreOf(*exit.closeButton), 1);
        EXPECT_EQ(take("effect"), (std::vector<std::string>{"button_press.mp3", "button_press.mp3"}));
        EXPECT_TRUE(popupOpen());
        EXPECT_EQ(RingIndex, ring::kIdle);
        // Two taps took four frames, about 0.07 seconds, so this run ends at about 0.27, just past
        // the quarter second counted from the first tap.
        run(0.2s);
        EXPECT_FALSE(popupOpen());
        EXPECT_EQ(RingIndex, ring::kClosed);
        EXPECT_EQ(opener_->children().size(), 0u);
    }
}

TEST_F(PopupTest, LeavingALevelGoesToTheMapAndRatingKeepsThePopupOpen) {
    indexScene = 1;
    open(PopupMode::ExitConfirmation);
    auto& exit = board<ExitConfirmation>();
    // Rating is not an answer: both taps reach the Java side and the mode is unchanged, so the
    // leave button below still works.
    tap(centreOf(*exit.rateButton));
    tap(centreOf(*exit.rateButton));
    EXPECT_EQ(take("java"), (std::vector<std::string>{"showMoreApps", "showMoreApps"}));
    EXPECT_EQ(AlertIndexEx, PopupMode::ExitConfirmation);

    Point leave = centreOf(*exit.leaveButton);
    tap(leave);
    EXPECT_EQ(AlertIndexEx, PopupMode::Answered);
    EXPECT_EQ(seen("stop-effects").size(), 1u);
    EXPECT_EQ(take("navigator"), std::vector<std::string>{"onLevelSelect"});
    // With the mode already Answered, a second tap at the same point must not ask the navigator
    // again.
    tap(leave);
    EXPECT_TRUE(take("navigator").empty());
    EXPECT_EQ(RingIndex, ring::kIdle);
}

TEST_F(PopupTest, RatingOpensThisGamesStorePage) {
    indexScene = 1;
    open(PopupMode::ExitConfirmation);
    tap(centreOf(*board<ExitConfirmation>().rateButton));
    // The count guards the index below. The Java call is the second event, and the first of its
    // extra fields holds the argument list, which must consist of the store page alone.
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_EQ(events_[1].name, "showMoreApps");
    EXPECT_EQ(std::get<std::vector<std::string>>(events_[1].more.at(0).second),
              std::vector<std::string>{std::string(config::kStoreGamePage)});
}

TEST_F(PopupTest, QuittingFromTheMainMenuWithoutAnInterstitialEndsTheGameAtOnce) {
    indexScene = 0;
    isAvail = false;
    open(PopupMode::ExitConfirmation);
    tap(centreOf(*board<ExitConfirmation>().leaveButton));
    EXPECT_TRUE(game_.quitting());
    EXPECT_TRUE(take("java").empty());
    EXPECT_EQ(AlertIndexEx, PopupMode::Answered);
}

TEST_F(PopupTest, QuittingFromTheMainMenuWithAnInterstitialLeavesTheClosingToTheJavaSide) {
    indexScene = 0;
    isAvail = true;
    open(PopupMode::ExitConfirmation);
    Point yes = centreOf(*board<ExitConfirmation>().leaveButton);
    tap(yes);
    // The comparison fixes the order as well as the names: setValueForCheckScreen has to come
    // before loadAdmob. The same tap clears isAvail, which is what sends the second tap down the
    // other path.
    EXPECT_EQ(take("java"), (std::vector<std::string>{"setValueForCheckScreen", "loadAdmob"}));
    EXPECT_FALSE(isAvail);
    EXPECT_FALSE(game_.quitting());
    EXPECT_TRUE(popupOpen());
    // The interstitial was asked for once; a later quit ends the game at once.
    tap(yes);
    EXPECT_TRUE(game_.quitting());
}

// --- Video offer ---

TEST_F(PopupTest, VideoOfferAsksForAVideoAtEachTapAndClosesWithTheSignal) {
    open(PopupMode::VideoOffer);
    auto& offer = board<VideoOffer>();
    tap(centreOf(*offer.videoButton));
    tap(centreOf(*offer.videoButton));
    EXPECT_EQ(take("java"), (std::vector<std::string>{"loadAdcolony_Reward", "loadAdcolony_Reward"}));
    EXPECT_TRUE(popupOpen());

    // This board has no closing delay: the popup is gone within the two frames of the tap. Unlike
    // the exit board, it leaves AlertIndexEx at its own mode.
    tap(centreOf(*offer.videoCloseButton));
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(RingIndex, ring::kClosed);
    EXPECT_EQ(AlertIndexEx, PopupMode::VideoOffer);
}

// --- Social links ---

TEST_F(PopupTest, SocialLinksOpenHalfASecondAfterTheirPressAndIgnoreTouchesWhileTheBoardMoves) {
    open(PopupMode::SocialLinks);
    auto& social = board<SocialLinks>();
    frame();
    EXPECT_EQ(take("effect"), std::vector<std::string>{"popup_open.mp3"});
    // With the opening frame this reaches about 1.22 seconds, when the board still moves and the
    // tap must be ignored. Its two frames and the 0.1 seconds after it lead to about 1.35, when
    // taps count.
    run(1.2s);
    tap(centreOf(*social.socialButtons[0]));
    EXPECT_TRUE(take("effect").empty());
    run(0.1s);

    const std::array links = {config::kFacebookPage, config::kTwitterPage, config::kYoutubePage, config::kPrivacyPage};
    const std::array pages = {"Facebook page", "Twitter page", "YouTube channel", "privacy policy"};
    for (std::size_t i = 0; i < links.size(); ++i) {
        SCOPED_TRACE(i);
        tap(centreOf(*social.socialButtons[i]));
        // A tap on the neighbouring button while the first link is pending must neither sound nor
        // open anything. The remainder wraps the last button, 3, round to button 0.
        tap(centreOf(*social.socialButtons[(i + 1) % 4]));
        EXPECT_EQ(take("effect"), std::vector<std::string>{"button_press.mp3"});
        // Two taps took four frames.
        run(0.4s);
        EXPECT_TRUE(seen("url").empty());
        // The four frames and 0.4 seconds make about 0.47, before the half second; this step
        // brings it to about 0.52.
        run(0.05s);
        EXPECT_EQ(take("url"), opened(links[i]));
        // A build that sets no address says which page it would have opened.
        std::vector<std::string> said;
        if (links[i].empty()) {
            said.push_back(std::string("RingAlertExtra: no address is set for the ") + pages[i]);
        }
        EXPECT_EQ(takeLog(), said);
    }
    EXPECT_TRUE(popupOpen());
    EXPECT_EQ(RingIndex, ring::kIdle);
}

TEST_F(PopupTest, SocialLinksCloseAfterOnePointNineSecondsAndHearNothingMeanwhile) {
    open(PopupMode::SocialLinks);
    auto& social = board<SocialLinks>();
    run(1.4s);
    tap(centreOf(*social.closeButton));
    tap(centreOf(*social.socialButtons[0]));
    tap(centreOf(*social.closeButton));
    // Three taps took six frames.
    run(1.75s);
    // Six frames and 1.75 seconds make 1.85, just under the 1.9 second delay counted from the
    // first tap; the next 0.1 seconds pass it.
    EXPECT_TRUE(popupOpen());
    run(0.1s);
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(RingIndex, ring::kClosed);
    EXPECT_EQ(count("effect", "button_press.mp3"), 1);
    EXPECT_TRUE(seen("url").empty());
}

TEST_F(PopupTest, ThePrivacyButtonBlinksForEver) {
    open(PopupMode::SocialLinks);
    // Button 3 is the privacy button, and its first child is the part that blinks. The reference
    // holds because nothing closes the popup in this test.
    const engine::Node& blink = *board<SocialLinks>().socialButtons[3]->children().front();
    std::vector<bool> shown;
    for (int step = 0; step < 8; ++step) {
        // The samples start while the board is still moving in, so the blinking must run from the
        // opening and not wait for the board to settle.
        run(0.2s);
        shown.push_back(blink.visible());
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false, true, false}));
}

// A board that does not exist yet would leave its opener without input: the popup hands it back at once.
TEST_F(PopupTest, AModeWithoutABoardClosesAtOnce) {
    open(PopupMode::Answered);
    frame();
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(RingIndex, ring::kClosed);
}

// placeOf() depends on the mode alone, so no game is started here. Modes with kNoTag cannot be
// looked up by tag, while SwitchBoard and Wires share one place and one tag.
TEST(PopupPlace, EachModeStandsWhereItsOpenersExpectIt) {
    struct Case {
        PopupMode mode;
        int z, tag;
    };
    for (const Case& c :
         {Case{PopupMode::LevelComplete, 101, engine::kNoTag}, Case{PopupMode::SwitchBoard, 10, 1001},
          Case{PopupMode::Wires, 10, 1001}, Case{PopupMode::SocialLinks, 105, engine::kNoTag},
          Case{PopupMode::ExitConfirmation, 101, engine::kNoTag}, Case{PopupMode::VideoOffer, 55, 555}}) {
        engine::Place place = placeOf(c.mode);
        EXPECT_EQ(place.z, c.z) << static_cast<int>(c.mode);
        EXPECT_EQ(place.tag, c.tag) << static_cast<int>(c.mode);
    }
}

}  // namespace
}  // namespace airport::testing

// The more-games list as the child meets it: loaded out of sight by the main menu, opened at once from what the run
// kept, scrolled, tapped and closed, from the main menu and from a level, landscape and upright.

#include <random>

#include "more_games_fixture.h"

namespace airport::testing {
namespace {

TEST_P(MoreGamesTest, TheMainMenuLoadsTheGamesOutOfSightAndKeepsThemForTheRun) {
    serveGames(kGames);
    start();
    RingAlert_MoreGame* loading = preload();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->tag(), moreGames::kTag);
    EXPECT_EQ(loading->zOrder(), moreGames::kZOrder);
    EXPECT_EQ(loading->position(), (engine::Point{50000, 6000}));
    EXPECT_TRUE(loading->connecting());
    EXPECT_EQ(AlertIndex_MoreGame, moreGames::kOpen);

    // The reply is kept byte for byte, and the icons follow one at a time, strictly in the list's order.
    replies();
    EXPECT_EQ(fileText("moregame.json"), served);
    EXPECT_TRUE(logs("Path= " + (writable / "moregame.json").string()));
    EXPECT_TRUE(logs("URL Value ituneslink is15: " + storeLink(15)));
    EXPECT_EQ(webStrName[15], gameName(15));
    EXPECT_EQ(iconRequests(), std::vector<std::string>{iconPath(0)});
    EXPECT_TRUE(loading->connecting());
    replies();
    EXPECT_FALSE(loading->connecting());
    EXPECT_TRUE(loading->board()->visible());
    EXPECT_EQ(isLoadedAllImageFromServer, 0);
    replies(kGames - 1);
    std::vector<std::string> inOrder;
    inOrder.reserve(kGames);
    for (int i = 0; i < kGames; ++i) {
        inOrder.push_back(iconPath(i));
    }
    EXPECT_EQ(iconRequests(), inOrder);
    EXPECT_EQ(isLoadedAllImageFromServer, moreGames::kAllIconsIn);
    // A preload that has all its icons stays open, out of sight, until the main menu goes.
    EXPECT_EQ(AlertIndex_MoreGame, moreGames::kOpen);
    EXPECT_FALSE(isLoadMoreGames);

    // The more-games control now opens a list built at once from what the run kept, without the network.
    const std::size_t asked = requestsSent();
    openFromMainMenu();
    RingAlert_MoreGame* shown = shownList();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(isLoadMoreGames);
    EXPECT_FALSE(shown->connecting());
    EXPECT_FALSE(inputOn());
    run(0.75s);
    EXPECT_FLOAT_EQ(shown->board()->scale(), s());
    for (int i = 0; i < kGames; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(webTexture[static_cast<std::size_t>(i)], nullptr);
        EXPECT_EQ(shown->icon(i)->texture(), webTexture[static_cast<std::size_t>(i)].get());
        ASSERT_NE(nameIn(*shown->entry(i)), nullptr);
        EXPECT_EQ(nameIn(*shown->entry(i))->text(), gameName(i));
    }
    replies();
    EXPECT_EQ(requestsSent(), asked);
}

TEST_P(MoreGamesTest, AnEntryOpensItsGameAndTheCloseKeyHandsTheScreenBack) {
    serveGames(kGames);
    start();
    replies(1 + kGames);
    openFromMainMenu();
    run(1s);
    RingAlert_MoreGame* shown = shownList();
    ASSERT_NE(shown, nullptr);

    // The board of the screen's orientation, in the middle of the screen, opening on the first rows.
    const bool upright = visible.height > visible.width;
    EXPECT_EQ(shown->board()->describe(), upright ? "web_moregameAlert1.png" : "web_moregameAlert.png");
    EXPECT_EQ(shown->entry(0)->describe(), upright ? "game_box1.png" : "game_box.png");
    const engine::Point middle = centreOf(*shown->board());
    EXPECT_NEAR(middle.x, visible.width / 2, 0.5f);
    EXPECT_NEAR(middle.y, visible.height / 2, 0.5f);
    EXPECT_TRUE(inReach(*shown->entry(0)));
    EXPECT_TRUE(inReach(*shown->entry(1)));
    EXPECT_LT(centreOf(*shown->entry(0)).x, centreOf(*shown->entry(1)).x);
    EXPECT_FALSE(inReach(*shown->entry(kGames - 1)));

    // A box opens its own game's page, as often as it is tapped; the list stays.
    const std::size_t from = events.size();
    tap(*shown->entry(5));
    tap(*shown->entry(5));
    EXPECT_EQ(storePagesAsked(from), (std::vector<std::string>{storeLink(5), storeLink(5)}));
    EXPECT_TRUE(logs("Request to: " + storeLink(5)));
    EXPECT_EQ(shownList(), shown);

    // Dragging the list up brings the last row into the window.
    const engine::Rect window = shown->scrollView()->worldBox();
    const float x = window.origin.x + window.size.width / 2;
    drag({x, window.origin.y + 0.15f * window.size.height}, {x, window.origin.y + 0.95f * window.size.height});
    drag({x, window.origin.y + 0.15f * window.size.height}, {x, window.origin.y + 0.95f * window.size.height});
    ASSERT_TRUE(inReach(*shown->entry(kGames - 1)));
    EXPECT_FALSE(inReach(*shown->entry(0)));
    const std::size_t scrolled = events.size();
    tap(*shown->entry(kGames - 1));
    EXPECT_EQ(storePagesAsked(scrolled), std::vector<std::string>{storeLink(kGames - 1)});

    // The board holds, shrinks away, and only then does the main menu get the screen back.
    tap(*shown->closeKey());
    // While it goes, its boxes and its close key take no more taps.
    const std::size_t closing = events.size();
    tap(*shown->entry(kGames - 1));
    tap(*shown->closeKey());
    EXPECT_EQ(storePagesAsked(closing), std::vector<std::string>{});
    run(0.5s - 4 * engine::kFrame);
    EXPECT_EQ(shownList(), shown);
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(AlertIndex_MoreGame, moreGames::kOpen);
    run(0.15s);
    EXPECT_EQ(shownList(), nullptr);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(AlertIndex_MoreGame, moreGames::kClosed);
    EXPECT_EQ(RingIndex, ring::kIdle);
    // The preload stays where it was, and Play still leads to the map.
    EXPECT_NE(preload(), nullptr);
    pressPlay();
    arriveIn("LevelSelect");
}

TEST_P(MoreGamesTest, ALevelOpensTheKeptListAndGetsItsInputBackWhenItCloses) {
    serveGames(kGames);
    start();
    replies(1 + kGames);
    openFromMainMenu();
    run(1s);
    tap(*shownList()->closeKey());
    run(1s);

    ASSERT_TRUE(app->open("Passport"));
    arriveIn("Passport");
    const std::size_t asked = requestsSent();
    engine::Node* more = nodeShowing("BT_Level_MoreApps.png");
    ASSERT_NE(more, nullptr);
    tap(*more);
    RingAlert_MoreGame* shown = shownList();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->tag(), moreGames::kTag);
    EXPECT_EQ(shown->zOrder(), moreGames::kZOrder);
    EXPECT_FALSE(inputOn());
    run(1s);
    EXPECT_EQ(shown->icon(3)->texture(), webTexture[3].get());
    const std::size_t from = events.size();
    tap(*shown->entry(2));
    EXPECT_EQ(storePagesAsked(from), std::vector<std::string>{storeLink(2)});
    // The level's own buttons stay dead while the list is up.
    tap(*more);
    EXPECT_EQ(shownList(), shown);

    tap(*shown->closeKey());
    run(0.7s);
    EXPECT_EQ(shownList(), nullptr);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(requestsSent(), asked);
}

// The list is loaded only when all CallCount icons have come. With fewer games the last boxes stay empty and the
// first of them, which has no address, fails at home; an icon that the web does not serve ends the fetch there too.
// Either way the run stays not loaded, and the main menu sends the child to the store's page of our games instead.
TEST_P(MoreGamesTest, AListShortOfItsIconsLeavesTheRunNotLoaded) {
    struct Case {
        int sent;
        int failingIcon;  // the game whose icon the web does not serve, or -1
        int iconsIn;
    };
    constexpr std::array kCases = {Case{10, -1, 10}, Case{0, -1, 0}, Case{kGames, 5, 5}, Case{40, 0, 0}};
    for (const Case& row : kCases) {
        SCOPED_TRACE("sent " + std::to_string(row.sent) + ", failing icon " + std::to_string(row.failingIcon));
        stop();
        peer = std::make_unique<HttpsPeer>();
        events.clear();
        serveGames(row.sent);
        if (row.failingIcon >= 0) {
            peer->on(iconPath(row.failingIcon), PeerReply::error(404));
        }
        start();
        replies(2 + kGames);
        RingAlert_MoreGame* loading = preload();
        ASSERT_NE(loading, nullptr);
        const int asked = row.failingIcon >= 0 ? row.failingIcon + 1 : std::min(row.sent, kGames);
        EXPECT_EQ(iconRequests().size(), static_cast<std::size_t>(asked));
        EXPECT_EQ(loading->iconsArrived(), row.iconsIn);
        for (int i = 0; i < kGames; ++i) {
            SCOPED_TRACE(i);
            ASSERT_NE(loading->entry(i), nullptr) << "every box is there";
            EXPECT_EQ(loading->icon(i)->describe() == "web_icon.png", i >= row.iconsIn);
            EXPECT_EQ(nameIn(*loading->entry(i))->text(), i < row.sent ? gameName(i) : "");
        }
        EXPECT_EQ(isLoadedAllImageFromServer, 0);

        const std::size_t from = events.size();
        openFromMainMenu();
        EXPECT_EQ(shownList(), nullptr);
        EXPECT_EQ(storePagesAsked(from).size(), 1U);
        EXPECT_FALSE(isLoadMoreGames);
        EXPECT_TRUE(inputOn());
    }
}

TEST_P(MoreGamesTest, TheListDrawsWithTheGamesOwnPictures) {
    serveGames(kGames);
    start();
    run(Splash::kIntroDone + 0.5s);
    // A list that fetches in plain sight, as none of the game's own openers shows one, to see its overlay.
    engine::Node& opener = *game->runningScene()->children().front();
    opener.removeChildWithTag(moreGames::kTag);
    frame();
    AlertIndex_MoreGame = moreGames::kOpen;
    RingAlert_MoreGame& fetching = opener.add(RingAlert_MoreGame::create());
    fetching.setZOrder(moreGames::kZOrder);
    run(0.5s);
    shoot("more_games_connecting");
    replies(1 + 5);
    run(0.75s);
    EXPECT_FALSE(fetching.connecting());
    shoot("more_games_filling_in");
    replies(kGames - 5);
    EXPECT_EQ(isLoadedAllImageFromServer, moreGames::kAllIconsIn);
    run(0.5s);
    shoot("more_games_list");
    const engine::Rect window = fetching.scrollView()->worldBox();
    const float x = window.origin.x + window.size.width / 2;
    drag({x, window.origin.y + 0.2f * window.size.height}, {x, window.origin.y + 0.8f * window.size.height});
    shoot("more_games_scrolled");
    tap(*fetching.closeKey());
    run(0.45s);
    shoot("more_games_closing");
    run(0.3s);
    EXPECT_EQ(shownList(), nullptr);
}

TEST_P(MoreGamesTest, WithoutAConnectionTheListSaysSoAndBuildsNothing) {
    start();
    app->setOnline(false);
    const std::size_t from = events.size();
    RingIndex = ring::kIdle;
    AlertIndex_MoreGame = moreGames::kOpen;
    engine::Node& opener = *game->runningScene()->children().front();
    RingAlert_MoreGame& offline = opener.add(RingAlert_MoreGame::create());
    EXPECT_TRUE(offline.children().empty());
    EXPECT_EQ(AlertIndex_MoreGame, moreGames::kClosed);
    EXPECT_EQ(RingIndex, ring::kClosed);
    EXPECT_EQ(isWebPosterLoaded, webPoster::kClosed);
    frame();
    const auto message = std::find_if(events.begin() + static_cast<std::ptrdiff_t>(from), events.end(),
                                      [](const engine::GameEvent& event) { return event.kind == "message"; });
    ASSERT_NE(message, events.end());
    EXPECT_EQ(message->name, "No connection to store");
    ASSERT_EQ(message->more.size(), 1U);
    EXPECT_EQ(std::get<std::string>(message->more.front().second),
              "Please check your internet connection and try again");
    EXPECT_TRUE(inputOn());
}

// Fingers down, moving and up anywhere, any number at once, with the close key among them: the list never opens a
// page that is not its own, closes once, and leaves the main menu to the child.
TEST_P(MoreGamesTest, TouchesInAnyOrderNeverBreakTheList) {
    serveGames(kGames);
    start();
    replies(1 + kGames);
    std::mt19937 random(23);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        openFromMainMenu();
        RingAlert_MoreGame* shown = shownList();
        ASSERT_NE(shown, nullptr);
        const engine::Point close = centreOf(*shown->closeKey());
        std::uniform_real_distribution<float> across(0, visible.width), up(0, visible.height);
        std::uniform_int_distribution<int> finger(0, 2), what(0, 9);
        for (int step = 0; step < 400 && shownList(); ++step) {
            const int which = finger(random);
            const engine::Point at = what(random) == 0 ? close : engine::Point{across(random), up(random)};
            switch (what(random) % 3) {
            case 0:
                game->input().press(which, at);
                break;
            case 1:
                game->input().drag(which, at);
                break;
            default:
                game->input().lift(which, at);
                break;
            }
            frame();
        }
        for (int which = 0; which <= 2; ++which) {
            game->input().lift(which, close);
        }
        run(0.2s);
        if (RingAlert_MoreGame* still = shownList()) {
            tap(*still->closeKey());
        }
        run(1s);
        EXPECT_EQ(shownList(), nullptr);
        EXPECT_EQ(AlertIndex_MoreGame, moreGames::kClosed);
        EXPECT_TRUE(inputOn());
    }
    std::vector<std::string> links(webStrMoregameURL.begin(), webStrMoregameURL.begin() + kGames);
    for (const std::string& page : storePagesAsked()) {
        EXPECT_NE(std::find(links.begin(), links.end(), page), links.end()) << page;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MoreGamesTest,
                         ::testing::Values(engine::Size{1024, 768}, engine::Size{1920, 1080}, engine::Size{768, 1024}),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return sizeName(screen.param); });

}  // namespace
}  // namespace airport::testing

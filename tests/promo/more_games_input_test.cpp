// What the web service sends the more-games list is outside input. Whatever it is, and whenever it comes, the game
// neither crashes nor hangs, the main menu gets its input back and still leads to the map, and a reply file that was
// good is never left half written.

#include <map>

#include "more_games_fixture.h"

namespace airport::testing {
namespace {

class MoreGamesInputTest : public MoreGamesTest {
protected:
    // The main menu's input comes back, and Play still leads on.
    void expectTheMenuCarriesOn() {
        frame();
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(RingIndex, ring::kIdle);
        pressPlay();
        arriveIn("LevelSelect");
    }
};

struct ReplyCase {
    const char* name;
    PeerReply reply;
    // A failed request leaves the list standing, empty; a reply that is not a list of games ends it.
    bool fails;
};

std::string deepBrackets() { return std::string(std::size_t{1} << 20, '['); }

TEST_P(MoreGamesInputTest, AReplyThatIsNoListOfGamesEndsTheListAndNothingElse) {
    // An earlier run's good reply, which a failed request must leave as it was.
    const std::string earlier = gamesReply({gameRecord(peer->url("/a.png"), storeLink(0), "Earlier")});
    const std::string oneGame = gameRecord(peer->url("/a.png"), storeLink(0), gameName(0));
    const std::vector<ReplyCase> cases = {
        {"not found", PeerReply::error(404), true},
        {"server error", PeerReply::error(500), true},
        {"endless body", PeerReply::endless(), true},
        {"body cut off", PeerReply::cut(gamesReply({oneGame, oneGame})), true},
        {"empty body", PeerReply::json(""), false},
        {"empty object", PeerReply::json("{}"), false},
        {"not JSON", PeerReply::json("<html>busy</html>"), false},
        {"truncated", PeerReply::json(R"({"moregame":[{"icon":")" + peer->url("/a.png") + R"(","itunes)"), false},
        {"no games member", PeerReply::json(R"({"games":[]})"), false},
        {"games not a list", PeerReply::json(R"({"moregame":{"icon":"a"}})"), false},
        {"a game not an object", PeerReply::json(gamesReply({oneGame, "7"})), false},
        {"a number for a link", PeerReply::json(R"({"moregame":[{"icon":"/a.png","ituneslink":7,"appname":"A"}]})"),
         false},
        {"a game without a name", PeerReply::json(R"({"moregame":[{"icon":"/a.png","ituneslink":"https://a"}]})"),
         false},
        {"a megabyte of opening brackets", PeerReply::json(deepBrackets()), false},
        {"a link that is not UTF-8",
         PeerReply::json(gamesReply({gameRecord(peer->url("/a.png"), "https://store.example.org/\xc3\x28", "A")})),
         false},
        {"a zero byte before the games", PeerReply::json(std::string("{\0", 2) + R"("moregame":[]})"), false},
    };
    for (const ReplyCase& each : cases) {
        SCOPED_TRACE(each.name);
        std::filesystem::remove_all(writable);
        std::filesystem::create_directories(writable);
        { std::ofstream(writable / "moregame.json", std::ios::binary) << earlier; }
        peer->on(kMoreGamesPath, each.reply);
        logged.clear();
        start();
        replies();
        RingAlert_MoreGame* loading = preload();
        if (each.fails) {
            ASSERT_NE(loading, nullptr);
            EXPECT_FALSE(loading->connecting());
            EXPECT_EQ(loading->board(), nullptr);
            EXPECT_EQ(isWebPosterLoaded, webPoster::kClosed);
            EXPECT_EQ(fileText("moregame.json"), earlier);
            EXPECT_TRUE(logs("onHttpRequestCompleted - Response failed"));
        } else {
            EXPECT_EQ(loading, nullptr);
            EXPECT_EQ(isWebPosterLoaded, webPoster::kNoted);
            EXPECT_EQ(fileText("moregame.json"), each.reply.body);
        }
        EXPECT_EQ(AlertIndex_MoreGame, moreGames::kClosed);
        EXPECT_EQ(isLoadedAllImageFromServer, 0);
        EXPECT_EQ(requestsSent("/a.png"), 0U);
        EXPECT_EQ(webStrName[0], "");
        expectTheMenuCarriesOn();
    }
}

// Icons that are not pictures, or not pictures of a sensible size, keep the box's placeholder and the list goes on
// to the next; an address that is no web address is never fetched and ends the chain there.
TEST_P(MoreGamesInputTest, AnIconThatIsNoPictureKeepsItsPlaceholder) {
    serveGames(kGames);
    const std::string picture = iconPicture(0);
    const std::vector<std::pair<int, std::string>> broken = {
        {2, "GIF89a not really"},
        {4, pngClaiming(100000, 100000)},
        {6, pngClaiming(5000, 8)},
        {8, picture.substr(0, picture.size() / 2)},
        {10, ""},
    };
    for (const auto& [i, bytes] : broken) {
        peer->on(iconPath(i), PeerReply::picture(bytes));
    }
    start();
    replies(1 + kGames);
    RingAlert_MoreGame* loading = preload();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(iconRequests().size(), static_cast<std::size_t>(kGames));
    EXPECT_EQ(isLoadedAllImageFromServer, moreGames::kAllIconsIn);
    for (const auto& [i, bytes] : broken) {
        SCOPED_TRACE(i);
        EXPECT_EQ(webTexture[static_cast<std::size_t>(i)], nullptr);
        EXPECT_EQ(loading->icon(i)->describe(), "web_icon.png");
    }
    EXPECT_NE(webTexture[3], nullptr);
    expectTheMenuCarriesOn();
}

TEST_P(MoreGamesInputTest, AnIconAddressThatIsNoWebAddressIsNeverFetched) {
    const std::string local = (writable / "icon.png").string();
    { std::ofstream(local, std::ios::binary) << iconPicture(3); }
    std::vector<std::string> records;
    for (int i = 0; i < kGames; ++i) {
        const std::string icon = i == 3 ? "file://" + local : peer->url(iconPath(i));
        records.push_back(gameRecord(icon, storeLink(i), gameName(i)));
        peer->on(iconPath(i), PeerReply::picture(iconPicture(i)));
    }
    peer->on(kMoreGamesPath, PeerReply::json(gamesReply(records)));
    start();
    replies(1 + kGames);
    RingAlert_MoreGame* loading = preload();
    ASSERT_NE(loading, nullptr);
    // The fourth icon fails at home, and the fetch ends there.
    EXPECT_EQ(iconRequests(), (std::vector<std::string>{iconPath(0), iconPath(1), iconPath(2)}));
    EXPECT_EQ(loading->iconsArrived(), 3);
    EXPECT_EQ(loading->icon(3)->describe(), "web_icon.png");
    EXPECT_EQ(webTexture[3], nullptr);
    EXPECT_EQ(isLoadedAllImageFromServer, 0);
    expectTheMenuCarriesOn();
}

// A list shows each game's own icon beside its link. An icon that does not decode leaves its place empty, so that the
// icon of another game, kept from an earlier fetch of the run, never stands beside this game's link.
TEST_P(MoreGamesInputTest, AnIconThatDoesNotDecodeNeverShowsAnEarlierGamesIcon) {
    // The first visit fetches six icons, and the child leaves before the rest.
    serveGames(kGames);
    start();
    replies(1 + 6);
    ASSERT_NE(webTexture[3], nullptr);
    EXPECT_EQ(isLoadedAllImageFromServer, 0);

    // The next visit finds other games, and the fourth one's icon does not decode.
    pressPlay();
    arriveIn("LevelSelect");
    std::vector<std::string> records;
    for (int i = 0; i < kGames; ++i) {
        records.push_back(gameRecord(peer->url("/new/" + std::to_string(i) + ".png"), storeLink(100 + i),
                                     "New " + std::to_string(i)));
        peer->on("/new/" + std::to_string(i) + ".png",
                 PeerReply::picture(i == 3 ? std::string("no picture") : iconPicture(20 + i)));
    }
    peer->on(kMoreGamesPath, PeerReply::json(gamesReply(records)));
    ASSERT_TRUE(app->open("Splash"));
    frame();
    replies(1 + kGames);
    EXPECT_EQ(isLoadedAllImageFromServer, moreGames::kAllIconsIn);
    EXPECT_EQ(webTexture[3], nullptr);

    openFromMainMenu();
    run(1s);
    RingAlert_MoreGame* shown = shownList();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->icon(3)->describe(), "web_icon.png");
    EXPECT_EQ(nameIn(*shown->entry(3))->text(), "New 3");
    const std::size_t from = events.size();
    tap(*shown->entry(3));
    EXPECT_EQ(storePagesAsked(from), std::vector<std::string>{storeLink(103)});
}

TEST_P(MoreGamesInputTest, AThousandGamesAndOddLinksAndNamesAreTakenAsTheyCome) {
    constexpr int kThousand = 1000;
    const std::string oddLink = "https://store.example.org/%n%s%x?q=%25n";
    const std::string longName(5000, 'W');
    const std::map<int, std::string> oddNames = {{5, "%n%s"}, {7, longName}, {9, "\u00d1and\u00fa \U0001f427"}};
    std::vector<std::string> records;
    for (int i = 0; i < kThousand; ++i) {
        const std::string link = i == 5 ? oddLink : storeLink(i);
        const std::string name = oddNames.contains(i) ? oddNames.at(i) : gameName(i);
        records.push_back(gameRecord(peer->url(iconPath(i)), link, name));
        if (i < kGames) {
            peer->on(iconPath(i), PeerReply::picture(iconPicture(i)));
        }
    }
    peer->on(kMoreGamesPath, PeerReply::json(gamesReply(records)));
    start();
    replies(1 + kGames + 2);
    EXPECT_EQ(iconRequests().size(), static_cast<std::size_t>(kGames));
    EXPECT_EQ(isLoadedAllImageFromServer, moreGames::kAllIconsIn);
    EXPECT_EQ(webStrName[99], gameName(99));
    EXPECT_EQ(webStrMoregameURL[5], oddLink);
    EXPECT_TRUE(logs("URL Value ituneslink is5: " + oddLink));

    openFromMainMenu();
    run(1s);
    RingAlert_MoreGame* shown = shownList();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(nameIn(*shown->entry(5))->text(), "%n%s");
    // A name too long for its box is cut, and what is left fits beside the icon.
    const engine::Label& cut = *nameIn(*shown->entry(7));
    EXPECT_LT(cut.text().size(), longName.size());
    EXPECT_LE(cut.box().size.width, 191.f);
    EXPECT_GT(nameIn(*shown->entry(9))->size().width, 0.f);
    const std::size_t from = events.size();
    tap(*shown->entry(5));
    EXPECT_EQ(storePagesAsked(from), std::vector<std::string>{oddLink});
    EXPECT_TRUE(logs("Request to: " + oddLink));
}

// Replies that come after the main menu was left: once in the map, the list's mode ends and the map takes the signal,
// with nothing written; once in a newer main menu, the old list's replies change nothing at all.
TEST_P(MoreGamesInputTest, LateRepliesTouchNothingOfTheListThatIsGone) {
    struct LateCase {
        const char* name;
        int repliesFirst;  // before Play: none, the list and some icons
    };
    for (const LateCase& each : {LateCase{"the games after Play", 0}, LateCase{"an icon after Play", 3}}) {
        SCOPED_TRACE(each.name);
        std::filesystem::remove_all(writable);
        std::filesystem::create_directories(writable);
        const std::string icons = "/late" + std::to_string(each.repliesFirst) + "/";
        serveGames(kGames, icons);
        const std::size_t listsAsked = peer->count(kMoreGamesPath);
        start();
        // Each round lets in one reply and sends the next icon's request.
        replies(each.repliesFirst);
        pressPlay();
        arriveIn("LevelSelect");
        replies();
        EXPECT_EQ(AlertIndex_MoreGame, moreGames::kClosed);
        EXPECT_EQ(RingIndex, ring::kIdle);
        EXPECT_TRUE(inputOn());
        if (each.repliesFirst == 0) {
            EXPECT_FALSE(fileExists("moregame.json"));
            EXPECT_EQ(webStrName[0], "");
        }
        replies(2);
        EXPECT_EQ(iconRequests(icons).size(), static_cast<std::size_t>(each.repliesFirst));
        EXPECT_EQ(isLoadedAllImageFromServer, 0);

        // The next main menu starts over from the list of games.
        ASSERT_TRUE(app->open("Splash"));
        frame();
        replies(1 + kGames);
        EXPECT_EQ(peer->count(kMoreGamesPath), listsAsked + 2);
        EXPECT_EQ(isLoadedAllImageFromServer, moreGames::kAllIconsIn);
    }

    SCOPED_TRACE("the games of a main menu that was left and entered again");
    serveGames(kGames, "/old/");
    start();
    pressPlay();
    arriveIn("LevelSelect");
    const std::string newer = serveGames(kGames, "/newer/");
    ASSERT_TRUE(app->open("Splash"));
    frame();
    replies(1 + kGames);
    EXPECT_TRUE(iconRequests("/old/").empty());
    EXPECT_EQ(fileText("moregame.json"), newer);
    EXPECT_EQ(iconRequests("/newer/").size(), static_cast<std::size_t>(kGames));
    EXPECT_EQ(isLoadedAllImageFromServer, moreGames::kAllIconsIn);
}

INSTANTIATE_TEST_SUITE_P(Screens, MoreGamesInputTest, ::testing::Values(engine::Size{1024, 768}),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return sizeName(screen.param); });

}  // namespace
}  // namespace airport::testing

// The new-game icon of the main menu, fed by the peer: hidden until its picture comes, then pulsing with its rays, kept
// for the run, and opening the link that came with it.

#include <gtest/gtest.h>

#include "promo_test.h"

namespace airport::testing {
namespace {

class NewGame : public PromoTest {
protected:
    // The frame stands where the main menu puts it and pulses to 0.95 of its scale and back.
    void expectPulsingInPlace(const NewGameIcon& icon) {
        const float s = std::min(visible.width / 1024, visible.height / 768);
        const engine::Point centre = icon.toWorld(icon.centre());
        EXPECT_NEAR(centre.x, 934.5f * visible.width / 1024, 1);
        EXPECT_NEAR(centre.y, 666.5f * visible.height / 768, 1);
        float smallest = s, largest = 0;
        for (int frames = 0; frames < 60; ++frames) {
            frame();
            smallest = std::min(smallest, icon.scale());
            largest = std::max(largest, icon.scale());
        }
        EXPECT_NEAR(smallest, 0.95f * s, 0.01f * s) << "it pulses";
        EXPECT_NEAR(largest, s, 0.01f * s);
    }
};

TEST_P(NewGame, ShowsTheLastRecordsIconAndOpensTheLinkThatCameWithIt) {
    peer->on(kSingleGamePath,
             PeerReply::json(R"({"singlegame":[{"icon":")" + peer->url("/first.png") +
                             R"(","ituneslink":"https://store.example/first"},{"icon":")" + peer->url("/second.png") +
                             R"(","ituneslink":"https://store.example/second"}]})"));
    peer->on("/second.png", PeerReply::picture(solidPng(102, 102, {250, 180, 30, 255})));
    start();
    NewGameIcon* icon = newGameIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->shown());
    EXPECT_EQ(isNewGameTextureLoaded, 0);

    replies(2);
    EXPECT_TRUE(icon->shown());
    EXPECT_EQ(isNewGameTextureLoaded, 1);
    EXPECT_EQ(icon->icon()->texture(), webNewGameTexture.get());
    EXPECT_EQ(peer->count("/first.png"), 0U);
    EXPECT_TRUE(logs("URL Value icon is0: " + peer->url("/first.png")));
    EXPECT_TRUE(logs("URL Value icon is1: " + peer->url("/second.png")));
    EXPECT_TRUE(fileExists("singlegame.json"));
    expectPulsingInPlace(*icon);

    // The poster that nobody scripted fails, so the menu takes touches once its intro is over.
    run(Splash::kIntroDone);
    shoot("new_game_icon");
    tap(*icon);
    EXPECT_EQ(storePages(), std::vector<std::string>{"https://store.example/second"});
}

TEST_P(NewGame, ALaterVisitShowsThisRunsPictureAtOnceAndOfflineAsksForNothing) {
    peer->on(kSingleGamePath, PeerReply::json(singleGameReply(peer->url("/icon.png"), "https://store.example/icon")));
    peer->on("/icon.png", PeerReply::picture(solidPng(102, 102, {30, 180, 250, 255})));
    start();
    replies(2);
    ASSERT_EQ(isNewGameTextureLoaded, 1);

    app->setOnline(false);
    ScreenManager::onSplash();
    run(0.5s);
    ASSERT_EQ(sceneName(), "Splash");
    ASSERT_NE(newGameIcon(), nullptr);
    EXPECT_TRUE(newGameIcon()->shown());
    EXPECT_EQ(newGameIcon()->icon()->texture(), webNewGameTexture.get());
    replies();
    EXPECT_EQ(peer->count(kSingleGamePath), 1U);
}

// What does not bring a picture leaves the frame as it was: hidden on a first visit.
TEST_P(NewGame, NoPictureLeavesTheFrameHidden) {
    struct Case {
        const char* what;
        PeerReply reply;
    };
    const std::vector<Case> cases = {
        {"no singlegame member", PeerReply::json(R"({"moregame":[]})")},
        {"an empty array, so an empty address", PeerReply::json(R"({"singlegame":[]})")},
        {"a failed request", PeerReply::error(500)},
        {"an icon address that fails", PeerReply::json(singleGameReply(peer->url("/gone.png"), "x"))},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        peer->on(kSingleGamePath, each.reply);
        start();
        replies(2);
        ASSERT_NE(newGameIcon(), nullptr);
        EXPECT_FALSE(newGameIcon()->shown());
        EXPECT_EQ(isNewGameTextureLoaded, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, NewGame, ::testing::Values(engine::Size{1024, 768}, engine::Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return sizeName(screen.param); });

}  // namespace
}  // namespace airport::testing

#pragma once
// The more-games list in the whole game: a web service that lists our other games and serves their icons, and the
// ways to the list that the child takes (the main menu's more-games control, a level's more-games button).

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/scroll_view.h"
#include "promo/more_games.h"
#include "promo_test.h"

namespace airport::testing {

inline constexpr int kGames = 16;

inline std::string iconPath(int i) { return "/icons/" + std::to_string(i) + ".png"; }
inline std::string storeLink(int i) { return "https://store.example.org/game" + std::to_string(i); }
inline std::string gameName(int i) { return "Game " + std::to_string(i); }

// One game of the reply, as the web service lists it. The members are taken as they stand: no escaping.
inline std::string gameRecord(const std::string& icon, const std::string& link, const std::string& name) {
    return R"({"icon":")" + icon + R"(","ituneslink":")" + link + R"(","appname":")" + name + "\"}";
}

inline std::string gamesReply(const std::vector<std::string>& records) {
    std::string reply = R"({"moregame":[)";
    for (std::size_t i = 0; i < records.size(); ++i) {
        reply += (i > 0 ? "," : "") + records[i];
    }
    return reply + "]}";
}

// An icon of its own colour for each game, so that a mix-up shows.
inline std::string iconPicture(int i) {
    const auto shade = static_cast<std::uint8_t>(40 + 13 * i);
    return solidPng(100, 100, {shade, static_cast<std::uint8_t>(255 - shade), 160, 255});
}

class MoreGamesTest : public PromoTest {
protected:
    void TearDown() override {
        // The kept icons belong to this test's renderer.
        webTexture = {};
        PromoTest::TearDown();
    }

    // The web service lists `count` games and serves each one's icon; returns the reply as served.
    std::string serveGames(int count, const std::string& iconFolder = "/icons/") {
        std::vector<std::string> records;
        for (int i = 0; i < count; ++i) {
            const std::string path = iconFolder + std::to_string(i) + ".png";
            records.push_back(gameRecord(peer->url(path), storeLink(i), gameName(i)));
            peer->on(path, PeerReply::picture(iconPicture(i)));
        }
        served = gamesReply(records);
        peer->on(kMoreGamesPath, PeerReply::json(served));
        return served;
    }

    // The icons that the game asked for, by their paths on the peer, in order.
    std::vector<std::string> iconRequests(const std::string& iconFolder = "/icons/") const {
        const std::string start = peer->url(iconFolder);
        std::vector<std::string> icons;
        for (const engine::GameEvent& event : events) {
            if (event.kind == "request" && event.name.starts_with(start)) {
                icons.push_back(event.name.substr(start.size() - iconFolder.size()));
            }
        }
        return icons;
    }

    // How many requests the game has sent to addresses that hold `part`.
    std::size_t requestsSent(const std::string& part = "") const {
        return static_cast<std::size_t>(
            std::count_if(events.begin(), events.end(), [&](const engine::GameEvent& event) {
                return event.kind == "request" && event.name.find(part) != std::string::npos;
            }));
    }

    // The list that the main menu loads out of sight, and one that the child sees.
    RingAlert_MoreGame* preload() const {
        return list([](const RingAlert_MoreGame& list) { return list.scale() == 0; });
    }
    RingAlert_MoreGame* shownList() const {
        return list([](const RingAlert_MoreGame& list) { return list.scale() != 0; });
    }
    template <class Which>
    RingAlert_MoreGame* list(Which which) const {
        if (!game->runningScene()) {
            return nullptr;
        }
        for (engine::Node* node : game->runningScene()->inDrawingOrder(true)) {
            if (auto* found = dynamic_cast<RingAlert_MoreGame*>(node); found && !found->removed() && which(*found)) {
                return found;
            }
        }
        return nullptr;
    }

    engine::Node* nodeShowing(const std::string& name) const {
        for (engine::Node* node : game->runningScene()->inDrawingOrder(true)) {
            if (node->describe() == name && !node->removed()) {
                return node;
            }
        }
        return nullptr;
    }

    // The main menu's more-games control, once the intro has shown it and the menu takes input.
    void openFromMainMenu() {
        auto ready = [this] {
            engine::Node* control = nodeShowing("BT_MoreApp1.png");
            return sceneName() == "Splash" && !game->changingScene() && control && control->visible() && inputOn();
        };
        for (int frames = 0; frames < 3600 && !ready(); ++frames) {
            frame();
        }
        ASSERT_TRUE(ready());
        tap(*nodeShowing("BT_MoreApp1.png"));
    }

    // Runs until the running scene is `scene` and takes input, a minute of game time at most.
    void arriveIn(const std::string& scene) {
        auto arrived = [&] { return sceneName() == scene && !game->changingScene() && inputOn(); };
        for (int frames = 0; frames < 3600 && !arrived(); ++frames) {
            frame();
        }
        ASSERT_EQ(sceneName(), scene);
        ASSERT_TRUE(inputOn());
    }

    // The store pages that the Java side was asked to open, exactly as they were handed over, from the event `from`
    // on.
    std::vector<std::string> storePagesAsked(std::size_t from = 0) const {
        std::vector<std::string> links;
        for (std::size_t at = from; at < events.size(); ++at) {
            const engine::GameEvent& event = events[at];
            if (event.kind != "java" || event.name != "showMoreApps") {
                continue;
            }
            for (const auto& [key, value] : event.more) {
                if (const auto* args = std::get_if<std::vector<std::string>>(&value); key == "args" && args) {
                    links.push_back(args->empty() ? std::string() : args->front());
                }
            }
        }
        return links;
    }

    // A slow drag, a few points a frame, so that the list follows the finger and does not glide on.
    void drag(engine::Point from, engine::Point to) {
        constexpr int kSteps = 40;
        game->input().press(0, from);
        frame();
        for (int step = 1; step <= kSteps; ++step) {
            game->input().drag(0, from + (to - from) * (static_cast<float>(step) / kSteps));
            frame();
        }
        run(0.3s);
        game->input().lift(0, to);
        run(0.5s);
    }

    // The child can see and tap the node where it stands.
    static bool inReach(const engine::Node& node) { return engine::touches(node, centreOf(node)); }

    // The name shown in a box.
    static const engine::Label* nameIn(const engine::Button& box) {
        for (const auto& child : box.children()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child.get())) {
                return label;
            }
        }
        return nullptr;
    }

    float s() const { return std::min(visible.width / 1024, visible.height / 768); }

    std::string served;
};

}  // namespace airport::testing

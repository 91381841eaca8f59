#pragma once
// The list of our other games: a board over a dimmed screen with two columns of boxes, each a game's icon and name,
// that scroll up and down. A tap on a box opens that game's store page; the close key shrinks the board away and
// hands the screen back to the one that opened it, through RingIndex (ring::kClosed).
//
// The main menu keeps one list loading out of sight while the device is online: it asks the web service for the
// games, keeps the reply in "moregame.json" and fetches the icons one after the other, into the run's globals
// (webStrIconURL, webStrMoregameURL, webStrName, webTexture). The list shows CallCount boxes and is loaded once the
// CallCount-th icon has come; an icon that fails ends the fetch, so a reply of fewer games never loads it and the
// more-games buttons keep opening the store's page of our games. Once loaded (isLoadedAllImageFromServer), a list
// opened anywhere is built at once from the globals, without the network.
//
// The opener sets AlertIndex_MoreGame and adds the list where every scene keeps it:
//
//     AlertIndex_MoreGame = moreGames::kOpen;
//     Node& list = add(RingAlert_MoreGame::create());
//     list.setZOrder(moreGames::kZOrder);
//     list.setTag(moreGames::kTag);

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/node.h"
#include "promo/promo_client.h"

namespace engine {
class Button;
class ScrollView;
class Sprite;
}  // namespace engine

namespace airport {

class RingAlert_MoreGame : public engine::Node {
public:
    // The places of the run's globals that a list can hold; at most the first CallCount are shown.
    static constexpr std::size_t kPlaces = 100;

    // A new list, built as the run's state allows: from the kept games, fetching them, or (offline) empty.
    static std::unique_ptr<RingAlert_MoreGame> create();
    RingAlert_MoreGame();
    ~RingAlert_MoreGame() override;

    // The list's own input: its touch listener, the scrolling boxes and the close key.
    void TouchStatus(bool on);

    // What is on the board, for the screens and tests that look at it.
    engine::Sprite* board() const { return listBoard; }
    engine::ScrollView* scrollView() const { return scrollArea; }
    engine::Button* entry(int i) const { return entryButtons.at(static_cast<std::size_t>(i)); }
    engine::Sprite* icon(int i) const { return entryIcons.at(static_cast<std::size_t>(i)); }
    engine::Button* closeKey() const { return closeButton; }
    // The connecting overlay shows: the list waits for its games or its first icon.
    bool connecting() const { return connectingLayer != nullptr; }
    // The icons that have come, or failed, so far.
    int iconsArrived() const { return iconCount; }

private:
    // --- Building ---
    void buildFromKeptGames();
    void startFetching();
    void addConnectingOverlay();
    // The dimmer, the board with its boxes and placeholder icons, the frame over them and the close key.
    void addBoard();
    void addName(int i);
    void popIn();
    void listenForTouches();

    // --- The web service's replies ---
    void onMoreGamesRequestFailed();
    void onEmptyReply();
    bool readMoreGames(const rapidjson::Document& reply);
    void onMoreGameIconDownloaded(std::shared_ptr<engine::Texture> picture);
    void removeConnectingOverlay();

    // --- The child's taps ---
    void onwebMoreApp(int entry);
    void onwebClose();
    void onwebCloseDelay();

    float sx, sy, s;
    std::unique_ptr<PromoClient> client;
    engine::Sprite* dimmer = nullptr;
    engine::Node* connectingLayer = nullptr;
    engine::Sprite* listBoard = nullptr;
    std::array<engine::Sprite*, kPlaces> entryIcons{};
    engine::ScrollView* scrollArea = nullptr;
    std::array<engine::Button*, kPlaces> entryButtons{};
    engine::Button* closeButton = nullptr;
    engine::Button* upperFrame = nullptr;
    engine::TouchListener* touchListener = nullptr;
    std::int32_t iconCount = 0;
    bool closing = false;
};

}  // namespace airport

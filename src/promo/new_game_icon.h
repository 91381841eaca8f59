#pragma once
// The new-game icon of the main menu: a pulsing frame in the upper right with rays turning behind the icon of one
// promoted game. Which game, and its icon picture, come from the web service's single-game reply. The frame stays
// hidden until a picture has arrived; the picture is then kept for the rest of the run, so that a later visit of the
// main menu shows it at once while a fresh request is under way. A tap on it is the main menu's: it opens the link
// that came with the icon.

#include <rapidjson/document.h>

#include <memory>
#include <string>

#include "engine/sprite.h"
#include "promo/promo_client.h"

namespace airport {

class NewGameIcon : public engine::Sprite {
public:
    // The frame, with the icon and the rays in it, hidden unless this run has a picture; online it asks for one.
    static std::unique_ptr<engine::Node> create();
    NewGameIcon();

    const engine::Sprite* icon() const { return newGameIcon; }

private:
    void requestNewGameIconWeb();
    bool readSingleGame(const rapidjson::Document& reply);
    void onNewGameIconDownloaded(std::shared_ptr<engine::Texture> picture);

    const float s;
    // The store link of the icon on its way.
    std::string link;
    engine::Sprite* newGameIcon = nullptr;
    std::unique_ptr<PromoClient> client;
};

}  // namespace airport

#include "promo/new_game_icon.h"

#include <algorithm>

#include "engine/game.h"
#include "engine/log.h"
#include "shell/admob_helper.h"
#include "shell/state.h"

namespace airport {

using namespace engine;
using namespace std::chrono_literals;

namespace {

constexpr int kIconZOrder = -1;
constexpr int kRaysZOrder = -2;
// The icon sits a little above the frame's middle, grown to fill the frame's window.
constexpr float kIconRaise = 13;
constexpr float kIconScale = 1.0784314f;
// The element of the single-game texts that the icon uses.
constexpr std::size_t kPromoted = 1;
// The members of a single-game record, in the order in which they are read.
enum Member : std::size_t { kIcon, kLink };

}  // namespace

std::unique_ptr<Node> NewGameIcon::create() { return std::make_unique<NewGameIcon>(); }

NewGameIcon::NewGameIcon()
    : Sprite("web_New_Game_Frame.png"), s(std::min(visibleSize().width / 1024, visibleSize().height / 768)) {
    requestNewGameIconWeb();
}

void NewGameIcon::requestNewGameIconWeb() {
    setScale(s);
    run(forever(sequence(scaleTo(0.25s, 0.95f * s), scaleTo(0.25s, s))));
    const Size frame = size();
    newGameIcon = &add<Sprite>(
        "web_new_game_icon.png",
        Place{.at = {frame.width / 2, frame.height / 2 + kIconRaise}, .scale = kIconScale, .z = kIconZOrder});
    Sprite& rays = add<Sprite>("web_rays.png", Place{.at = {frame.width / 2, frame.height / 2}, .z = kRaysZOrder});
    rays.run(forever(rotateBy(4s, 360)));
    hide();
    if (isNewGameTextureLoaded == newGame::kIconIn && webNewGameTexture) {
        show();
        newGameIcon->setTexture(webNewGameTexture);
    }
    if (!AdmobHelper::isInternetConnected()) {
        return;
    }
    client = std::make_unique<PromoClient>(
        kSingleGameService, *this,
        PromoHandlers{
            .read = [this](const rapidjson::Document& reply) { return readSingleGame(reply); },
            .picture = [this](std::shared_ptr<Texture> picture) { onNewGameIconDownloaded(std::move(picture)); },
        });
    client->send();
}

bool NewGameIcon::readSingleGame(const rapidjson::Document& reply) {
    const auto records = readRecords(reply, kSingleGameService.member, {"icon", "ituneslink"});
    if (!records) {
        return false;
    }
    for (std::size_t i = 0; i < records->size(); ++i) {
        webStrIconURL1[kPromoted] = (*records)[i][kIcon];
        link = (*records)[i][kLink];
        log("URL Value icon is%d: %s", static_cast<int>(i), webStrIconURL1[kPromoted].c_str());
    }
    client->getProfilePictureFromServer(webStrIconURL1[kPromoted]);
    return true;
}

// A picture that does not decode changes nothing: the frame stays as it was.
void NewGameIcon::onNewGameIconDownloaded(std::shared_ptr<Texture> picture) {
    if (!picture) {
        return;
    }
    show();
    // The link comes with its picture, so that a tap never opens another game than the one shown.
    webStrMoregameURL1[kPromoted] = link;
    newGameIcon->setTexture(picture);
    webNewGameTexture = std::move(picture);
    isNewGameTextureLoaded = newGame::kIconIn;
}

}  // namespace airport

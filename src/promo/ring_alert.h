#pragma once
// The promotion poster: a full-screen picture of one of the maker's other games that slides in over a dimmed screen,
// opens the game's store page when tapped and slides out when its close button is pressed.
//
// The main menu opens it live (AlertIndex poster::kLive): the poster asks the web service's banner reply which game the
// slot now in turn advertises, and shows its picture, from the web or, while the slot's link is unchanged, from the
// picture saved when it was last shown. Five slots take turns from one closing to the next. The photo screen
// reopens the poster closed last from its saved picture (poster::kReopened), without the store link.
//
// Whatever ends the poster (its close, a failed or empty reply, a picture that does not come) writes RingIndex
// ring::kClosed for its opener and AlertIndex poster::kNone; a live poster also writes isWebPosterLoaded,
// webPoster::kShowing while it shows and webPoster::kClosed once closed.

#include <rapidjson/document.h>

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/widgets/button.h"
#include "promo/promo_client.h"

namespace engine {
class TouchListener;
struct Touch;
}  // namespace engine

namespace airport {

// The poster's own shared state: the picture address and the store link of the last banner reply.
inline std::string webPosterURL;
inline std::string webPosterGameLink;

class RingAlert : public engine::Node {
public:
    // The slots that take turns, numbered from 1.
    static constexpr int kSlots = 5;

    // A poster in the mode of AlertIndex. Nothing, once AlertIndex is poster::kNone and RingIndex ring::kClosed, when a
    // saved poster is asked for and none is kept; an empty layer when a live one is asked for offline.
    static std::unique_ptr<engine::Node> create();
    explicit RingAlert(int mode);
    ~RingAlert() override;

    // The slot's saved picture, "webPoster%d.png" in the writable folder.
    static std::string posterFile(int slot);

    // The poster picture and its close button.
    const engine::Sprite* poster() const { return posterSprite; }
    const engine::Button* closer() const { return closeButton; }

private:
    bool setUp();
    void buildPoster();

    // --- The web ---
    bool readBanner(const rapidjson::Document& reply);
    void onPosterImageDownloaded(std::shared_ptr<engine::Texture> picture);
    // A failed, empty or malformed reply, or a picture that did not come: the poster ends unseen.
    void endUnseen();

    // --- On screen ---
    void showPoster(std::shared_ptr<engine::Texture> picture, bool downloaded);
    void generatePosterImage();
    void touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void openStorePage();
    void onwebClose();
    void onwebCloseDelay();
    void TouchStatus(bool on);

    engine::Point at(float x, float y) const { return {x * sx, y * sy}; }
    // Where the poster rests: the middle of the screen, in either orientation.
    engine::Point restingPlace() const;

    const int mode;
    const float sx, sy, s;
    const bool landscape;
    // The slot that this poster shows, fixed when it is chosen: its closing advances the turn, and its picture is
    // saved under this slot whenever that happens.
    int slot = 0;
    bool downloaded = false;
    bool saved = false;
    bool closing = false;

    std::shared_ptr<engine::Texture> shownPicture;
    engine::Sprite* posterSprite = nullptr;
    engine::Button* closeButton = nullptr;
    engine::TouchListener* touchListener = nullptr;
    std::unique_ptr<PromoClient> client;
};

}  // namespace airport

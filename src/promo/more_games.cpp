#include "promo/more_games.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/action.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/scroll_view.h"
#include "shell/admob_helper.h"
#include "shell/state.h"

namespace airport {

using namespace engine;
using namespace std::chrono_literals;

namespace {

constexpr int kConnectingZOrder = 15;
constexpr std::uint8_t kDimmed = 145;
constexpr const char* kPress = "button_press.mp3";

// Inside the board, in its own pixels: the scrolling window stands on the board's foot, the boxes are a row apart,
// and in a box the icon and the name have their places.
constexpr float kWindowFoot = 18;
constexpr float kRowPitch = 128;
constexpr int kColumns = 2;
// The members of a game's record, in the order in which they are read.
enum Member : std::size_t { kIcon, kLink, kName };
constexpr Point kIconAt{59, 59.5f};
constexpr Point kNameAt{120, 90};
// A name gets the room left of the box's play mark; a longer one is cut, and one still too wide is shrunk to fit.
constexpr float kNameRoom = 190;
constexpr std::size_t kLongestName = 40;

// The board of each orientation. The screen positions are points of the orientation's own design screen, which the
// visible area stretches: 1024 x 768 across, 768 x 1024 upright. The rest is in the board's pixels.
struct ListLayout {
    const char* board;
    const char* box;
    const char* upperFrame;  // lies at the board's centre
    Size designScreen;
    Point centre;  // of the dimmer, the board and the connecting overlay
    Point spinner;
    float windowHeight;
    std::array<float, kColumns> columns;
    float firstRowBelowTop;  // the first row's centre, below the top of the list
    Point close;
};

constexpr ListLayout kLandscapeList{
    .board = "web_moregameAlert.png",
    .box = "game_box.png",
    .upperFrame = "web_alert_upper.png",
    .designScreen = {1024, 768},
    .centre = {512, 384},
    .spinner = {512, 360},
    .windowHeight = 580,
    .columns = {210, 621},
    .firstRowBelowTop = 68,
    .close = {788, 636},
};

constexpr ListLayout kPortraitList{
    .board = "web_moregameAlert1.png",
    .box = "game_box1.png",
    .upperFrame = "web_alert_upper1.png",
    .designScreen = {768, 1024},
    .centre = {384, 512},
    .spinner = {384, 492},
    .windowHeight = 920,
    .columns = {192, 560},
    .firstRowBelowTop = 60,
    .close = {704, 987},
};

const ListLayout& listLayout() { return deviceOrientation == orientation::kLandscape ? kLandscapeList : kPortraitList; }

Point onScreen(Point design) {
    const ListLayout& layout = listLayout();
    const Size visible = visibleSize();
    return {design.x * visible.width / layout.designScreen.width,
            design.y * visible.height / layout.designScreen.height};
}

// The boxes shown, and the icons fetched: CallCount, within the places that the globals have. A reply of fewer games
// leaves the last boxes empty, and their icons, which have no address, never come.
int shownGames() { return std::clamp(CallCount, 0, static_cast<int>(RingAlert_MoreGame::kPlaces)); }

// At most kLongestName characters of a name, cut between characters.
std::string shortened(const std::string& name) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < name.size(); ++at) {
        const bool starts = (static_cast<unsigned char>(name[at]) & 0xc0) != 0x80;
        if (starts && ++characters > kLongestName) {
            return name.substr(0, at) + "...";
        }
    }
    return name;
}

void press() { audio().playEffect(kPress); }

}  // namespace

std::unique_ptr<RingAlert_MoreGame> RingAlert_MoreGame::create() { return std::make_unique<RingAlert_MoreGame>(); }

RingAlert_MoreGame::RingAlert_MoreGame()
    : sx(visibleSize().width / 1024), sy(visibleSize().height / 768), s(std::min(sx, sy)) {
    textures().purge();
    touchListener = &listen(std::make_unique<TouchListener>());
    touchListener->setEnabled(false);
    touchListener->moved = [](const Touch& touch) {
        logTouch("Move: X= %f  and  Y=%f", static_cast<double>(touch.at.x), static_cast<double>(touch.at.y));
    };

    if (isLoadedAllImageFromServer == moreGames::kAllIconsIn) {
        buildFromKeptGames();
    } else if (AdmobHelper::isInternetConnected()) {
        startFetching();
    } else {
        // Offline with nothing kept: the child is told why, and the layer stays empty.
        AlertIndex_MoreGame = moreGames::kClosed;
        RingIndex = ring::kClosed;
        isWebPosterLoaded = webPoster::kClosed;
        host().showMessage("No connection to store", "Please check your internet connection and try again");
    }
}

RingAlert_MoreGame::~RingAlert_MoreGame() = default;

void RingAlert_MoreGame::TouchStatus(bool on) {
    touchListener->setEnabled(on);
    if (scrollArea) {
        scrollArea->setEnabled(on);
    }
    if (closeButton) {
        closeButton->setTouchEnabled(on);
    }
}

// --- Building ---

void RingAlert_MoreGame::buildFromKeptGames() {
    addBoard();
    for (int i = 0; i < shownGames(); ++i) {
        addName(i);
        if (const auto& picture = webTexture[static_cast<std::size_t>(i)]) {
            entryIcons[static_cast<std::size_t>(i)]->setTexture(picture);
        }
    }
    popIn();
    listenForTouches();
}

void RingAlert_MoreGame::startFetching() {
    addConnectingOverlay();
    client = std::make_unique<PromoClient>(
        kMoreGamesService, *this,
        PromoHandlers{
            .gate = [] { return AlertIndex_MoreGame == moreGames::kOpen; },
            .afterPlay =
                [] {
                    AlertIndex_MoreGame = moreGames::kClosed;
                    RingIndex = ring::kClosed;
                },
            .failed = [this] { onMoreGamesRequestFailed(); },
            .empty = [this] { onEmptyReply(); },
            .read = [this](const rapidjson::Document& reply) { return readMoreGames(reply); },
            // An icon that does not come ends the chain: the run stays not loaded, and the more-games buttons go on
            // opening the store's page of our games.
            .picture = [this](std::shared_ptr<Texture> picture) { onMoreGameIconDownloaded(std::move(picture)); },
        });
    client->send();
}

void RingAlert_MoreGame::addConnectingOverlay() {
    connectingLayer = &add<Node>(Place{.z = kConnectingZOrder});
    connectingLayer->add<Sprite>("web_connecting_alert.png",
                                 Place{.at = onScreen(listLayout().centre), .scale = {sx, sy}, .opacity = kDimmed});
    Sprite& spinner = connectingLayer->add<Sprite>("web_progress_loading.png",
                                                   Place{.at = onScreen(listLayout().spinner), .scale = s});
    spinner.run(forever(rotateBy(1.5s, 360)));
}

void RingAlert_MoreGame::addBoard() {
    const ListLayout& layout = listLayout();
    const Point centre = onScreen(layout.centre);
    dimmer = &add<Sprite>("black_screen.png", Place{.at = centre, .scale = {sx, sy}, .opacity = kDimmed});
    listBoard = &add<Sprite>(layout.board, Place{.at = centre, .scale = 0});

    const float width = listBoard->size().width;
    // Two games a row: the list is as high as its rows, and at least as high as its window, with the first row at the
    // top.
    const int rows = (shownGames() + kColumns - 1) / kColumns;
    const float listHeight = std::max(kRowPitch * static_cast<float>(rows), layout.windowHeight);
    scrollArea = &listBoard->add<ScrollView>(ScrollDirection::Vertical, Size{width, layout.windowHeight},
                                             Size{width, listHeight}, Place{.at = {0, kWindowFoot}});
    scrollArea->setBounce(true);
    for (int i = 0; i < shownGames(); ++i) {
        const auto place = static_cast<std::size_t>(i);
        const int row = i / kColumns;
        const Point at{layout.columns[place % kColumns],
                       listHeight - layout.firstRowBelowTop - kRowPitch * static_cast<float>(row)};
        Button& box = scrollArea->content().add<Button>(ButtonPictures{.normal = layout.box},
                                                        Place{.at = at, .tag = i});
        box.setPressZoom(0.01f);
        box.onTap([this](Button& pressed) { onwebMoreApp(pressed.tag()); });
        entryButtons[place] = &box;
        entryIcons[place] = &box.add<Sprite>("web_icon.png", Place{.at = kIconAt});
    }

    // Drawn over the scrolling boxes, it hides those that scroll out of the window, and lets every touch through.
    upperFrame = &listBoard->add<Button>(layout.upperFrame, Place{.at = listBoard->centre()});
    upperFrame->setPressZoom(0);
    upperFrame->setTouchEnabled(false);

    closeButton = &listBoard->add<Button>("web_close.png", Place{.at = layout.close});
    closeButton->setPressZoom(0.01f);
    closeButton->onTap([this] { onwebClose(); });
}

void RingAlert_MoreGame::addName(int i) {
    const auto place = static_cast<std::size_t>(i);
    Label& name = entryButtons[place]->add<Label>(
        shortened(webStrName[place]), Font{.file = "Arial_Rounded_MT_Bold.ttf", .size = 18, .color = kBlack},
        Place{.at = kNameAt, .anchor = Point{0, 0.5f}});
    if (name.size().width > kNameRoom) {
        name.setScale(kNameRoom / name.size().width);
    }
}

void RingAlert_MoreGame::popIn() { listBoard->run(sequence(scaleTo(0.5s, 1.1f * s), scaleTo(0.2s, s))); }

void RingAlert_MoreGame::listenForTouches() { TouchStatus(true); }

// --- The web service's replies ---

void RingAlert_MoreGame::onMoreGamesRequestFailed() {
    // The layer stays, empty and deaf; the next main menu tries again.
    removeConnectingOverlay();
    AlertIndex_MoreGame = moreGames::kClosed;
    RingIndex = ring::kClosed;
    isWebPosterLoaded = webPoster::kClosed;
}

void RingAlert_MoreGame::onEmptyReply() {
    AlertIndex_MoreGame = moreGames::kClosed;
    RingIndex = ring::kClosed;
    removeFromParent();
}

bool RingAlert_MoreGame::readMoreGames(const rapidjson::Document& reply) {
    const auto records = readRecords(reply, kMoreGamesService.member, {"icon", "ituneslink", "appname"});
    if (!records) {
        return false;
    }
    const std::size_t copied = std::min(records->size(), kPlaces);
    for (std::size_t i = 0; i < copied; ++i) {
        const PromoRecord& game = (*records)[i];
        webStrIconURL[i] = game[kIcon];
        webStrMoregameURL[i] = game[kLink];
        webStrName[i] = game[kName];
        const int index = static_cast<int>(i);
        log("URL Value icon is%d: %s", index, webStrIconURL[i].c_str());
        log("URL Value ituneslink is%d: %s", index, webStrMoregameURL[i].c_str());
        log("URL Value appname is%d: %s", index, webStrName[i].c_str());
    }

    addBoard();
    dimmer->hide();
    listBoard->hide();
    for (int i = 0; i < shownGames(); ++i) {
        addName(i);
    }
    client->getProfilePictureFromServer(webStrIconURL[0]);
    return true;
}

void RingAlert_MoreGame::onMoreGameIconDownloaded(std::shared_ptr<Texture> picture) {
    if (iconCount >= shownGames()) {
        return;
    }
    const auto place = static_cast<std::size_t>(iconCount);
    // A picture that does not decode leaves the placeholder, and no icon of an earlier fetch beside this game's link.
    if (picture) {
        entryIcons[place]->setTexture(picture);
    }
    webTexture[place] = std::move(picture);
    ++iconCount;

    if (!listBoard->visible()) {
        listenForTouches();
        popIn();
        removeConnectingOverlay();
    }
    dimmer->show();
    listBoard->show();

    if (iconCount < shownGames()) {
        client->getProfilePictureFromServer(webStrIconURL[static_cast<std::size_t>(iconCount)]);
    } else {
        isLoadedAllImageFromServer = moreGames::kAllIconsIn;
    }
}

void RingAlert_MoreGame::removeConnectingOverlay() {
    if (connectingLayer) {
        connectingLayer->removeFromParent();
        connectingLayer = nullptr;
    }
}

// --- The child's taps ---

void RingAlert_MoreGame::onwebMoreApp(int entry) {
    if (closing) {
        return;
    }
    press();
    const std::string& link = webStrMoregameURL.at(static_cast<std::size_t>(entry));
    AdmobHelper::showMoreApps(link);
    log("Request to: %s", link.c_str());
}

void RingAlert_MoreGame::onwebClose() {
    // One close: a second tap while the board shrinks is not a second ending.
    if (closing) {
        return;
    }
    closing = true;
    press();
    TouchStatus(false);
    listBoard->stopActions();
    listBoard->run(sequence(wait(0.3s), scaleTo(0.3s, 0), [this] { onwebCloseDelay(); }));
}

void RingAlert_MoreGame::onwebCloseDelay() {
    RingIndex = ring::kClosed;
    isWebPosterLoaded = webPoster::kClosed;
    AlertIndex_MoreGame = moreGames::kClosed;
    stopActions();
    removeFromParent();
}

}  // namespace airport

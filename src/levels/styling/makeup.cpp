#include "levels/styling/makeup.h"

#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/widgets/button.h"
#include "engine/widgets/menu.h"
#include "engine/widgets/scroll_view.h"
#include "shell/screen_manager.h"
#include "shell/state.h"

namespace airport {

using namespace engine;
using namespace std::chrono_literals;

namespace {

// The shelf's categories, in button order; the style panel's table is made from it.
struct ShelfRow {
    Point button;  // centre of the category's button on the shelf's list
    StyleCategory style;
};

constexpr std::array kShelf = {
    ShelfRow{{100, 40}, {"Dressup_Hair_thumb%d.png", 8, 150, "Makeup_Hair_%d.png"}},
    ShelfRow{{285, 45}, {"lance_thumb%d.png", 8, 100, "Makeup_Lance_%d.png", 4}},
    ShelfRow{{470, 70}, {"lips_thumb%d.png", 8, 120, "Makeup_Lips_%d.png"}},
    ShelfRow{{655, 40}, {"eyeshadow_thumb%d.png", 8, 100, "Makeup_Shadow_%d.png", 5}},
    ShelfRow{{840, 90}, {"lash_thumb%d.png", 8, 200, "Makeup_Lash_%d.png"}},
    ShelfRow{{1025, 64}, {"blusher_thumb%d.png", 8, 150, "Makeup_Blusher_%d.png", 6}},
    ShelfRow{{1210, 40}, {"eyebrow_thumb%d.png", 8, 100, "Makeup_EyeBrow_%d.png"}},
};

constexpr std::array<StyleCategory, kShelf.size()> styleTable() {
    std::array<StyleCategory, kShelf.size()> table{};
    for (std::size_t m = 0; m < kShelf.size(); ++m) {
        table[m] = kShelf[m].style;
    }
    return table;
}

constexpr std::array kStyles = styleTable();

// The face's layers, bottom to top, in the face picture's own points. A layer that no category changes is fixed.
struct FaceLayer {
    const char* picture;
    Point at;
    bool hidden = false;
    Makeup::Category changedBy{};
};

using enum Makeup::Category;

constexpr std::array kFace = {
    FaceLayer{"Makeup_Shadow_5.png", {235, 393}, true, EyeShadow},
    FaceLayer{"whitepart.png", {236, 391}},
    FaceLayer{"Makeup_Lance_1.png", {236, 389}, false, Lenses},
    FaceLayer{"model_lash.png", {236, 391}},
    FaceLayer{"Makeup_Lash_1.png", {236, 405}, false, Lashes},
    FaceLayer{"Makeup_Blusher_1.png", {241, 316}, true, Blusher},
    FaceLayer{"Makeup_Lips_1.png", {239, 269}, false, Lips},
    FaceLayer{"Makeup_EyeBrow_1.png", {237, 451}, false, Eyebrows},
    FaceLayer{"Makeup_Hair_6.png", {250.5f, 289.15f}, false, Hair},
};

constexpr Size kShelfContent{1387.5f, 181};
constexpr float kShelfEnds = 358;  // the shelf's two ends, which hold no buttons
constexpr float kShelfListHeight = 180;
constexpr Point kShelfListAt{182, 0};
constexpr int kNextTag = 1;

}  // namespace

std::unique_ptr<Scene> Makeup::scene() { return Scene::holding("Makeup", std::make_unique<Makeup>()); }

Makeup::Makeup() {
    addBanner();
    background = &addBackdrop("Makeup_BG.png");
    addFace();
    addMenuItem();
    // The fourth button of this bar goes on to dress-up.
    moreButton->setPictures("BT_Level_Next.png", "BT_Level_Next.png");
    moreButton->setTag(kNextTag);
    addSprites();
    SoundChecking();
    scheduleChecks();
    listenForBackKey();
}

Makeup::~Makeup() = default;

void Makeup::addFace() {
    model = &add<Sprite>("Makeup_Model1.png", Place{.at = at(525, 328), .scale = s});
    for (const FaceLayer& layer : kFace) {
        Sprite& added = model->add<Sprite>(layer.picture, Place{.at = layer.at, .hidden = layer.hidden});
        if (layer.changedBy != Category{}) {
            parts[static_cast<std::size_t>(layer.changedBy) - 1] = &added;
        }
    }
}

void Makeup::addSprites() {
    shelf = &add<Sprite>("table_makeup.png", Place{.at = at(512, 53), .scale = s});
    const float shelfWidth = shelf->size().width;
    shelfScroll = &shelf->add<ScrollView>(ScrollDirection::Horizontal, Size{shelfWidth - kShelfEnds, kShelfListHeight},
                                          kShelfContent, Place{.at = kShelfListAt});
    for (std::size_t m = 0; m < kShelf.size(); ++m) {
        const int category = static_cast<int>(m) + 1;
        Button& button = shelfScroll->content().add<Button>("makeup_btn_" + std::to_string(category) + ".png",
                                                            Place{.at = kShelf[m].button, .tag = category});
        button.onTap([this, category] { onButton(category); });
        categoryButtons[m] = &button;
    }

    panel.emplace(*this, static_cast<StyledRoom&>(*this), Layout{sx, sy, s}, kStyles,
                  std::vector<Sprite*>(parts.begin(), parts.end()), shelfWidth);
    // Each badge sits at the point of its own button that is the centre of the first button's picture.
    const Point badgeAt = categoryButtons[0]->centre();
    for (std::size_t m = 0; m < kStyles.size(); ++m) {
        if (kStyles[m].unlockKey != 0) {
            Sprite& badge = categoryButtons[m]->add<Sprite>("BT_Get_Free_Small.png", Place{.at = badgeAt});
            panel->setBadge(static_cast<int>(m) + 1, badge);
        }
    }
}

void Makeup::TouchStatus(bool on) {
    // Nothing brings input back once the child has gone on.
    if (on && leaving) {
        return;
    }
    SceneFrame::TouchStatus(on);
    // Under an open popup the frame keeps input off, and the shelf and the panel with it.
    const bool live = touchInputOn();
    shelfScroll->setEnabled(live);
    shelfScroll->setTouchEnabled(live);
    panel->setInput(live);
}

// The child plays through the buttons alone; the scene only notes where the finger is.
void Makeup::touchBegan(const Touch& touch) {
    touchPoint = touch.at;
    logTouch("began: X= %f  and  Y=%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
}

void Makeup::touchMoved(const Touch& touch) {
    touchPoint = touch.at;
    const Point onFace = model->toLocal(touchPoint);
    logTouch("Move: X= %f  and  Y=%f", static_cast<double>(touchPoint.x), static_cast<double>(touchPoint.y));
    logTouch("nodeGirl: X= %f  and  Y=%f", static_cast<double>(onFace.x), static_cast<double>(onFace.y));
}

void Makeup::onButton(int category) {
    audio().playEffect("button_press.mp3");
    panel->openCategory(category);
}

void Makeup::onMoreGame() {
    if (leaving) {
        return;
    }
    audio().stopEffects();
    audio().playEffect("button_press.mp3");
    TouchStatus(false);
    leaving = true;
    moreButton->run(
        sequence(scaleTo(0.2s, 0.9f * s), scaleTo(0.2s, s), [this] { Next_Wait(static_cast<int>(Onwards::Dressup)); }));
}

void Makeup::Next_Wait(int step) {
    if (step == static_cast<int>(Onwards::Dressup)) {
        goToDressup();
    }
}

void Makeup::goToDressup() {
    ScreenManager::onDressup();
    if (game().changingScene()) {
        return;
    }
    // The road onwards is shut: the child stays in the room and goes on styling.
    log("Makeup: dress-up did not open; the room stays");
    leaving = false;
    TouchStatus(true);
}

void Makeup::checkSchedule() {
    SceneFrame::checkSchedule();
    panel->checkUnlocks();
}

// --- The style panel's room ---

void Makeup::offerUnlock(int unlockKey) { offerVideo(unlockKey); }

void Makeup::unlocked() {
    removeChildWithTag(placeOf(PopupMode::VideoOffer).tag);
    TouchStatus(true);
}

void Makeup::styled(Sprite& part, int category, int choice) {
    onFeedBackSound();
    DelayParticle(part, part.centre());
    if (category == static_cast<int>(Category::Hair)) {
        indexHair = choice;
    }
}

// The sparkle draws above everything of the room. A spent one goes, so that a child who taps on and on does not pile
// up bursts that nobody sees.
void Makeup::DelayParticle(Node& node, Point pos) {
    audio().playEffect("particle.mp3");
    ParticleSystem& burst = addParticles(node, "successParticles.plist", pos);
    burst.setGlobalZ(1);
    burst.setRemoveWhenDone(true);
}

}  // namespace airport

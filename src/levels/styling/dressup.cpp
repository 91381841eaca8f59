#include "levels/styling/dressup.h"

#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "engine/widgets/menu.h"
#include "levels/styling/dressup_photo.h"
#include "shell/screen_manager.h"
#include "shell/state.h"

namespace airport {

using namespace engine;

namespace {

// The categories in icon order; the locked ones open with the video unlocks 1, 2 and 3.
constexpr std::array<StyleCategory, Dressup::kCategories> kCategoryTable = {{
    {.thumbnails = "Dressup_Hair_thumb%d.png", .count = 8, .pitch = 150, .parts = "Dressup_Hair%d.png"},
    {.thumbnails = "Dressup_Jacket_thumb%d.png",
     .count = 10,
     .pitch = 150,
     .parts = "Dressup_Jacket_%d.png",
     .unlockKey = unlock::kFirstDressupCategory},
    {.thumbnails = "Dressup_Skirts_thumb%d.png", .count = 10, .pitch = 150, .parts = "Dressup_Skirts_%d.png"},
    {.thumbnails = "Dressup_Scarf_thumb%d.png",
     .count = 10,
     .pitch = 150,
     .parts = "Dressup_Scarf_%d.png",
     .unlockKey = unlock::kFirstDressupCategory + 1},
    {.thumbnails = "Dressup_Hats_thumb%d.png", .count = 10, .pitch = 150, .parts = "Dressup_Hats_%d.png"},
    {.thumbnails = "Dressup_Shoes_thumb%d.png",
     .count = 10,
     .pitch = 150,
     .parts = "Dressup_Shoes_%d.png",
     .unlockKey = unlock::kFirstDressupCategory + 2},
}};

constexpr std::array kLockedCategories = {Dressup::Category::Top, Dressup::Category::Scarf, Dressup::Category::Shoes};

// A layer of the figure: where it stands on the figure picture, and how it starts.
struct Layer {
    std::string_view picture;
    Point at;
    bool hidden = false;
};

constexpr Layer kClosedEyes{.picture = "Dressup_Model1_Close_eye.png", .at = {66, 459}, .hidden = true};
constexpr Layer kShoes{.picture = "Dressup_Shoes_1.png", .at = {52, 44}};
constexpr Layer kBelow{.picture = "Dressup_Skirts_2.png", .at = {70, 165}};
constexpr Layer kTop{.picture = "Dressup_Jacket_1.png", .at = {75, 320}};
constexpr Layer kScarf{.picture = "Dressup_Scarf_1.png", .at = {68, 369}, .hidden = true};
constexpr Point kHairAt{70, 434};
constexpr Layer kHat{.picture = "Dressup_Hats_1.png", .at = {62, 530}, .hidden = true};
constexpr float kLowHatY = 510;

// The icon column, in the left panel's own space: the sixth icon hangs below the panel picture's lower edge.
constexpr float kIconX = 74, kFirstIconY = 510, kIconPitch = 105;
constexpr int kCameraTag = 1;

constexpr std::array kSparkles = {"successParticles.plist", "cloth_stars.plist"};

}  // namespace

std::unique_ptr<Scene> Dressup::scene() { return Scene::holding("Dressup", std::make_unique<Dressup>()); }

Dressup::Dressup() {
    addBanner();
    background = &addBackdrop("Dressup_BG.png");
    addModel();
    addMenuItem();
    // The bar's fourth button is the camera here.
    moreButton->setPictures("BT_Camera.png", "BT_Camera.png");
    moreButton->setTag(kCameraTag);
    addSprites();
    SoundChecking();
    scheduleChecks();
    listenForBackKey();
}

void Dressup::addModel() {
    model = &add<Sprite>("Dressup_model1.png", Place{.at = at(515, 400), .scale = 1.1f * s});
    auto addLayer = [this](const Layer& layer) {
        return &model->add<Sprite>(std::string(layer.picture), Place{.at = layer.at, .hidden = layer.hidden});
    };
    closedEyes = addLayer(kClosedEyes);
    shoesLayer = addLayer(kShoes);
    belowLayer = addLayer(kBelow);
    topLayer = addLayer(kTop);
    scarfLayer = addLayer(kScarf);
    // make-up and dress-up number their hair styles alike, so the girl arrives with the hair she was given there.
    hairLayer = &model->add<Sprite>(numbered(kCategoryTable[0].parts, indexHair), Place{.at = kHairAt});
    hatLayer = addLayer(kHat);
    placeHat();
    blink();
}

void Dressup::addSprites() {
    // The left panel's picture is not seen: it only carries the icons, which keep their own opacity.
    leftPanel = &add<Sprite>("dressup_grid.png", Place{.at = at(-100, 361), .scale = s, .hidden = true, .opacity = 0});
    leftPanel->run(sequence(engine::show(), moveTo(0.5s, at(75, 377))));
    for (int m = 1; m <= kCategories; ++m) {
        const float y = kFirstIconY - kIconPitch * static_cast<float>(m - 1);
        categoryIcons[static_cast<std::size_t>(m - 1)] = &leftPanel->add<Sprite>(
            "BT_Dressup_Item_" + std::to_string(m) + ".png", Place{.at = {kIconX, y}, .tag = m});
    }

    const std::vector<Sprite*> parts = {hairLayer, topLayer, belowLayer, scarfLayer, hatLayer, shoesLayer};
    panel.emplace(*this, *this, Layout{sx, sy, s}, kCategoryTable, parts, leftPanel->size().width);

    const Size icon = categoryIcons[0]->size();
    for (std::size_t i = 0; i < kLockedCategories.size(); ++i) {
        const int category = static_cast<int>(kLockedCategories[i]);
        Sprite& holder = *categoryIcons[static_cast<std::size_t>(category - 1)];
        lockBadges[i] = &holder.add<Sprite>("BT_Get_Free_Small.png", Place{.at = {icon.width / 2, icon.height / 3.5f}});
        panel->setBadge(category, *lockBadges[i]);
    }
}

void Dressup::TouchStatus(bool on) {
    SceneFrame::TouchStatus(on && !photoTaken);
    // The panel follows the frame's gate, which keeps input off under an open popup.
    if (panel) {
        panel->setInput(touchInputOn());
    }
}

// --- What the child does ---

void Dressup::touchBegan(const Touch& touch) {
    touchPoint = touch.at;
    logTouch("began: X= %f  and  Y=%f", touch.at.x, touch.at.y);
    // Fingers that land in the same frame as the one that switched input off find it off.
    if (!touchListener->enabled()) {
        return;
    }
    if (Sprite* icon = iconAt(touch.at)) {
        openCategory(*icon);
    }
}

void Dressup::touchMoved(const Touch& touch) {
    touchPoint = touch.at;
    const Point onGirl = model->toLocal(touch.at);
    logTouch("Move: X= %f  and  Y=%f", touch.at.x, touch.at.y);
    logTouch("nodeGirl: X= %f  and  Y=%f", onGirl.x, onGirl.y);
}

void Dressup::touchEnded(const Touch& touch) { touchPoint = touch.at; }

Sprite* Dressup::iconAt(Point world) const {
    if (!leftPanel->shown()) {
        return nullptr;
    }
    const Point inPanel = leftPanel->toLocal(world);
    for (Sprite* icon : categoryIcons) {
        if (icon->box().contains(inPanel)) {
            return icon;
        }
    }
    return nullptr;
}

void Dressup::openCategory(Sprite& icon) {
    audio().playEffect("button_press.mp3");
    icon.stopActions();
    icon.run(sequence(scaleTo(0.1s, 0.95f), scaleTo(0.1s, 1)));
    panel->openCategory(icon.tag());
}

void Dressup::onMoreGame() { takePhoto(); }

void Dressup::takePhoto() {
    if (photoTaken) {
        return;
    }
    audio().stopEffects();
    audio().playEffect("camera.mp3");
    // The photo shows her with open eyes.
    closedEyes->stopActions();
    closedEyes->hide();
    TouchStatus(false);
    photoTaken = true;
    moreButton->run(sequence(scaleTo(0.2s, 0.9f * s), scaleTo(0.2s, s),
                             [this] { Next_Wait(static_cast<int>(Delayed::Snapshot)); }));
}

// --- The style panel's calls ---

void Dressup::offerUnlock(int unlockKey) {
    if (popupOpen()) {
        return;
    }
    offerVideo(unlockKey);
}

void Dressup::unlocked() {
    removeChildWithTag(placeOf(PopupMode::VideoOffer).tag);
    if (!popupOpen()) {
        TouchStatus(true);
    }
}

void Dressup::styled(Sprite& part, int category, int choice) {
    onFeedBackSound();
    DelayParticle(Burst::Sparkle, part, part.size().centre());
    const auto chosen = static_cast<Category>(category);
    if (chosen == Category::Hair) {
        indexHair = choice;
    }
    if (chosen == Category::Hair || chosen == Category::Hat) {
        placeHat();
    }
}

void Dressup::checkSchedule() {
    SceneFrame::checkSchedule();
    panel->checkUnlocks();
}

// --- The storyboard ---

// She closes her eyes for a second in every four, the first time three seconds in.
void Dressup::blink() { closedEyes->run(forever(sequence(wait(3s), engine::show(), wait(1s), engine::hide()))); }

// The hat moves with the hair, worn or not.
void Dressup::placeHat() { hatLayer->setPosition({kHat.at.x, indexHair == kLowHatHair ? kLowHatY : kHat.at.y}); }

void Dressup::DelayParticle(Burst burst, Node& node, Point pos) {
    if (burst != Burst::Sparkle) {
        return;
    }
    audio().playEffect("particle.mp3");
    addParticles(node, kSparkles[engine::random() & 1], pos).setGlobalZ(1);
}

void Dressup::Next_Wait(int step) {
    if (step != static_cast<int>(Delayed::Snapshot)) {
        return;
    }
    GenerateImage();
    once("WaitToSaveFile", 0.001s, [this] { WaitToSaveFile(); });
}

// The photo is of the girl in her room as the child sees it, without the bar and the two panels.
void Dressup::GenerateImage() {
    menu->hide();
    leftPanel->hide();
    panel->panel().hide();
    if (!photo::write({Node::scene()})) {
        // The photo screen then shows an empty frame rather than an earlier girl.
        photo::discard();
    }
    menu->show();
    leftPanel->show();
    panel->panel().show();
}

void Dressup::WaitToSaveFile() { ScreenManager::onPhoto(); }

}  // namespace airport

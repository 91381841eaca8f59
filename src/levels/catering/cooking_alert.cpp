/*
 * Builds the popup around one recipe object and passes it the touches of a single finger,
 * converted to the board's space. Construction runs in a fixed order: the recipe first, then its
 * board and pieces, then the hand and the button, and last the recipe's own start. Recipes call
 * back into the popup to switch touches, share `dragging` and report a finished dish. The button
 * and the finished dish both leave through `onResume`.
 */
#include "levels/catering/cooking_alert.h"

#include "engine/game.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/widgets/menu.h"
#include "levels/catering/juice.h"
#include "levels/catering/pasta.h"
#include "levels/catering/sandwich.h"
#include "popup/praise.h"
#include "shell/admob_helper.h"
#include "shell/banner/my_ads.h"
#include "shell/state.h"

namespace airport {

using namespace engine;
using catering::Recipe;

namespace {

constexpr std::uint8_t kBackdropOpacity = 145;
constexpr Point kHandOnBoard{604, 230};
constexpr float kHandScale = 0.85f;
constexpr int kHandZOrder = 20;
constexpr int kCloseMenuZOrder = 10;
constexpr int kSparkleZOrder = 15;
constexpr Seconds kClosesAfterDish = 0.5s;

std::unique_ptr<FoodRecipe> contentOf(Recipe recipe, Cooking_Alert& popup) {
    switch (recipe) {
    case Recipe::Sandwich:
        return std::make_unique<SandwichRecipe>(popup);
    case Recipe::Pasta:
        return std::make_unique<PastaRecipe>(popup);
    case Recipe::Juice:
        // Juice leaves the switch for the final return, so every path yields a recipe.
        break;
    }
    return std::make_unique<JuiceRecipe>(popup);
}

}  // namespace

std::unique_ptr<Cooking_Alert> Cooking_Alert::create(Recipe recipe) { return std::make_unique<Cooking_Alert>(recipe); }

std::unique_ptr<Cooking_Alert> Cooking_Alert::create() {
    // The global is a plain int, so it is matched against the known recipes before the cast; any
    // other value gives null, which the caller must handle.
    switch (CookingAlertIndex) {
    case static_cast<int>(Recipe::Sandwich):
    case static_cast<int>(Recipe::Pasta):
    case static_cast<int>(Recipe::Juice):
        return create(static_cast<Recipe>(CookingAlertIndex));
    default:
        log("Cooking_Alert: no recipe %d", CookingAlertIndex);
        return nullptr;
    }
}

Cooking_Alert::Cooking_Alert(Recipe recipe) : visible(visibleSize()), recipe_(recipe) {
    touchListener = &listen(std::make_unique<TouchListener>());
    touchListener->began = [this](const Touch& touch) { touchBegan(touch); };
    touchListener->moved = [this](const Touch& touch) { touchMoved(touch); };
    touchListener->ended = [this](const Touch& touch) { touchEnded(touch); };

    sx = visible.width / 1024;
    sy = visible.height / 768;
    // The backdrop stretches by both factors, while the board takes the smaller and keeps its
    // shape: at 2048 x 1152, sx is 2, sy is 1.5 and s is 1.5.
    s = std::min(sx, sy);
    const Point centre{512 * sx, 384 * sy};
    backdrop = &add<Sprite>("black_screen.png", Place{.at = centre, .scale = {sx, sy}, .opacity = kBackdropOpacity});

    AdmobHelper::hideAd();
    AdManage = true;
    add<MyAds>(Place{.z = MyAds::kZOrder, .tag = MyAds::kTag});

    recipe_content = contentOf(recipe_, *this);
    board = &add<Sprite>(recipe_content->boardPicture(), Place{.at = centre, .scale = s});
    recipe_content->build(*board);
    hand = &board->add<Sprite>("Indication_Hand.png",
                               Place{.at = kHandOnBoard, .scale = kHandScale, .z = kHandZOrder, .opacity = 0});
    addMenuItem();
    recipe_content->opened();
}

Cooking_Alert::~Cooking_Alert() = default;

void Cooking_Alert::addMenuItem() {
    const CloseButton button = recipe_content->closeButton();
    closeMenu = &board->add<Menu>(Place{.z = kCloseMenuZOrder});
    closeItem = &closeMenu->add<MenuItem>(button.picture, button.picture, Place{.at = button.at});
    closeItem->onTap([this] { onResume(); });
    if (!button.shownAtOpening) {
        closeMenu->hide();
        closeMenu->setEnabled(false);
    }
}

void Cooking_Alert::onResume() {
    // The button can be tapped while the timer from `dishMade` is still pending, so a second call
    // must do nothing.
    if (removed()) {
        return;
    }
    // Stopping effects first ends any looping recipe sound without cutting off the button sound.
    audio().stopEffects();
    audio().playEffect("button_press.mp3");
    catering::foodPopupClosed();
    removeFromParent();
}

void Cooking_Alert::TouchStatus(bool on) {
    touchListener->setEnabled(on);
    closeMenu->setEnabled(on);
    // A finger held across the switch would never be heard to lift: it is let go of here.
    finger.reset();
    dragging = kLetGo;
}

void Cooking_Alert::onFeedBackSound() { playPraiseVoice(); }

void Cooking_Alert::sparkle(Point at, float scale) {
    board->add<ParticleSystem>("success.plist", Place{.at = at, .scale = scale, .z = kSparkleZOrder})
        .setRemoveWhenDone(true);
}

void Cooking_Alert::dishMade(Point sparkleAt, float sparkleScale) {
    sparkle(sparkleAt, sparkleScale);
    // Counted before the delay, so closing the popup within that half second still keeps the dish.
    catering::finishDish(recipe_);
    once("onResume", kClosesAfterDish, [this] { onResume(); });
}

void Cooking_Alert::touchBegan(const Touch& touch) {
    if (finger) {
        return;
    }
    // Set before the recipe runs, because the recipe may call `TouchStatus`, which clears it
    // again.
    finger = touch.finger;
    AlertPT = onBoard(touch.at);
    logTouch("AlertPT:X= %f  and  AlertPT:Y=%f", AlertPT.x, AlertPT.y);
    recipe_content->touchBegan(AlertPT);
}

void Cooking_Alert::touchMoved(const Touch& touch) {
    // An empty `finger` equals no touch, so moves after a switch of the touches are dropped too.
    if (finger != touch.finger) {
        return;
    }
    logTouch("Ex:Move X = %f, Y= %f", touch.at.x, touch.at.y);
    AlertPT = onBoard(touch.at);
    logTouch("AlertPT:X= %f  and  AlertPT:Y=%f", AlertPT.x, AlertPT.y);
    recipe_content->touchMoved(AlertPT);
}

void Cooking_Alert::touchEnded(const Touch& touch) {
    if (finger != touch.finger) {
        return;
    }
    finger.reset();
    // The recipe still needs `dragging` here to know what was held, so it is reset only
    // afterwards.
    recipe_content->touchEnded();
    dragging = kLetGo;
}

}  // namespace airport

#pragma once
// The main menu: the first screen of every run. An 11 s loading overlay with its sound cues, then the intro: a plane
// lands behind the terminal window, two passengers walk in with their bags and stop to think, the title pops in
// piece by piece, and Play, the sound switch, the info button and more games appear. Play leads to the level map;
// the back key offers to quit.
//
// The cross-promotion (the poster, the more-games list kept loading out of sight, the new-game icon) plugs in through
// setPromotion and SceneFrame::setMoreGamesList. A part that nobody has plugged in takes the road of a request that
// failed: it leaves the shared state as a failed reply would, and the menu carries on without it.

#include <array>
#include <functional>
#include <memory>

#include "frame/scene_frame.h"

namespace engine {
class Scene;
class Skeleton;
}  // namespace engine

namespace airport {

// The main menu's side of the cross-promotion.
struct SplashPromotion {
    // The promotion poster, live from the web service (AlertIndex 201). It writes isWebPosterLoaded, AlertIndex and
    // RingIndex as it goes, and removes itself.
    std::function<std::unique_ptr<engine::Node>()> poster;
    // The new-game icon's frame, hidden until its picture has arrived in this run; it asks the web service for the
    // picture itself when the device is online.
    std::function<std::unique_ptr<engine::Node>()> newGameIcon;
};

class Splash : public SceneFrame {
public:
    static std::unique_ptr<engine::Scene> scene();
    Splash();

    // Whoever builds the cross-promotion registers its main-menu parts here; an empty part is a failed request.
    static void setPromotion(SplashPromotion promotion);

    // The times of the intro, from the menu's start.
    static constexpr engine::Seconds kIntroStart{11};
    static constexpr engine::Seconds kInputOn{18.8f};
    static constexpr engine::Seconds kIntroDone{19.7f};
    static constexpr engine::Seconds kPlayDelay{1.5f};

    bool introFinished() const { return introDone; }

protected:
    void touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void onSound() override;
    void onBackKey() override;
    void checkSchedule() override;

private:
    // --- Building ---
    void addScenery();
    void addPassengers();
    void addTitles();
    void addMenuItem();
    void SoundChecking();
    // The music and the effects on or off, and the main menu's own pictures of the sound switch.
    void switchSound(bool on);
    void Generatebird();
    void requestNewGameIconWeb();
    void ForMoreAlert();

    // --- The intro ---
    void DelayTask(int step);
    void DelaySound(int step);
    void changeAnimation(engine::Skeleton& character);
    void popTitle(engine::Node& title, float scale, engine::Seconds at, bool withSound);

    // --- The child's taps ---
    void onPlay();
    void Next_Wait(int) override;
    void onSocial();
    void openMoreGames();
    void openNewGame();
    void pulse(engine::Node& button);
    engine::Node& addLayer(std::unique_ptr<engine::Node> layer, int z, int tag);
    // Input comes on again unless the menu is on its way out or a popup of its own is open.
    void inputBackOn();

    float xOff = 0;
    bool introDone = false;
    bool leaving = false;

    engine::Sprite* background = nullptr;
    std::array<engine::Sprite*, 2> clouds{};
    engine::Sprite* plane = nullptr;
    engine::Sprite* window = nullptr;
    std::array<engine::Skeleton*, 2> characters{};
    std::array<engine::Sprite*, 2> bags{};
    std::array<engine::Sprite*, 3> titles{};
    engine::MenuItem* playButton = nullptr;
    engine::Sprite* playShine = nullptr;
    engine::MenuItem* infoButton = nullptr;
    engine::Sprite* moreGamesSprite = nullptr;
    engine::Node* loadingLayer = nullptr;
    engine::Skeleton* loadingSkeleton = nullptr;
    engine::Point newGameIconPos;
    engine::Node* newGameFrame = nullptr;
};

}  // namespace airport

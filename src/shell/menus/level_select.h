#pragma once
// The level map: a sky with a plane crossing it every 6 s, and a strip of level buttons that scrolls sideways, each
// button dressed with small looping decorations. Three levels are always open; the others carry a lock that a
// rewarded video opens until the app restarts. A level button sparkles and starts its level after 1 s. The first two
// visits ever show the strip in a guided tour, to its right end and back, before the child may touch it.
//
// It is the scene frame's map variant: its menu bar stands at y 710, its home button and back key lead to the main
// menu, and its input gate also switches the strip and its buttons.

#include <array>
#include <memory>

#include "frame/scene_frame.h"

namespace engine {
class Button;
class ParticleSystem;
class Scene;
class ScrollView;
}  // namespace engine

namespace airport {

class LevelSelect : public SceneFrame {
public:
    static std::unique_ptr<engine::Scene> scene();
    LevelSelect();

    void TouchStatus(bool on) override;

    static constexpr int kLevels = 10;
    static constexpr engine::Seconds kTourOut{6};
    static constexpr engine::Seconds kTourBack{4};
    static constexpr engine::Seconds kTourInputOn{3.5f};
    static constexpr engine::Seconds kFlight{6};
    static constexpr engine::Seconds kStartDelay{1};

    // For drivers and tests: what the child sees.
    engine::ScrollView& strip() const { return *scrollView; }
    engine::Button& levelButton(int level) const { return *levelButtons[static_cast<std::size_t>(level - 1)]; }
    bool locked(int level) const;
    engine::Sprite& plane() const { return *flyingPlane; }

protected:
    void touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void onHome() override;
    void onBackKey() override;
    void checkSchedule() override;

private:
    void addStrip();
    void addDecorations();
    void startTour();

    void changeTexture();
    void onLevel5Animation();
    void CallIntertial();

    void onLevel(engine::Button& pressed);
    void startLevel(engine::Button& pressed);
    void Next_Wait(int) override;

    engine::Sprite* background = nullptr;
    engine::Sprite* flyingPlane = nullptr;
    engine::Sprite* cloud = nullptr;
    engine::ScrollView* scrollView = nullptr;
    std::array<engine::Button*, kLevels> levelButtons{};
    // Badges of levels 1, 2, 6, 7, 8, 9 and 10; badge i goes with the unlock key 20 + i.
    std::array<engine::Sprite*, 7> lockBadges{};
    engine::Sprite* level9Bubble = nullptr;
    engine::ParticleSystem* lastBurst = nullptr;
    bool level5Lit = false;
    // A level is on its way: nothing but the scene change may happen now.
    bool starting = false;
};

}  // namespace airport

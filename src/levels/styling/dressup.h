#pragma once
// Dress-up, the second room of the styling road: the girl from make-up stands at full height in the middle, blinking
// now and then. Six icons on the left open the categories (hair, tops, lower garments, scarves, hats, shoes) in the
// style panel on the right, where a tap on a thumbnail dresses her in it; tops, scarves and shoes wait behind a
// rewarded video. The camera takes her photo and opens the photo screen.

#include <array>
#include <memory>
#include <optional>

#include "engine/scene.h"
#include "frame/scene_frame.h"
#include "levels/styling/style_panel.h"

namespace airport {

class Dressup : public SceneFrame, public StyledRoom {
public:
    static constexpr int kCategories = 6;
    enum class Category { Hair = 1, Top = 2, Below = 3, Scarf = 4, Hat = 5, Shoes = 6 };
    // The hair style under which the hat sits lower.
    static constexpr int kLowHatHair = 6;
    // The steps of the camera shot that come after the button's pulse.
    enum class Delayed { Snapshot = 2 };
    enum class Burst { Sparkle = 1 };

    static std::unique_ptr<engine::Scene> scene();
    Dressup();

    // Besides the frame's gate, the panel's list; once the camera has been tapped input stays off for good.
    void TouchStatus(bool on) override;

protected:
    void touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    // The fourth button of the bar is the camera.
    void onMoreGame() override;
    void Next_Wait(int step) override;
    void checkSchedule() override;

    // --- The style panel's calls ---
    void offerUnlock(int unlockKey) override;
    void unlocked() override;
    void styled(engine::Sprite& part, int category, int choice) override;

private:
    void addModel();
    void addSprites();

    // --- What the child does ---
    // The icon under a finger, or none.
    engine::Sprite* iconAt(engine::Point world) const;
    void openCategory(engine::Sprite& icon);
    void takePhoto();

    // --- The storyboard ---
    void blink();
    void placeHat();
    void DelayParticle(Burst burst, engine::Node& node, engine::Point pos);
    void GenerateImage();
    void WaitToSaveFile();

    engine::Point touchPoint;
    bool photoTaken = false;

    engine::Sprite* background = nullptr;
    engine::Sprite* leftPanel = nullptr;
    std::array<engine::Sprite*, kCategories> categoryIcons{};
    std::array<engine::Sprite*, 3> lockBadges{};
    engine::Sprite* model = nullptr;
    engine::Sprite* closedEyes = nullptr;
    engine::Sprite* shoesLayer = nullptr;
    engine::Sprite* belowLayer = nullptr;
    engine::Sprite* topLayer = nullptr;
    engine::Sprite* scarfLayer = nullptr;
    engine::Sprite* hairLayer = nullptr;
    engine::Sprite* hatLayer = nullptr;
    std::optional<StylePanel> panel;
};

}  // namespace airport

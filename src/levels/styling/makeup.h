#pragma once
// Make-up, the map's level 10: a girl's face in the middle of the room, a shelf of seven make-up categories along the
// bottom, and the style panel on the right listing the chosen category's looks. There is nothing to finish: the child
// styles as long as she likes and goes on to dress-up with the next button, taking the chosen hair along.

#include <array>
#include <memory>
#include <optional>

#include "engine/scene.h"
#include "frame/scene_frame.h"
#include "levels/styling/style_panel.h"

namespace engine {
class Button;
class ScrollView;
}  // namespace engine

namespace airport {

class Makeup : public SceneFrame, private StyledRoom {
public:
    // The shelf's categories, numbered as their buttons and thumbnail tags are.
    enum class Category { Hair = 1, Lenses = 2, Lips = 3, EyeShadow = 4, Lashes = 5, Blusher = 6, Eyebrows = 7 };
    static constexpr int kCategories = 7;
    // The level's one step onwards.
    enum class Onwards { Dressup = 1 };

    static std::unique_ptr<engine::Scene> scene();
    Makeup();
    ~Makeup() override;

    // The shelf and the panel's list follow the frame's gate: neither scrolls nor takes taps while input is off.
    void TouchStatus(bool on) override;

protected:
    void touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void onMoreGame() override;
    void Next_Wait(int step) override;
    void checkSchedule() override;

private:
    void addFace();
    void addSprites();

    // --- What the child does ---
    void onButton(int category);
    void goToDressup();

    // --- The style panel's room ---
    void offerUnlock(int unlockKey) override;
    void unlocked() override;
    void styled(engine::Sprite& part, int category, int choice) override;
    void DelayParticle(engine::Node& node, engine::Point pos);

    // From the next button's tap until the road onwards opens or turns out shut.
    bool leaving = false;
    engine::Point touchPoint;

    engine::Sprite* background = nullptr;
    engine::Sprite* model = nullptr;
    engine::Sprite* shelf = nullptr;
    engine::ScrollView* shelfScroll = nullptr;
    // The part layer of each category, in category order.
    std::array<engine::Sprite*, kCategories> parts{};
    std::array<engine::Button*, kCategories> categoryButtons{};
    std::optional<StylePanel> panel;
};

}  // namespace airport

#pragma once
// An image button: a picture that answers a tap. While a finger holds it, it shows its pressed picture (when it has
// one) and grows by its press zoom; a release on it calls its tap call-back:
//
//     auto& level = strip.content().add<Button>("BT_Level_3.png", {.at = at(450, 300), .scale = s, .tag = 3});
//     level.setPressZoom(0.01f);
//     level.onTap([this](Button& pressed) { onLevel(pressed.tag()); });
//
// Inside a scroll view, a finger that wanders farther than a few points is no longer a tap: the button lets go and
// the scroll view drags on with the finger.

#include <functional>
#include <optional>
#include <string>

#include "engine/input.h"
#include "engine/node.h"
#include "picture.h"

namespace engine {

struct ButtonPictures {
    std::string normal;
    std::string pressed;   // the normal picture when empty
    std::string disabled;  // the normal picture when empty
};

class Button : public Node {
public:
    // Anchored at its centre unless the place says otherwise; its size is its normal picture's.
    explicit Button(const std::string& normal, const Place& place = {});
    explicit Button(const ButtonPictures& pictures, const Place& place = {});

    void setPictures(const ButtonPictures& pictures);
    void setNormalPicture(const std::string& picture);

    // A disabled button shows its disabled picture and takes no taps.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    // A button whose touch is off looks as it did and lets touches through to whatever lies below.
    void setTouchEnabled(bool on);
    // While pressed the button's scale grows by this share of itself.
    void setPressZoom(float zoom) { pressZoom_ = zoom; }
    bool pressed() const { return pressed_; }

    void onTap(std::function<void(Button&)> tapped) { tapped_ = std::move(tapped); }
    void onTap(std::function<void()> tapped);

    // The picture now shown.
    std::string describe() const override { return look().name; }

protected:
    void draw(DrawContext& context) const override;
    void onExit() override;

private:
    const Picture& look() const;
    bool takesTaps() const { return enabled_ && touchEnabled_ && running() && shown() && !removed(); }
    bool began(const Touch& touch);
    void moved(const Touch& touch);
    void ended(const Touch& touch);
    // Shows the press or takes it back, keeping the finger.
    void showPress(bool on);
    // Forgets the finger and looks as before it came.
    void letGo();

    Picture normal_, pressedLook_, disabled_;
    std::function<void(Button&)> tapped_;
    bool enabled_ = true;
    bool touchEnabled_ = true;
    float pressZoom_ = 0.1f;
    std::optional<int> finger_;
    bool pressed_ = false;
    Scale restingScale_;
};

}  // namespace engine

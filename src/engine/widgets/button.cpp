/*
 * Turns touches into taps and shows the press by picture and scale. began() claims a touch and
 * remembers the first finger, moved() shows or hides the press as that finger leaves and returns,
 * and ended() makes the tap. Disabling, switching touch off and leaving the scene go through
 * letGo(), so a press cannot outlast them.
 */
#include "button.h"

#include <memory>

#include "engine/game.h"
#include "scroll_view.h"

namespace engine {

namespace {

// How far a finger inside a scroll view may wander, in screen points, and still be a tap.
constexpr float kTapSlop = 10;

Place centred(const Place& place) {
    Place centred = place;
    centred.anchor = place.anchor.value_or(Point{0.5f, 0.5f});
    return centred;
}

}  // namespace

Button::Button(const std::string& normal, const Place& place) : Button(ButtonPictures{.normal = normal}, place) {}

Button::Button(const ButtonPictures& pictures, const Place& place) : Node(centred(place)) {
    setPictures(pictures);
    auto listener = std::make_unique<ClaimingTouchListener>();
    listener->began = [this](const Touch& touch) { return began(touch); };
    listener->moved = [this](const Touch& touch) { moved(touch); };
    listener->ended = [this](const Touch& touch) { ended(touch); };
    listen(std::move(listener));
}

void Button::setPictures(const ButtonPictures& pictures) {
    normal_ = Picture::load(pictures.normal);
    pressedLook_ = Picture::load(pictures.pressed);
    disabled_ = Picture::load(pictures.disabled);
    setSize(normal_.size());
}

void Button::setNormalPicture(const std::string& picture) {
    normal_ = Picture::load(picture);
    setSize(normal_.size());
}

void Button::onTap(std::function<void()> tapped) {
    // The wrapper is itself never empty, so the check inside keeps an empty call-back from being
    // called, which would throw.
    tapped_ = [tapped = std::move(tapped)](Button&) {
        if (tapped) {
            tapped();
        }
    };
}

void Button::setEnabled(bool on) {
    enabled_ = on;
    if (!on) {
        letGo();
    }
}

void Button::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    if (!on) {
        letGo();
    }
}

const Picture& Button::look() const {
    if (!enabled_ && !disabled_.empty()) {
        return disabled_;
    }
    if (pressed_ && !pressedLook_.empty()) {
        return pressedLook_;
    }
    return normal_;
}

void Button::draw(DrawContext& context) const { drawOver(context, *this, look()); }

void Button::showPress(bool on) {
    // Without this a second press would save the enlarged scale as the resting one. A scale of 0.5
    // with a zoom of 0.1 shows 0.55 and returns to exactly 0.5.
    if (on == pressed_) {
        return;
    }
    pressed_ = on;
    if (on) {
        restingScale_ = {scaleX(), scaleY()};
        setScale({restingScale_.x * (1 + pressZoom_), restingScale_.y * (1 + pressZoom_)});
    } else {
        setScale(restingScale_);
    }
}

void Button::letGo() {
    showPress(false);
    finger_.reset();
}

bool Button::began(const Touch& touch) {
    if (!takesTaps() || !touches(*this, touch.at)) {
        return false;
    }
    // A second finger on a held button is kept from what lies below, and does nothing.
    if (!finger_) {
        finger_ = touch.finger;
        showPress(true);
    }
    return true;
}

void Button::moved(const Touch& touch) {
    ScrollView* view = enclosingScrollView(*this);
    // A move of 6 across and 8 up is 10 long and still a tap; anything longer goes to the scroll
    // view. Letting go first means that no tap can follow.
    if (view && (touch.at - touch.start).length() > kTapSlop) {
        if (finger_ == touch.finger) {
            letGo();
        }
        view->takeFinger(touch);
        return;
    }
    if (finger_ == touch.finger) {
        showPress(takesTaps() && touches(*this, touch.at));
    }
}

void Button::ended(const Touch& touch) {
    if (finger_ != touch.finger) {
        return;
    }
    // Decided before letGo() shrinks the button back, and letGo() comes before the call-back,
    // which thus finds the button at rest.
    bool tapped = takesTaps() && touches(*this, touch.at);
    letGo();
    if (tapped && tapped_) {
        // A copy, so that the call-back may give the button a new one.
        auto call = tapped_;
        call(*this);
    }
}

void Button::onExit() { letGo(); }

}  // namespace engine

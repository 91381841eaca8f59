#include "scroll_view.h"

#include <cmath>
#include <memory>

#include "engine/action.h"
#include "engine/game.h"

namespace engine {

namespace {

// How quickly a glide slows down, a second; and the speed below which it stops.
constexpr float kFriction = 3;
constexpr float kRestSpeed = 10;
// A flick faster than this is taken at this speed, so the strip cannot fly off in a blink.
constexpr float kFastestFlick = 6000;
// A finger that has stood still this long before lifting leaves the content where it is.
constexpr Seconds kFlickWindow{0.1f};
// Past an end the glide is braked hard, and the way back to the end shrinks by e in each spring time, until the
// content is close enough to snap to it.
constexpr float kOutsideBrake = 20;
constexpr float kSpringTime = 0.1f;
constexpr float kSnap = 0.5f;

Seconds now() { return Game::current() ? Game::current()->clock() : Seconds{0}; }

}  // namespace

ScrollView::ScrollView(ScrollDirection direction, Size view, Size contentSize, const Place& place)
    : Node(place), direction_(direction) {
    if (!place.anchor) {
        setAnchor({0, 0});
    }
    setSize(view);
    content_ = &add<Node>();
    content_->setSize(contentSize);
    setOffset({horizontal().high, vertical().low});

    auto listener = std::make_unique<ClaimingTouchListener>();
    listener->began = [this](const Touch& touch) { return began(touch); };
    listener->moved = [this](const Touch& touch) { moved(touch); };
    listener->ended = [this](const Touch& touch) { ended(touch); };
    listener_ = &listen(std::move(listener));
}

ScrollView::Range ScrollView::horizontal() const {
    // Content narrower than the view stands at its left.
    return {std::min(0.f, size().width - content_->size().width), 0};
}

ScrollView::Range ScrollView::vertical() const {
    // The content's top stands at the view's top, even when it is shorter than the view.
    float top = size().height - content_->size().height;
    return {top, std::max(top, 0.f)};
}

void ScrollView::setContentSize(Size contentSize) {
    content_->setSize(contentSize);
    setOffset({horizontal().high, vertical().low});
}

void ScrollView::setEnabled(bool on) {
    enabled_ = on;
    if (!on) {
        dropFinger();
    }
}

void ScrollView::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    if (!on) {
        dropFinger();
    }
}

void ScrollView::dropFinger() {
    // The finger stays taken, so nothing below hears it, but it moves the content no more.
    if (finger_) {
        finger_.reset();
        velocity_ = {};
        letGo();
    }
}

bool ScrollView::takesTouches() const { return enabled_ && touchEnabled_ && running() && shown() && !removed(); }

void ScrollView::setOffset(Point to) {
    stop();
    content_->setPosition({horizontal().clamp(to.x), vertical().clamp(to.y)});
}

float ScrollView::percentHorizontal() const {
    Range range = horizontal();
    return range.high > range.low ? (range.high - offset().x) / (range.high - range.low) * 100 : 0;
}

float ScrollView::percentVertical() const {
    Range range = vertical();
    return range.high > range.low ? (offset().y - range.low) / (range.high - range.low) * 100 : 0;
}

void ScrollView::scrollToPercentHorizontal(float percent, Seconds time, bool eased) {
    Range range = horizontal();
    float share = std::isfinite(percent) ? std::clamp(percent, 0.f, 100.f) / 100 : 0;
    travelTo({range.high - (range.high - range.low) * share, offset().y}, time, eased);
}

void ScrollView::travelTo(Point to, Seconds time, bool eased) {
    finger_.reset();  // the call takes over from a finger that drags
    stop();
    to = {horizontal().clamp(to.x), vertical().clamp(to.y)};
    if (time <= Seconds{0}) {
        content_->setPosition(to);
        return;
    }
    travel_ = Travel{offset(), to, time, Seconds{0}, eased};
    keepMoving();
}

void ScrollView::stop() {
    travel_.reset();
    velocity_ = {};
    cancel(kMotion);
}

void ScrollView::keepMoving() {
    everyFrame(kMotion, [this] {
        Point at = offset();
        bool resting = true;
        if (travel_) {
            travel_->elapsed += kFrame;
            // Within half a frame of its time the scroll has arrived: the clock's steps need not add up exactly.
            bool arrived = travel_->elapsed + kFrame / 2 >= travel_->time;
            float share = arrived ? 1 : travel_->elapsed / travel_->time;
            float along = travel_->eased ? ease::out(share) : share;
            at = travel_->from + (travel_->to - travel_->from) * along;
            resting = arrived;
            if (arrived) {
                travel_.reset();
            }
        } else {
            bool restX = glideAlong(at.x, velocity_.x, horizontal());
            bool restY = glideAlong(at.y, velocity_.y, vertical());
            resting = restX && restY;
        }
        content_->setPosition(at);
        if (resting) {
            cancel(kMotion);
        }
    });
}

bool ScrollView::glideAlong(float& at, float& velocity, Range range) const {
    constexpr float dt = kFrame.count();
    if (range.holds(at)) {
        at += velocity * dt;
        velocity *= std::exp(-kFriction * dt);
        if (!range.holds(at) && !bounce_) {
            at = range.clamp(at);
            velocity = 0;
        }
        if (std::abs(velocity) < kRestSpeed) {
            velocity = 0;
        }
        return velocity == 0 && range.holds(at);
    }
    float end = range.clamp(at);
    if (!bounce_) {
        at = end;
        velocity = 0;
        return true;
    }
    velocity *= std::exp(-kOutsideBrake * dt);
    at = end + (at + velocity * dt - end) * std::exp(-dt / kSpringTime);
    if (std::abs(at - end) < kSnap) {
        at = end;
        velocity = 0;
        return true;
    }
    return false;
}

bool ScrollView::began(const Touch& touch) {
    if (!takesTouches() || !touches(*this, touch.at)) {
        return false;
    }
    startDrag(touch.finger);
    return true;
}

void ScrollView::startDrag(int finger) {
    // The newest finger leads the drag; the others rest on the content without moving it.
    stop();
    finger_ = finger;
    lastMove_ = now();
}

void ScrollView::takeFinger(const Touch& touch) {
    if (!takesTouches()) {
        return;
    }
    if (Game* game = Game::current()) {
        game->input().passClaim(touch.finger, *listener_);
    }
    startDrag(touch.finger);
}

float ScrollView::dragAlong(float at, float by, Range range, float viewLength) const {
    float to = at + by;
    if (range.holds(to)) {
        return to;
    }
    if (!bounce_) {
        return range.clamp(to);
    }
    bool outward = (to > range.high && by > 0) || (to < range.low && by < 0);
    if (outward) {
        to = at + by / 2;
    }
    float reach = viewLength / 3;
    return std::clamp(to, range.low - reach, range.high + reach);
}

void ScrollView::moved(const Touch& touch) {
    if (finger_ != touch.finger) {
        return;
    }
    Point from = toLocal(touch.previous), to = toLocal(touch.at);
    Point by = to - from;
    Point at = offset();
    if (scrollsHorizontally()) {
        at.x = dragAlong(at.x, by.x, horizontal(), size().width);
    } else {
        by.x = 0;
    }
    if (scrollsVertically()) {
        at.y = dragAlong(at.y, by.y, vertical(), size().height);
    } else {
        by.y = 0;
    }
    content_->setPosition(at);

    Seconds time = now();
    Seconds since = std::max(time - lastMove_, kFrame);
    Point speed = by * (1 / since.count());
    // Moves that follow closely on one another average out; after a pause the newest speaks alone.
    velocity_ = since <= kFlickWindow ? (velocity_ + speed) * 0.5f : speed;
    lastMove_ = time;
}

void ScrollView::ended(const Touch& touch) {
    if (finger_ != touch.finger) {
        return;
    }
    finger_.reset();
    if (now() - lastMove_ > kFlickWindow) {
        velocity_ = {};
    }
    letGo();
}

void ScrollView::letGo() {
    velocity_ = {std::clamp(velocity_.x, -kFastestFlick, kFastestFlick),
                 std::clamp(velocity_.y, -kFastestFlick, kFastestFlick)};
    Point at = offset();
    if (velocity_ != Point{} || !horizontal().holds(at.x) || !vertical().holds(at.y)) {
        keepMoving();
    }
}

std::optional<Rect> ScrollView::clipForChildren(const Transform& world) const { return world.boxAround(bounds()); }

void ScrollView::onExit() {
    finger_.reset();
    travel_.reset();
    velocity_ = {};
}

ScrollView* enclosingScrollView(const Node& node) {
    for (Node* above = node.parent(); above; above = above->parent()) {
        if (auto* view = dynamic_cast<ScrollView*>(above)) {
            return view;
        }
    }
    return nullptr;
}

bool touches(const Node& node, Point at) {
    if (!node.bounds().contains(node.toLocal(at))) {
        return false;
    }
    for (Node* above = node.parent(); above; above = above->parent()) {
        if (auto* view = dynamic_cast<ScrollView*>(above);
            view && (!view->takesTouches() || !view->bounds().contains(view->toLocal(at)))) {
            return false;
        }
    }
    return true;
}

}  // namespace engine

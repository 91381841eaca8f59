#pragma once
// A window onto content larger than itself. The child drags the content; after a flick it glides on and slows down;
// pulled past an end it gives way and springs back; and it can scroll itself to a place over a time. What lies
// outside the view is neither drawn nor tapped. The view is placed by its lower left and its size is the view's:
//
//     auto& strip = add<ScrollView>(ScrollDirection::Horizontal, Size{1024, 600}, Size{7820, 601});
//     strip.content().add<Button>("BT_Level_3.png", {.at = {450, 300}});
//     strip.scrollToRight(6s, false);

#include <algorithm>
#include <optional>

#include "engine/input.h"
#include "engine/node.h"

namespace engine {

enum class ScrollDirection { Horizontal, Vertical };

class ScrollView : public Node {
public:
    ScrollView(ScrollDirection direction, Size view, Size content, const Place& place = {});

    ScrollDirection direction() const { return direction_; }
    // The node that holds what scrolls; its children are placed from its lower left.
    Node& content() { return *content_; }
    const Node& content() const { return *content_; }
    // A new size for the content brings it back to its top left.
    void setContentSize(Size size);

    // The view takes touches, and lets anything inside it be tapped, only while both are on. Scrolling by call goes
    // on regardless, so a guided tour can run while the child's input is off.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    void setTouchEnabled(bool on);
    // Whether the content may be pulled past an end, to spring back when let go. On unless switched off.
    void setBounce(bool on) { bounce_ = on; }

    // Where the content's lower left stands in the view.
    Point offset() const { return content_->position(); }
    // Moves the content at once, kept within its ends, and stops any motion.
    void setOffset(Point offset);
    // 0 at the left end, 100 at the right end.
    float percentHorizontal() const;
    // 0 at the top, 100 at the bottom.
    float percentVertical() const;

    // Scrolls over `time`; without easing the content moves at an even speed and arrives on time.
    void scrollToPercentHorizontal(float percent, Seconds time, bool eased = true);
    void scrollToLeft(Seconds time, bool eased = true) { scrollToPercentHorizontal(0, time, eased); }
    void scrollToRight(Seconds time, bool eased = true) { scrollToPercentHorizontal(100, time, eased); }

    // A finger drags the content.
    bool dragging() const { return finger_.has_value(); }
    // The content glides, springs back or scrolls by itself.
    bool moving() const { return pending(kMotion); }
    // Ends a glide or a scroll under way, where the content stands.
    void stop();

    // On, running and shown: touches may begin here.
    bool takesTouches() const;
    // Takes over a finger that a widget inside the view had taken; the drag goes on from where the finger is now.
    void takeFinger(const Touch& touch);

protected:
    std::optional<Rect> clipForChildren(const Transform& world) const override;
    void onExit() override;

private:
    static constexpr const char* kMotion = "scroll view motion";

    // How far the content may go along one axis, as places of its lower left in the view.
    struct Range {
        float low = 0, high = 0;
        float clamp(float at) const { return std::clamp(at, low, high); }
        bool holds(float at) const { return at >= low && at <= high; }
    };
    struct Travel {
        Point from, to;
        Seconds time;
        Seconds elapsed{0};
        bool eased;
    };

    Range horizontal() const;
    Range vertical() const;
    bool scrollsHorizontally() const { return direction_ != ScrollDirection::Vertical; }
    bool scrollsVertically() const { return direction_ != ScrollDirection::Horizontal; }

    bool began(const Touch& touch);
    void moved(const Touch& touch);
    void ended(const Touch& touch);
    void startDrag(int finger);
    void dropFinger();
    // Glides on, or springs back inside the ends, after the finger has gone.
    void letGo();
    // Follows the finger along one axis; past an end the content gives way by half, and no farther than a third of
    // the view.
    float dragAlong(float at, float by, Range range, float viewLength) const;
    void travelTo(Point to, Seconds time, bool eased);
    void keepMoving();
    // One frame of a glide along one axis; returns whether the axis has come to rest.
    bool glideAlong(float& at, float& velocity, Range range) const;

    ScrollDirection direction_;
    Node* content_;
    ClaimingTouchListener* listener_;
    bool enabled_ = true;
    bool touchEnabled_ = true;
    bool bounce_ = true;

    std::optional<int> finger_;
    Point velocity_;  // view points a second
    Seconds lastMove_{0};
    std::optional<Travel> travel_;
};

// Whether a finger at `at` (screen points) falls on the node's own picture where the child can see it: inside the
// view of every scroll view around the node, each of which takes touches.
bool touches(const Node& node, Point at);
// The nearest scroll view around the node, or nothing.
ScrollView* enclosingScrollView(const Node& node);

}  // namespace engine

#pragma once
// Touches and keys. The platform reports fingers and key releases to `Input`, which hands them to the listeners of
// the running scene, topmost node first, once per frame:
//
//     auto& touches = listen(std::make_unique<TouchListener>());
//     touches.began = [this](const Touch& touch) { pickUpMop(touch.at); };
//
// A claiming listener (menus, buttons, scroll views) keeps the touches it takes to itself; the others share them.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "geometry.h"

namespace engine {

class Node;

struct Touch {
    int finger = 0;
    Point at;        // screen points, origin at the lower left
    Point start;     // where the finger came down
    Point previous;  // where it was at the last event
};

// A finger number that no finger has: what a scene keeps while no finger carries anything.
inline constexpr int kNoFinger = -1;

class Listener {
public:
    virtual ~Listener() = default;
    // A listener that is off hears nothing, not even the end of a touch that it heard begin.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    Node* owner() const { return owner_; }
    // Tells this listener from one that later takes its place in memory.
    std::uint64_t serial() const { return serial_; }

protected:
    Listener();

private:
    friend class Node;
    bool enabled_ = true;
    Node* owner_ = nullptr;
    std::uint64_t serial_;
};

// Hears every finger that no claiming listener above it took.
class TouchListener : public Listener {
public:
    std::function<void(const Touch&)> began, moved, ended;
};

// Hears one finger at a time: `began` answers whether it takes the touch, and only taken touches go on to it.
class ClaimingTouchListener : public Listener {
public:
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved, ended;
    // A taken touch goes to no listener below.
    bool swallows = true;
};

class KeyListener : public Listener {
public:
    std::function<void()> released;
};

class Input {
public:
    // --- From the platform; points are clamped into the visible area ---
    void press(int finger, Point at);
    // Moves are gathered: a frame delivers at most one for each finger, at its latest place.
    void drag(int finger, Point at);
    void lift(int finger, Point at);
    // A touch that the system cancelled ends where it was.
    void cancel(int finger);
    void releaseKey();

    // --- For the engine ---
    void setArea(Size visible) { area_ = visible; }
    // Delivers what has gathered since the last frame to the listeners of `root`'s tree. With `blocked` (a scene
    // change is under way) it is dropped instead.
    void deliver(Node* root, bool blocked);
    // Hands a taken touch to another listener, as a scroll view takes a drag from a button inside it.
    void passClaim(int finger, ClaimingTouchListener& to);
    bool fingerDown(int finger) const { return fingers_.contains(finger); }

private:
    enum class Kind { Down, Move, Up, Key };
    struct Event {
        Kind kind;
        int finger;
        Point at;
    };
    template <class T>
    struct Heard {
        T* listener;
        std::uint64_t serial;
    };
    struct Finger {
        Touch touch;
        std::optional<Heard<ClaimingTouchListener>> claimedBy;
        std::vector<Heard<TouchListener>> sharedWith;
    };

    Point clamp(Point at) const;
    void deliverDown(const std::vector<Listener*>& listeners, const Event& event);
    void deliverMove(const Event& event);
    void deliverUp(const Event& event);
    // The listener is still in the running scene, on, and the one that heard the touch begin.
    template <class T>
    T* reach(const Heard<T>& heard) const;

    Size area_{1024, 768};
    std::vector<Event> queue_;
    std::map<int, Finger> fingers_;
    std::vector<Listener*> live_;  // the listeners of the running scene during a delivery
};

}  // namespace engine

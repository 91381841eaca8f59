#pragma once
// Actions: plain values that say what happens to a node over time. Build them with the functions below, combine them
// with sequence, together, repeat and forever, and start them with Node::run:
//
//     hand.run(forever(sequence(moveTo(0.2s, a), moveTo(0.2s, b), [this] { bob(); })));
//
// Time that a step leaves over in a frame goes on to the next step, so a long sequence keeps to its clock.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry.h"
#include "time.h"

namespace engine {

class Node;

// Maps the share of a tween's time that has passed, 0 to 1, onto the share of the way that it has gone.
using Easing = float (*)(float);

namespace ease {
float linear(float t);
float in(float t);   // slow start, cubic
float out(float t);  // slow end, cubic
float bounceOut(float t);
}  // namespace ease

class Action;

// A lambda or other call without arguments, which a sequence takes as a step of its own.
template <class F>
concept CallBack = std::invocable<F> && !std::same_as<std::decay_t<F>, Action> &&
                   !std::same_as<std::decay_t<F>, std::function<void()>>;

// The state of one action while it runs on one node.
class ActionRun {
public:
    virtual ~ActionRun() = default;
    // Advances by dt. Returns the time left over once the action has finished, or nothing while it runs on.
    // `stopped` turns true when a step stops the node's actions or takes the node out of its scene.
    virtual std::optional<Seconds> step(Node& node, Seconds dt, const bool& stopped) = 0;
};

class Action {
public:
    class Kind {
    public:
        virtual ~Kind() = default;
        virtual Seconds duration() const = 0;
        virtual std::unique_ptr<ActionRun> start(Node& node) const = 0;
        // The same action with an easing of its time; nothing where easing means nothing.
        virtual std::shared_ptr<const Kind> eased(Easing) const { return nullptr; }
    };

    explicit Action(std::shared_ptr<const Kind> kind) : kind_(std::move(kind)) {}
    Action(std::function<void()> step);  // NOLINT(google-explicit-constructor): a lambda is a call-back step
    // A lambda is a call-back step; the concept keeps this from standing in for the copy and move constructors.
    template <CallBack F>
    Action(F&& step)  // NOLINT(google-explicit-constructor,bugprone-forwarding-reference-overload)
        : Action(std::function<void()>(std::forward<F>(step))) {}

    Seconds duration() const { return kind_->duration(); }
    const std::shared_ptr<const Kind>& kind() const { return kind_; }
    std::unique_ptr<ActionRun> start(Node& node) const { return kind_->start(node); }

private:
    std::shared_ptr<const Kind> kind_;
};

// --- Tweens: from where the node is when the tween starts ---
Action moveTo(Seconds time, Point to);
Action moveBy(Seconds time, Point by);
Action scaleTo(Seconds time, float to);
Action scaleTo(Seconds time, float x, float y);
Action rotateTo(Seconds time, float degrees);  // the shorter way round
Action rotateBy(Seconds time, float degrees);
Action rotationSkewTo(Seconds time, float x, float y);
Action fadeTo(Seconds time, std::uint8_t opacity);
Action fadeIn(Seconds time);
Action fadeOut(Seconds time);
// Hops along the way to `to`, `jumps` times, each `height` high.
Action jumpTo(Seconds time, Point to, float height, int jumps);
Action jumpBy(Seconds time, Point by, float height, int jumps);
Action wait(Seconds time);

// --- Instants ---
Action show();
Action hide();
Action flipX(bool flipped);
Action flipY(bool flipped);
Action place(Point at);
Action removeSelf();
Action call(std::function<void()> step);

// --- Combinations ---
Action sequence(std::vector<Action> steps);
template <class... Steps>
Action sequence(Steps&&... steps) {
    return sequence(std::vector<Action>{Action(std::forward<Steps>(steps))...});
}
// All at once; finished when the longest is.
Action together(std::vector<Action> parts);
template <class... Parts>
Action together(Parts&&... parts) {
    return together(std::vector<Action>{Action(std::forward<Parts>(parts))...});
}
Action repeat(const Action& action, int times);
Action forever(const Action& action);
// `then` after a delay.
inline Action after(Seconds delay, const Action& then) { return sequence(wait(delay), then); }
// A tween whose time follows an easing. Other actions are returned unchanged.
Action eased(const Action& action, Easing easing);
inline Action bounceOut(const Action& action) { return eased(action, ease::bounceOut); }

}  // namespace engine

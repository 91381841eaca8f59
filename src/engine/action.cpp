/*
 * Builds the actions that change a node over time and runs them frame by frame. An Action holds an
 * immutable description, and starting it makes a separate run object that keeps the progress on
 * one node, so one description can serve many runs. Each step call is given the frame's time and
 * answers with what it did not use, or with nothing while it is unfinished; the combining kinds
 * pass that remainder on. Tweens read the node when they start, not when they are built. Some runs
 * refer to data inside their description, which must therefore outlive them.
 */
#include "action.h"

#include <algorithm>
#include <cmath>

#include "node.h"

namespace engine {

namespace ease {

float linear(float t) { return t; }
float in(float t) { return t * t * t; }
// The mirror image of `in`: 1 - in(1 - t), so half of the time covers 0.875 of the way.
float out(float t) {
    float u = 1 - t;
    return 1 - u * u * u;
}

// Four arcs of one parabola, each shifted and raised to meet the next at 1. As n equals d squared,
// the first reaches 7.5625 * (1 / 2.75)^2 = 1 at its end; the second spans 0.5 / d either side of
// its low point, dipping to 0.75 and returning to 1.
float bounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace ease

namespace {

constexpr Seconds kSlack{1e-4f};

// A change spread over a time: `apply` is told how far along it is, from 0 to 1, after easing.
class Tween : public Action::Kind {
public:
    // A negative time counts as zero, which finishes on the first step.
    explicit Tween(Seconds time) : time_(std::max(time, Seconds{0})) {}
    Seconds duration() const override { return time_; }
    // Works on a copy, since this tween may be shared by other actions that must keep their own
    // easing.
    std::shared_ptr<const Kind> eased(Easing easing) const override {
        auto copy = clone();
        copy->easing_ = easing;
        return copy;
    }
    std::unique_ptr<ActionRun> start(Node& node) const override;

    // Reads the node's state when the tween starts, and returns what moves it.
    virtual std::function<void(Node&, float)> begin(Node& node) const = 0;
    virtual std::shared_ptr<Tween> clone() const = 0;

private:
    Seconds time_;
    Easing easing_ = ease::linear;
    friend class TweenRun;
};

class TweenRun : public ActionRun {
public:
    // Calling begin here fixes the starting state: later steps compute from it and not from the
    // node's present state.
    TweenRun(const Tween& tween, Node& node) : time_(tween.time_), easing_(tween.easing_), apply_(tween.begin(node)) {}
    std::optional<Seconds> step(Node& node, Seconds dt, const bool&) override {
        elapsed_ += dt;
        // Frames of a sixtieth of a second do not add up to whole seconds exactly in floats.
        bool done = elapsed_ + kSlack >= time_;
        // The last step uses exactly 1, so a tween lands on its goal even when the frame
        // overshoots it, and a zero time is never divided by.
        float share = done || time_ <= Seconds{0} ? 1.f : elapsed_ / time_;
        apply_(node, easing_(share));
        if (!done) {
            return std::nullopt;
        }
        // The slack can finish a tween slightly early, with elapsed_ still below time_; the clamp
        // keeps the time handed on from turning negative.
        return std::max(Seconds{0}, elapsed_ - time_);
    }

private:
    Seconds time_;
    Seconds elapsed_{0};
    Easing easing_;
    std::function<void(Node&, float)> apply_;
};

std::unique_ptr<ActionRun> Tween::start(Node& node) const { return std::make_unique<TweenRun>(*this, node); }

// A tween written as a lambda that, given the node at the start, returns the function of time.
template <class Begin>
class TweenOf final : public Tween {
public:
    TweenOf(Seconds time, Begin begin) : Tween(time), begin_(std::move(begin)) {}
    std::function<void(Node&, float)> begin(Node& node) const override { return begin_(node); }
    // Copies through the concrete type, which Tween cannot name, so begin_ comes along with the
    // time and the easing.
    std::shared_ptr<Tween> clone() const override { return std::make_shared<TweenOf>(*this); }

private:
    Begin begin_;
};

template <class Begin>
Action tween(Seconds time, Begin begin) {
    return Action(std::make_shared<TweenOf<Begin>>(time, std::move(begin)));
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }
Point lerp(Point a, Point b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// Something done at once, taking no time.
class Instant final : public Action::Kind {
public:
    explicit Instant(std::function<void(Node&)> act) : act_(std::move(act)) {}
    Seconds duration() const override { return Seconds{0}; }
    std::unique_ptr<ActionRun> start(Node&) const override { return std::make_unique<Run>(act_); }

private:
    class Run : public ActionRun {
    public:
        explicit Run(const std::function<void(Node&)>& act) : act_(act) {}
        std::optional<Seconds> step(Node& node, Seconds dt, const bool&) override {
            act_(node);
            // Nothing is used up, so a following step in a sequence starts within the same frame.
            return dt;
        }

    private:
        // Refers to the function held by the Instant, which has to stay alive while the run does.
        const std::function<void(Node&)>& act_;
    };
    std::function<void(Node&)> act_;
};

Action instant(std::function<void(Node&)> act) { return Action(std::make_shared<Instant>(std::move(act))); }

// Runs its steps one after another, carrying unused time over. With steps of 0.02 s and 0.03 s and
// a frame of 0.03 s, the first leaves 0.01 s, and the second starts in that same frame already
// 0.01 s along.
class Sequence final : public Action::Kind {
public:
    explicit Sequence(std::vector<Action> steps) : steps_(std::move(steps)) {}
    Seconds duration() const override {
        Seconds total{0};
        for (const Action& step : steps_) {
            total += step.duration();
        }
        return total;
    }
    std::unique_ptr<ActionRun> start(Node&) const override { return std::make_unique<Run>(steps_); }

private:
    class Run : public ActionRun {
    public:
        explicit Run(const std::vector<Action>& steps) : steps_(steps) {}
        std::optional<Seconds> step(Node& node, Seconds dt, const bool& stopped) override {
            while (next_ < steps_.size()) {
                if (!current_) {
                    // Started only when its turn comes, so a tween reads the state that the steps
                    // before it left behind.
                    current_ = steps_[next_].start(node);
                }
                auto left = current_->step(node, dt, stopped);
                // Once `stopped` is set, the following steps must not start, even if this one has
                // finished.
                if (!left || stopped) {
                    return std::nullopt;
                }
                dt = *left;
                current_.reset();
                ++next_;
            }
            // An empty sequence comes straight here and uses no time.
            return dt;
        }

    private:
        const std::vector<Action>& steps_;
        std::size_t next_ = 0;
        std::unique_ptr<ActionRun> current_;
    };
    std::vector<Action> steps_;
};

// Starts its parts together and finishes in the frame in which the last of them does. Parts that
// set the same property overwrite one another, the later in the list having the last word.
class Together final : public Action::Kind {
public:
    explicit Together(std::vector<Action> parts) : parts_(std::move(parts)) {}
    Seconds duration() const override {
        Seconds longest{0};
        for (const Action& part : parts_) {
            longest = std::max(longest, part.duration());
        }
        return longest;
    }
    std::unique_ptr<ActionRun> start(Node& node) const override { return std::make_unique<Run>(parts_, node); }

private:
    class Run : public ActionRun {
    public:
        Run(const std::vector<Action>& parts, Node& node) {
            for (const Action& part : parts) {
                // All parts start before any is stepped, so each reads the node as it was at the
                // beginning.
                runs_.push_back(part.start(node));
            }
        }
        std::optional<Seconds> step(Node& node, Seconds dt, const bool& stopped) override {
            std::optional<Seconds> least;
            bool done = true;
            for (auto& run : runs_) {
                if (!run) {
                    continue;
                }
                auto left = run->step(node, dt, stopped);
                if (stopped) {
                    return std::nullopt;
                }
                if (left) {
                    // The part that ends last leaves the least. Parts of 0.01 s and 0.03 s in a
                    // frame of 0.05 s leave 0.04 s and 0.02 s, and 0.02 s is what the whole has
                    // left.
                    least = least ? std::min(*least, *left) : *left;
                    run.reset();
                } else {
                    done = false;
                }
            }
            if (!done) {
                return std::nullopt;
            }
            // Without parts there is no remainder to compare, and the whole frame time is passed
            // on.
            return least ? *least : dt;
        }

    private:
        std::vector<std::unique_ptr<ActionRun>> runs_;
    };
    std::vector<Action> parts_;
};

// Runs an action again and again; `times` 0 means for ever.
class Repeat final : public Action::Kind {
public:
    Repeat(Action action, int times) : action_(std::move(action)), times_(times) {}
    Seconds duration() const override {
        // An endless repeat has no real length and reports a huge finite one.
        return times_ > 0 ? action_.duration() * static_cast<float>(times_) : Seconds{1e30f};
    }
    std::unique_ptr<ActionRun> start(Node&) const override { return std::make_unique<Run>(action_, times_); }

private:
    class Run : public ActionRun {
    public:
        Run(const Action& action, int times) : action_(action), times_(times) {}
        std::optional<Seconds> step(Node& node, Seconds dt, const bool& stopped) override {
            while (times_ == 0 || done_ < times_) {
                bool fresh = !current_;
                if (fresh) {
                    // Each round starts afresh from the node's present state: moveBy by 10 three
                    // times moves it 30, while a second round of moveTo begins at its goal
                    // already.
                    current_ = action_.start(node);
                }
                auto left = current_->step(node, dt, stopped);
                if (!left || stopped) {
                    return std::nullopt;
                }
                current_.reset();
                ++done_;
                // A round that takes no time waits for the next frame, so that for ever never hangs a frame.
                if (fresh && *left >= dt && times_ == 0) {
                    // A limited count is left out of this check, as its loop ends by itself; it
                    // may do all its instant rounds in one frame.
                    return std::nullopt;
                }
                dt = *left;
            }
            return dt;
        }

    private:
        const Action& action_;
        int times_;
        int done_ = 0;
        std::unique_ptr<ActionRun> current_;
    };
    Action action_;
    int times_;
};

}  // namespace

Action::Action(std::function<void()> step) : Action(call(std::move(step))) {}

Action moveTo(Seconds time, Point to) {
    return tween(time, [to](Node& node) {
        return [from = node.position(), to](Node& n, float t) { n.setPosition(lerp(from, to, t)); };
    });
}

Action moveBy(Seconds time, Point by) {
    return tween(time, [by](Node& node) {
        // Computed from the start each time instead of added up, so no rounding error builds up
        // over the frames.
        return [from = node.position(), by](Node& n, float t) { n.setPosition(from + by * t); };
    });
}

Action scaleTo(Seconds time, float to) { return scaleTo(time, to, to); }

Action scaleTo(Seconds time, float x, float y) {
    return tween(time, [x, y](Node& node) {
        return [fx = node.scaleX(), fy = node.scaleY(), x, y](Node& n, float t) {
            n.setScale({lerp(fx, x, t), lerp(fy, y, t)});
        };
    });
}

Action rotateTo(Seconds time, float degrees) {
    return tween(time, [degrees](Node& node) {
        float from = node.rotation();
        // remainder gives the nearest turn between -180 and 180. From 350 to 10 it is
        // remainder(-340, 360) = 20, so the node ends at 370, the same direction as 10.
        float turn = std::remainder(degrees - from, 360.f);
        return [from, turn](Node& n, float t) { n.setRotation(from + turn * t); };
    });
}

Action rotateBy(Seconds time, float degrees) {
    return tween(time, [degrees](Node& node) {
        return [from = node.rotationSkew(), degrees](Node& n, float t) {
            // Both angles turn by the same amount, which keeps any skew between them. Nothing is
            // wrapped: 720 makes two whole turns.
            n.setRotationSkew(from.x + degrees * t, from.y + degrees * t);
        };
    });
}

Action rotationSkewTo(Seconds time, float x, float y) {
    return tween(time, [x, y](Node& node) {
        return [from = node.rotationSkew(), x, y](Node& n, float t) {
            n.setRotationSkew(lerp(from.x, x, t), lerp(from.y, y, t));
        };
    });
}

Action fadeTo(Seconds time, std::uint8_t opacity) {
    return tween(time, [opacity](Node& node) {
        return [from = static_cast<float>(node.opacity()), opacity](Node& n, float t) {
            // Rounded, as a plain cast would cut off the fraction: halfway from 0 to 255 is 127.5,
            // which gives 128. The share must stay within 0 to 1, as it does with the easings
            // above, for the result to fit in a byte.
            n.setOpacity(static_cast<std::uint8_t>(std::lround(lerp(from, opacity, t))));
        };
    });
}

Action fadeIn(Seconds time) { return fadeTo(time, 255); }
Action fadeOut(Seconds time) { return fadeTo(time, 0); }

Action jumpBy(Seconds time, Point by, float height, int jumps) {
    return tween(time, [by, height, jumps](Node& node) {
        return [from = node.position(), by, height, jumps](Node& n, float t) {
            // hop is the share of the present jump, and 4 * hop * (1 - hop) is an arc from 0 up to
            // 1 at its middle. With two jumps, t = 0.25 gives hop 0.5 and the full height, and t =
            // 0.5 is back on the ground line.
            float hop = t >= 1 ? 0 : std::fmod(t * static_cast<float>(jumps), 1.f);
            n.setPosition(from + by * t + Point{0, height * 4 * hop * (1 - hop)});
        };
    });
}

Action jumpTo(Seconds time, Point to, float height, int jumps) {
    return tween(time, [to, height, jumps](Node& node) {
        return [from = node.position(), to, height, jumps](Node& n, float t) {
            float hop = t >= 1 ? 0 : std::fmod(t * static_cast<float>(jumps), 1.f);
            // The same arc as in jumpBy, laid over the straight line to a fixed point.
            n.setPosition(lerp(from, to, t) + Point{0, height * 4 * hop * (1 - hop)});
        };
    });
}

Action wait(Seconds time) {
    // A tween that changes nothing, so waiting gets the same clock and leftover time as real
    // movement.
    return tween(time, [](Node&) { return [](Node&, float) {}; });
}

Action show() {
    return instant([](Node& node) { node.show(); });
}
Action hide() {
    return instant([](Node& node) { node.hide(); });
}
Action flipX(bool flipped) {
    return instant([flipped](Node& node) { node.setFlipX(flipped); });
}
Action flipY(bool flipped) {
    return instant([flipped](Node& node) { node.setFlipY(flipped); });
}
Action place(Point at) {
    return instant([at](Node& node) { node.setPosition(at); });
}
Action removeSelf() {
    // Taking the node out of its scene sets `stopped`, so steps after this one in a sequence do
    // not run.
    return instant([](Node& node) { node.removeFromParent(); });
}
Action call(std::function<void()> step) {
    return instant([step = std::move(step)](Node&) { step(); });
}

Action sequence(std::vector<Action> steps) { return Action(std::make_shared<Sequence>(std::move(steps))); }
Action together(std::vector<Action> parts) { return Action(std::make_shared<Together>(std::move(parts))); }
// Repeat reads 0 as endless, so a count below 1 is raised to 1 here and the action runs once.
Action repeat(const Action& action, int times) { return Action(std::make_shared<Repeat>(action, std::max(times, 1))); }
Action forever(const Action& action) { return Action(std::make_shared<Repeat>(action, 0)); }

Action eased(const Action& action, Easing easing) {
    auto kind = action.kind()->eased(easing);
    // Only tweens answer with a kind. A sequence or other combination comes back as it was, with
    // the easing not passed on to its parts.
    return kind ? Action(kind) : action;
}

}  // namespace engine

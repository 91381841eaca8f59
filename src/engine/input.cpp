/*
 * Queues what the platform reports and plays it back to listeners once per `deliver`. A delivery
 * lists the listeners of the running nodes, topmost first, then handles the queued events in
 * order. A finger's entry in `fingers_` is made by its down event, remembers who heard it, and is
 * dropped by its up event; moves and ups without an entry do nothing. Later events go only to the
 * remembered listeners, looked up again through `reach` because they may have gone in the
 * meantime.
 */
#include "input.h"

#include <algorithm>

#include "node.h"

namespace engine {

namespace {
// Serials start at 1 and only rise, so a new listener at an old one's address still differs from
// it.
std::uint64_t nextSerial = 0;
}

Listener::Listener() : serial_(++nextSerial) {}

// Edges count as inside: with the area 1024 by 768, (1100, -5) becomes (1024, 0).
Point Input::clamp(Point at) const { return {std::clamp(at.x, 0.f, area_.width), std::clamp(at.y, 0.f, area_.height)}; }

void Input::press(int finger, Point at) { queue_.push_back({Kind::Down, finger, clamp(at)}); }

void Input::drag(int finger, Point at) {
    // Only the latest place of a finger counts within a frame.
    for (auto event = queue_.rbegin(); event != queue_.rend(); ++event) {
        // A key event carries finger 0, so the kind is tested too. The search ends at the finger's
        // latest down or up, which keeps a move from being merged across it: down, move, up, down,
        // move stays five events.
        if (event->finger == finger && event->kind != Kind::Key) {
            if (event->kind == Kind::Move) {
                event->at = clamp(at);
                return;
            }
            break;
        }
    }
    queue_.push_back({Kind::Move, finger, clamp(at)});
}

void Input::lift(int finger, Point at) { queue_.push_back({Kind::Up, finger, clamp(at)}); }

void Input::cancel(int finger) {
    // `fingers_` knows only what has been delivered, so a place still in the queue overrides it.
    // For a finger found in neither, the lift at (0, 0) is ignored on delivery.
    Point at = fingers_.contains(finger) ? fingers_[finger].touch.at : Point{};
    for (const Event& event : queue_) {
        if (event.finger == finger && event.kind != Kind::Key) {
            at = event.at;
        }
    }
    lift(finger, at);
}

void Input::releaseKey() { queue_.push_back({Kind::Key, 0, {}}); }

template <class T>
T* Input::reach(const Heard<T>& heard) const {
    // The pointer is looked for among the live listeners before it is followed, since its listener
    // may have been destroyed after the touch began.
    bool live = std::find(live_.begin(), live_.end(), heard.listener) != live_.end();
    return live && heard.listener->serial() == heard.serial && heard.listener->enabled() &&
                   heard.listener->owner()->running()
               ? heard.listener
               : nullptr;
}

void Input::deliver(Node* root, bool blocked) {
    live_.clear();
    if (queue_.empty()) {
        return;  // most frames: no walk over the tree to find the listeners
    }
    std::vector<Event> events;
    // Events that call-backs add from here on go into the emptied queue and wait for the next
    // delivery.
    events.swap(queue_);
    // Hidden nodes are walked too, so a listener that should be deaf while its node is hidden has
    // to check that itself.
    if (root && !blocked) {
        // Topmost first: the reverse of the drawing order.
        auto nodes = root->inDrawingOrder(true);
        for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
            if ((*node)->running()) {
                for (const auto& listener : (*node)->listeners()) {
                    live_.push_back(listener.get());
                }
            }
        }
    }
    for (const Event& event : events) {
        if (blocked || !root) {
            // A lift still clears its finger while delivery is blocked, without calling `ended`;
            // otherwise `fingerDown` would go on reporting it.
            if (event.kind == Kind::Up) {
                fingers_.erase(event.finger);
            }
            continue;
        }
        switch (event.kind) {
        case Kind::Down:
            deliverDown(live_, event);
            break;
        case Kind::Move:
            deliverMove(event);
            break;
        case Kind::Up:
            deliverUp(event);
            break;
        case Kind::Key:
            for (Listener* listener : std::vector<Listener*>(live_)) {
                // No listener can keep a key release from the others. The conditions are tested at
                // each turn because an earlier call-back may have switched a listener off or
                // stopped its node.
                if (auto* keys = dynamic_cast<KeyListener*>(listener);
                    keys && keys->enabled() && keys->released && keys->owner()->running()) {
                    keys->released();
                }
            }
            break;
        }
    }
    live_.clear();
}

void Input::deliverDown(const std::vector<Listener*>& listeners, const Event& event) {
    // A second down without a lift first ends the old touch at its last place, so that its
    // listeners hear an end before a new beginning.
    if (fingers_.contains(event.finger)) {
        deliverUp({Kind::Up, event.finger, fingers_[event.finger].touch.at});
    }
    Finger& finger = fingers_[event.finger];
    finger.touch = {event.finger, event.at, event.at, event.at};
    for (Listener* listener : listeners) {
        if (!listener->enabled() || !listener->owner()->running()) {
            continue;
        }
        if (auto* claiming = dynamic_cast<ClaimingTouchListener*>(listener)) {
            // Once the finger is claimed, claiming listeners further down are not asked. If the
            // claimer does not swallow, the walk goes on for the shared listeners alone.
            if (!finger.claimedBy && claiming->began && claiming->began(finger.touch)) {
                finger.claimedBy = Heard<ClaimingTouchListener>{claiming, claiming->serial()};
                if (claiming->swallows) {
                    return;
                }
            }
        } else if (auto* shared = dynamic_cast<TouchListener*>(listener)) {
            // Remembered even without a `began`, so that `moved` and `ended` still reach it.
            // Shared listeners above a claimer stay on this list as well.
            finger.sharedWith.push_back({shared, shared->serial()});
            if (shared->began) {
                shared->began(finger.touch);
            }
        }
    }
}

void Input::deliverMove(const Event& event) {
    auto found = fingers_.find(event.finger);
    if (found == fingers_.end()) {
        return;
    }
    Touch& touch = found->second.touch;
    touch.previous = touch.at;
    touch.at = event.at;
    Touch now = touch;
    // The claim is copied: if `moved` passes it on, the new holder first hears the next event, not
    // this one.
    if (auto claim = found->second.claimedBy) {
        if (auto* claiming = reach(*claim); claiming && claiming->moved) {
            claiming->moved(now);
        }
    }
    for (const auto& heard : std::vector(found->second.sharedWith)) {
        if (auto* shared = reach(heard); shared && shared->moved) {
            shared->moved(now);
        }
    }
}

void Input::deliverUp(const Event& event) {
    auto found = fingers_.find(event.finger);
    if (found == fingers_.end()) {
        return;
    }
    // The entry is taken out before the call-backs run, so within `ended` the finger already
    // counts as up and `passClaim` does nothing for it.
    Finger finger = std::move(found->second);
    fingers_.erase(found);
    finger.touch.previous = finger.touch.at;
    finger.touch.at = event.at;
    if (finger.claimedBy) {
        if (auto* claiming = reach(*finger.claimedBy); claiming && claiming->ended) {
            claiming->ended(finger.touch);
        }
    }
    for (const auto& heard : finger.sharedWith) {
        if (auto* shared = reach(heard); shared && shared->ended) {
            shared->ended(finger.touch);
        }
    }
}

// The new holder gets no `began` and the old one no `ended`.
void Input::passClaim(int finger, ClaimingTouchListener& to) {
    if (auto found = fingers_.find(finger); found != fingers_.end()) {
        found->second.claimedBy = Heard<ClaimingTouchListener>{&to, to.serial()};
    }
}

}  // namespace engine

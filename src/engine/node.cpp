/*
 * Keeps the tree of nodes, runs their timers and actions, and settles the order in which they are
 * drawn and touched. A parent owns its children; removal flags a child and calls `exit`, and
 * `sweep` then frees it, at once or, during a dispatch, when the game gets to it. Timers and
 * actions are likewise only flagged when they end, and `advance` erases them after its loops.
 * `visit` and `collect` follow one order: children with negative z, the node itself, then the
 * other children, sorted by z and then by arrival.
 */
#include "node.h"

#include <algorithm>
#include <cmath>

#include "game.h"
#include "input.h"
#include "scene.h"

namespace engine {

namespace {
// Breaks ties between siblings of equal z; one counter serves the nodes of every parent.
std::uint64_t nextArrival = 0;
// Up to so many global z-orders in a scene, its nodes are put in drawing order a level at a time.
constexpr std::size_t kFewLevels = 8;
}  // namespace

// Held by pointer in `actions_`, so a reference to one stays good when a call-back adds another
// and the vector grows.
struct Node::Running {
    Action action;  // keeps the description alive for as long as its run reads it
    std::unique_ptr<ActionRun> run;
    int tag;
    bool stopped = false;
};

// `elapsed` counts from the last firing, and `cancelled` marks a timer that `advance` will erase.
struct Node::Timer {
    std::string key;
    Seconds interval;
    Seconds elapsed{0};
    bool repeats;
    std::function<void()> tick;
    bool cancelled = false;
};

Node::Node(const Place& how) { place(how); }

Node::~Node() { *alive_ = false; }

void Node::place(const Place& how) {
    position_ = how.at;
    if (how.anchor) {
        anchor_ = *how.anchor;
    }
    scale_ = how.scale;
    z_ = how.z;
    tag_ = how.tag;
    visible_ = !how.hidden;
    // The same angle on both axes is a plain turn; different angles skew the node.
    rotation_ = {how.rotation, how.rotation};
    globalZ_ = how.globalZ;
    opacity_ = how.opacity;
}

Node& Node::adopt(std::unique_ptr<Node> child) {
    Node& added = *child;
    added.parent_ = this;
    // Parent and arrival are set before `enter`, so that `onEnter` finds the node in its place in
    // the tree. Under a parent that is not running, the child enters when the parent does.
    added.arrival_ = ++nextArrival;
    children_.push_back(std::move(child));
    orderDirty_ = true;
    if (running_) {
        added.enter();
    }
    return added;
}

void Node::attach(std::unique_ptr<Listener> listener) {
    listener->owner_ = this;
    listeners_.push_back(std::move(listener));
}

Node* Node::childWithTag(int tag) const {
    for (const auto& child : children_) {
        // A removed child can stay in the vector until the sweep, so it is passed over here.
        if (child->tag_ == tag && !child->removed_) {
            return child.get();
        }
    }
    return nullptr;
}

// A second call does nothing, nor does a call on a node without a parent. Outside a dispatch the
// node is destroyed before this returns, so the caller must not touch it afterwards.
void Node::removeFromParent() {
    if (removed_ || !parent_) {
        return;
    }
    removed_ = true;
    exit();
    Node* parent = parent_;
    // During a dispatch the node's own call-back may be what removes it, so its memory has to last
    // beyond this call.
    if (Game* game = Game::current(); game && game->dispatching()) {
        game->sweepLater(*parent);
    } else {
        parent->sweep();
    }
}

void Node::removeChildWithTag(int tag) {
    if (Node* child = childWithTag(tag)) {
        child->removeFromParent();
    }
}

void Node::removeAllChildren() {
    auto removeEach = [this] {
        for (std::size_t i = 0; i < children_.size(); ++i) {
            children_[i]->removeFromParent();
        }
    };
    // Outside a dispatch a removal would sweep the children at once, under the walk over them.
    if (Game* game = Game::current()) {
        game->dispatch(removeEach);
        return;
    }
    // Removing one child runs its `onExit`, which may remove another, so each is looked up through
    // its handle just before use.
    std::vector<Handle<Node>> doomed;
    for (const auto& child : children_) {
        doomed.push_back(child->handle<Node>());
    }
    for (const auto& child : doomed) {
        if (Node* node = child.get()) {
            node->removeFromParent();
        }
    }
}

void Node::sweep() {
    auto gone = std::remove_if(children_.begin(), children_.end(), [](const auto& child) { return child->removed_; });
    if (gone != children_.end()) {
        // Destroy after the vector is whole again, so that a destructor that looks at the tree sees it intact.
        std::vector<std::unique_ptr<Node>> doomed(std::make_move_iterator(gone),
                                                  std::make_move_iterator(children_.end()));
        children_.erase(gone, children_.end());
        // `drawOrder_` still holds raw pointers to the children that are gone; the flag has it
        // rebuilt before it is next read.
        orderDirty_ = true;
    }
}

Scene* Node::scene() {
    Node* top = this;
    while (top->parent_) {
        top = top->parent_;
    }
    // Null when the topmost node is no scene, as in a tree that has not been attached yet.
    return dynamic_cast<Scene*>(top);
}

bool Node::shown() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->visible_) {
            return false;
        }
    }
    return true;
}

void Node::setZOrder(int z) {
    z_ = z;
    // A fresh arrival puts the node in front of siblings with the same z, even if its z did not
    // change.
    arrival_ = ++nextArrival;
    if (parent_) {
        parent_->orderDirty_ = true;
    }
}

Transform Node::toParent() const {
    // Clockwise turns: the horizontal axis turns by the skew's y, the vertical axis by its x.
    float ax = cosineOfDegrees(rotation_.y), ay = -sineOfDegrees(rotation_.y);
    float bx = sineOfDegrees(rotation_.x), by = cosineOfDegrees(rotation_.x);
    // With both angles at 90 and scale 1 this is a = 0, b = -1, c = 1, d = 0, which carries (1, 0)
    // to (0, -1): clockwise with y up.
    Transform t{ax * scale_.x, ay * scale_.x, bx * scale_.y, by * scale_.y, 0, 0};
    // The shift makes the pivot land on the position. Unturned at scale 2, with position (100, 50)
    // and pivot (10, 10), tx is 80 and ty is 30, and the pivot maps to (100, 50).
    Point at = pivot();
    t.tx = position_.x - (t.a * at.x + t.c * at.y);
    t.ty = position_.y - (t.b * at.x + t.d * at.y);
    return t;
}

// The anchor is a fraction of the bounds, counted from their origin: an origin of (-10, 0), a size
// of 40 by 20 and an anchor of (0.5, 0.5) give (10, 10).
Point Node::pivot() const {
    Rect own = bounds();
    return {own.origin.x + anchor_.x * own.size.width, own.origin.y + anchor_.y * own.size.height};
}

Transform Node::toWorld() const {
    Transform world = toParent();
    for (const Node* node = parent_; node; node = node->parent_) {
        // Each ancestor goes on the left because it applies after what lies inside it.
        world = node->toParent() * world;
    }
    return world;
}

// Only queues the action; it starts in `advance`. A removed node takes none.
void Node::run(const Action& action, int tag) {
    if (removed_) {
        return;
    }
    actions_.push_back(std::make_unique<Running>(Running{action, nullptr, tag}));
}

// Sets flags and erases nothing, so an action may call this from its own step.
void Node::stopActions() {
    for (auto& running : actions_) {
        running->stopped = true;
    }
}

void Node::stopActionsWithTag(int tag) {
    for (auto& running : actions_) {
        running->stopped = running->stopped || running->tag == tag;
    }
}

bool Node::busy() const {
    return std::any_of(actions_.begin(), actions_.end(), [](const auto& running) { return !running->stopped; });
}

// While a timer with this key is pending, the new one is dropped and the old keeps its interval
// and call-back. Cancel the key first to replace it; that frees it at once.
void Node::every(std::string_view key, Seconds interval, std::function<void()> tick) {
    if (!pending(key) && !removed_) {
        timers_.push_back(
            std::make_unique<Timer>(Timer{std::string(key), interval, Seconds{0}, true, std::move(tick)}));
    }
}

void Node::once(std::string_view key, Seconds delay, std::function<void()> then) {
    if (!pending(key) && !removed_) {
        timers_.push_back(std::make_unique<Timer>(Timer{std::string(key), delay, Seconds{0}, false, std::move(then)}));
    }
}

void Node::cancel(std::string_view key) {
    for (auto& timer : timers_) {
        timer->cancelled = timer->cancelled || timer->key == key;
    }
}

bool Node::pending(std::string_view key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [key](const auto& timer) { return !timer->cancelled && timer->key == key; });
}

void Node::advance(Seconds dt) {
    // Timers and actions added during this step wait for the next one.
    for (std::size_t i = 0, count = timers_.size(); i < count && running_; ++i) {
        Timer& timer = *timers_[i];
        if (timer.cancelled) {
            continue;
        }
        timer.elapsed += dt;
        // The slack keeps rounding from putting a timer off by a frame: at 0.09995 of an interval
        // of 0.1 it fires now.
        if (timer.elapsed + Seconds{1e-4f} < timer.interval) {
            continue;
        }
        // A timer fires at most once a step and carries over at most one interval. With interval
        // 0.5 and a step of 1.75, 1.25 is left over and cut to 0.5, so it fires again next step
        // and the rest is lost. An interval of zero fires every step.
        timer.elapsed = timer.interval > Seconds{0}
                            ? std::clamp(timer.elapsed - timer.interval, Seconds{0}, timer.interval)
                            : Seconds{0};
        // Marked before the call, so that a one-shot call-back can set a new timer under the same
        // key.
        timer.cancelled = !timer.repeats;
        auto tick = timer.tick;  // the call may cancel, and so end, its own timer
        tick();
    }
    // The count is taken after the timers have run: an action added by a tick takes its first step
    // in this call, one added by another action in the next.
    for (std::size_t i = 0, count = actions_.size(); i < count && running_; ++i) {
        Running& running = *actions_[i];
        if (running.stopped) {
            continue;
        }
        if (!running.run) {
            running.run = running.action.start(*this);
        }
        if (running.run->step(*this, dt, running.stopped) && !running.stopped) {
            running.stopped = true;
        }
    }
    std::erase_if(timers_, [](const auto& timer) { return timer->cancelled; });
    std::erase_if(actions_, [](const auto& running) { return running->stopped; });
}

// Works from the top down: a node's `onEnter` comes before those of its children.
void Node::enter() {
    running_ = true;
    onEnter();
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (!children_[i]->removed_) {
            children_[i]->enter();
        }
    }
}

void Node::exit() {
    // This test keeps `onExit` to one call for each time the node ran. Timers and actions end for
    // good here; entering again does not bring them back.
    if (!running_) {
        return;
    }
    running_ = false;
    stopActions();
    for (auto& timer : timers_) {
        timer->cancelled = true;
    }
    onExit();
    for (auto& child : children_) {
        child->exit();
    }
}

void Node::sortChildren() {
    if (!orderDirty_) {
        return;
    }
    drawOrder_.clear();
    for (const auto& child : children_) {
        drawOrder_.push_back(child.get());
    }
    // Arrivals differ between siblings, so no two compare equal and a plain sort gives a fixed
    // order. `children_` itself stays in the order of adoption.
    std::sort(drawOrder_.begin(), drawOrder_.end(),
              [](const Node* a, const Node* b) { return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_; });
    orderDirty_ = false;
}

void Node::visit(DrawList& list, const Transform& parentWorld, const std::optional<Rect>& clip, float globalZ) {
    if (!visible_ || removed_) {
        return;
    }
    Transform world = parentWorld * toParent();
    // Zero means the level is inherited, so a child cannot return to level 0 beneath a node with
    // another one.
    float z = globalZ_ != 0 ? globalZ_ : globalZ;
    sortChildren();
    std::optional<Rect> inner = clip;
    // The node's own clip narrows only its children; `draw` below still gets the clip that came
    // from the parent.
    if (auto own = clipForChildren(world)) {
        inner = clip ? clip->intersection(*own) : *own;
    }
    auto child = drawOrder_.begin();
    for (; child != drawOrder_.end() && (*child)->z_ < 0; ++child) {
        (*child)->visit(list, world, inner, z);
    }
    DrawContext context{list, world, clip, z};
    draw(context);
    for (; child != drawOrder_.end(); ++child) {
        (*child)->visit(list, world, inner, z);
    }
}

std::vector<Node*> Node::inDrawingOrder(bool includeHidden) {
    std::vector<Node*> nodes;
    inDrawingOrder(includeHidden, nodes);
    return nodes;
}

void Node::inDrawingOrder(bool includeHidden, std::vector<Node*>& out) {
    // Every frame walks the tree this way, so the walk keeps its memory; no call-back runs while it is in use.
    thread_local std::vector<std::pair<float, Node*>> found;
    thread_local std::vector<float> levels;
    found.clear();
    collect(found, includeHidden, globalZ_);
    out.clear();
    out.reserve(found.size());
    // A scene has few global z-orders, mostly one: the nodes are taken a level at a time, in the order of the walk
    // within each, which is what a stable sort by global z-order gives.
    levels.clear();
    bool comparable = true;
    for (const auto& [z, node] : found) {
        // NaN equals no level, so its node would be left out of the walk by level; finding one
        // ends that approach.
        comparable = !std::isnan(z);
        if (!comparable || levels.size() > kFewLevels) {
            break;
        }
        if (std::find(levels.begin(), levels.end(), z) == levels.end()) {
            levels.push_back(z);
        }
    }
    bool few = comparable && levels.size() <= kFewLevels;
    // With a single level the walk is already in drawing order and is copied as it stands. A ninth
    // level leads to the sort instead.
    if (!few || levels.size() == 1) {
        if (!few) {
            std::stable_sort(found.begin(), found.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        }
        for (const auto& [z, node] : found) {
            out.push_back(node);
        }
        return;
    }
    std::sort(levels.begin(), levels.end());
    // A at 0, B at 5 and C at 0 come out as A, C, B.
    for (float level : levels) {
        for (const auto& [z, node] : found) {
            if (z == level) {
                out.push_back(node);
            }
        }
    }
}

// Must keep to the order and the inherited levels of `visit`, or touches would reach nodes in
// another order than they are drawn. Leaving out a node leaves out everything beneath it.
void Node::collect(std::vector<std::pair<float, Node*>>& out, bool includeHidden, float globalZ) {
    if (removed_ || (!includeHidden && !visible_)) {
        return;
    }
    float z = globalZ_ != 0 ? globalZ_ : globalZ;
    sortChildren();
    auto child = drawOrder_.begin();
    for (; child != drawOrder_.end() && (*child)->z_ < 0; ++child) {
        (*child)->collect(out, includeHidden, z);
    }
    out.emplace_back(z, this);
    for (; child != drawOrder_.end(); ++child) {
        (*child)->collect(out, includeHidden, z);
    }
}

}  // namespace engine

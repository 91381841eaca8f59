#pragma once
// A node of the scene graph: a place, a size, a look, children, and the actions and timers that change it over time.
// A parent owns its children. Removing a node takes effect when the running dispatch is over, so that a call-back may
// remove its own node; until then the node is stopped, drawn nowhere and touched by nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "action.h"
#include "geometry.h"
#include "graphics.h"
#include "time.h"

namespace engine {

class Listener;
class Scene;

inline constexpr int kNoTag = -1;

struct Scale {
    float x = 1, y = 1;
    constexpr Scale() = default;
    constexpr Scale(float both) : x(both), y(both) {}  // NOLINT(google-explicit-constructor): reads as a number
    constexpr Scale(float sx, float sy) : x(sx), y(sy) {}
};

// How a new node stands in its parent: every member has the value a bare node would have.
struct Place {
    Point at;
    std::optional<Point> anchor;  // the node type's own default when not given
    Scale scale;
    int z = 0;
    int tag = kNoTag;
    bool hidden = false;
    float rotation = 0;
    float globalZ = 0;
    std::uint8_t opacity = 255;
};

// What a node's drawing needs from the walk over the tree.
struct DrawContext {
    DrawList& list;
    Transform world;           // the node's own space to the screen
    std::optional<Rect> clip;  // screen rectangle that its ancestors clip to
    float globalZ = 0;
};

// A weak reference to a node, for whatever may outlive it: it reads as empty once the node is gone or removed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* node, std::weak_ptr<const bool> alive) : node_(node), alive_(std::move(alive)) {}
    T* get() const {
        auto alive = alive_.lock();
        return alive && *alive && !node_->removed() ? node_ : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }

private:
    T* node_ = nullptr;
    std::weak_ptr<const bool> alive_;
};

class Node {
public:
    explicit Node(const Place& place = {});
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- The tree ---

    // Adds a child; among children of equal z-order the one added last is on top.
    template <class T>
    T& add(std::unique_ptr<T> child);
    template <class T, class... Args>
    T& add(Args&&... args) {
        return add(std::make_unique<T>(std::forward<Args>(args)...));
    }
    template <class T, class First>
    T& add(First&& first, const Place& place) {
        return add(std::make_unique<T>(std::forward<First>(first), place));
    }
    template <class T, class First, class Second>
    T& add(First&& first, Second&& second, const Place& place) {
        return add(std::make_unique<T>(std::forward<First>(first), std::forward<Second>(second), place));
    }

    Node* parent() const { return parent_; }
    // The children in the order they were added.
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // The child with this tag that is not being removed, or nothing.
    Node* childWithTag(int tag) const;
    // Takes the node out of the tree once the running dispatch is over, and stops it at once.
    void removeFromParent();
    void removeChildWithTag(int tag);
    void removeAllChildren();
    bool removed() const { return removed_; }
    // The scene this node belongs to, or nothing while it hangs in no scene.
    Scene* scene();

    // --- Place and look ---

    Point position() const { return position_; }
    float x() const { return position_.x; }
    float y() const { return position_.y; }
    void setPosition(Point at) { position_ = at; }
    // The point of the node's own picture that stands on its position, as a share of its size.
    Point anchor() const { return anchor_; }
    void setAnchor(Point anchor) { anchor_ = anchor; }
    float scaleX() const { return scale_.x; }
    float scaleY() const { return scale_.y; }
    // The scale when x and y agree; otherwise that of x.
    float scale() const { return scale_.x; }
    void setScale(Scale scale) { scale_ = scale; }
    // Degrees clockwise.
    float rotation() const { return rotation_.x; }
    void setRotation(float degrees) { rotation_ = {degrees, degrees}; }
    // A rotation that turns the node's vertical axis by x degrees and its horizontal axis by y degrees.
    Point rotationSkew() const { return rotation_; }
    void setRotationSkew(float x, float y) { rotation_ = {x, y}; }
    // Opacity belongs to the node alone: children keep their own.
    std::uint8_t opacity() const { return opacity_; }
    void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    void show() { visible_ = true; }
    void hide() { visible_ = false; }
    // It and every ancestor are visible.
    bool shown() const;
    // Flipping mirrors the node's own picture, not its children.
    bool flippedX() const { return flip_.x; }
    bool flippedY() const { return flip_.y; }
    void setFlipX(bool flipped) { flip_.x = flipped; }
    void setFlipY(bool flipped) { flip_.y = flipped; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int zOrder() const { return z_; }
    // Setting a z-order puts the node on top of its equals.
    void setZOrder(int z);
    // Nodes of a higher global z-order are drawn after all those of a lower one, wherever they hang. Children share
    // their parent's unless they have their own.
    float globalZ() const { return globalZ_; }
    void setGlobalZ(float z) { globalZ_ = z; }
    // The size of the node's own picture, before scaling.
    Size size() const { return size_; }
    void setSize(Size size) { size_ = size; }
    void place(const Place& place);

    // --- Spaces ---

    // The node's own space to its parent's.
    Transform toParent() const;
    // The node's own space to the screen's.
    Transform toWorld() const;
    Point toWorld(Point local) const { return toWorld().apply(local); }
    // A screen point in the node's own space; kNowhere when the node or an ancestor is at scale 0.
    Point toLocal(Point world) const { return toWorld().inverse().apply(world); }
    // The node's picture in its own space: from its lower left for most nodes.
    virtual Rect bounds() const { return {{0, 0}, size_}; }
    // The node's picture in its parent's space, edges included; it exists for hidden nodes too.
    Rect box() const { return toParent().boxAround(bounds()); }
    Rect worldBox() const { return toWorld().boxAround(bounds()); }
    // The centre of the node's own picture in its own space.
    Point centre() const { return bounds().centre(); }

    // --- Time ---

    // Starts an action. Actions start to run when the node's scene does, and die with the node.
    void run(const Action& action, int tag = kNoTag);
    void stopActions();
    void stopActionsWithTag(int tag);
    bool busy() const;

    // Calls `tick` every `interval` (every frame for zero). A second request under a key that is pending is ignored.
    void every(std::string_view key, Seconds interval, std::function<void()> tick);
    void everyFrame(std::string_view key, std::function<void()> tick) { every(key, Seconds{0}, std::move(tick)); }
    void once(std::string_view key, Seconds delay, std::function<void()> then);
    void cancel(std::string_view key);
    bool pending(std::string_view key) const;

    // True while the node hangs in the running scene and is not removed.
    bool running() const { return running_; }

    // --- Input ---

    // Listeners are asked in drawing order, topmost first, while their node runs.
    template <class T>
    T& listen(std::unique_ptr<T> listener) {
        T& added = *listener;
        attach(std::move(listener));
        return added;
    }
    const std::vector<std::unique_ptr<Listener>>& listeners() const { return listeners_; }

    template <class T>
    Handle<T> handle() {
        return {static_cast<T*>(this), alive_};
    }

    // --- Called by the engine ---

    // Puts the node and its visible children into the list, in drawing order.
    void visit(DrawList& list, const Transform& parentWorld, const std::optional<Rect>& clip, float globalZ);
    // Runs the node's due timers and actions for one step of the clock.
    void advance(Seconds dt);
    // The node and its descendants in drawing order, global z-orders included; hidden ones only when asked for.
    std::vector<Node*> inDrawingOrder(bool includeHidden);
    // The same into `out`, which keeps its memory from frame to frame.
    void inDrawingOrder(bool includeHidden, std::vector<Node*>& out);
    // The node's name in the game's records: its picture, text or file.
    virtual std::string describe() const { return {}; }
    // Takes out the children whose removal was asked for.
    void sweep();

protected:
    // Draws the node's own picture; children are drawn by the walk.
    virtual void draw(DrawContext&) const {}
    // The node starts or stops running in a scene.
    virtual void onEnter() {}
    virtual void onExit() {}
    // The clip rectangle that the node sets for its children, in screen points.
    virtual std::optional<Rect> clipForChildren(const Transform&) const { return std::nullopt; }
    // The point of the node's own space that stands on its position: by default its anchor's share of its picture.
    virtual Point pivot() const;

private:
    struct Timer;
    struct Running;
    friend class Scene;

    Node& adopt(std::unique_ptr<Node> child);
    void attach(std::unique_ptr<Listener> listener);
    void enter();
    void exit();
    void sortChildren();
    void collect(std::vector<std::pair<float, Node*>>& out, bool includeHidden, float globalZ);

    Point position_;
    Point anchor_;
    Scale scale_;
    Point rotation_;
    struct {
        bool x = false, y = false;
    } flip_;
    Size size_;
    std::uint8_t opacity_ = 255;
    bool visible_ = true;
    int tag_ = kNoTag;
    int z_ = 0;
    std::uint64_t arrival_ = 0;
    float globalZ_ = 0;

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<Node*> drawOrder_;
    bool orderDirty_ = true;
    bool removed_ = false;
    bool running_ = false;

    std::vector<std::unique_ptr<Running>> actions_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Listener>> listeners_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T>
T& Node::add(std::unique_ptr<T> child) {
    T& added = *child;
    adopt(std::move(child));
    return added;
}

}  // namespace engine

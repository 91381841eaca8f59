/*
 * Loads a jointed character from a skeleton file, its atlas and the atlas's page picture, then
 * poses and draws it. The constructor stores the rig only after all three have loaded, so empty()
 * covers each of these failures, and setAnimation() and draw() test it. Each frame advanceFrame()
 * counts one step; pose() turns the count into pose_ and then bones_, which draw() combines with
 * the rig's slots.
 */
#include "skeleton.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace engine {

namespace {

// With no game running, or no asset folder, the name is used as a path as it stands. An empty file
// gives an empty string; one that cannot be opened gives nothing.
std::optional<std::string> readAsset(const std::string& name) {
    std::string folder = Game::current() ? game().assetFolder() : std::string();
    std::ifstream in(folder.empty() ? name : folder + "/" + name, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The atlas names its page as a file beside it.
std::string besideAtlas(const std::string& atlas, const std::string& page) {
    // The atlas "rigs/girl.atlas" and the page "girl.png" give "rigs/girl.png".
    auto slash = atlas.rfind('/');
    return slash == std::string::npos ? page : atlas.substr(0, slash + 1) + page;
}

}  // namespace

Skeleton::Skeleton(const std::string& json, const std::string& atlas, float scale, const Place& place)
    : Node(place), json_(json) {
    auto skeletonText = readAsset(json);
    auto atlasText = skeletonText ? readAsset(atlas) : std::nullopt;
    if (!skeletonText || !atlasText) {
        reportMissing(skeletonText ? atlas : json);
        return;
    }
    std::string problem;
    auto rig = readRig(*skeletonText, *atlasText, scale, problem);
    if (!rig) {
        reportMissing(json + ": " + problem);
        return;
    }
    std::string page = besideAtlas(atlas, rig->page);
    page_ = Game::current() ? textures().get(page) : nullptr;
    if (!page_) {
        // textures().get() reports a missing picture itself, so only the case without a game is
        // left to report.
        if (!Game::current()) {
            reportMissing(page);
        }
        return;
    }
    rig_ = std::move(*rig);
    bounds_ = rig_.bounds();
    setSize(bounds_.size);
    resetPose();
}

void Skeleton::setAnimation(const std::string& name, bool loop) {
    if (empty()) {
        return;  // already reported when it was loaded
    }
    const Animation* next = rig_.animation(name);
    if (!next) {
        reportMissing(json_ + ": " + name);
        return;
    }
    // Copied before pose() overwrites pose_. The copy may itself be half blended, so a change in
    // mid-blend goes on from what is on screen.
    from_ = playing_ && !justReset_ ? std::optional(pose_) : std::nullopt;
    playing_ = next;
    loop_ = loop;
    frames_ = 0;
    justReset_ = false;
    pose();
}

void Skeleton::resetPose() {
    pose_ = Pose::setup(rig_);
    bones_ = pose_.boneTransforms(rig_);
    from_.reset();
    justReset_ = true;
}

void Skeleton::clearTrack() {
    playing_ = nullptr;
    from_.reset();
}

void Skeleton::onEnter() {
    everyFrame("skeleton", [this] { advanceFrame(); });
}

void Skeleton::advanceFrame() {
    justReset_ = false;
    if (playing_) {
        ++frames_;
        pose();
    }
}

void Skeleton::pose() {
    // Counted in double, so that a loop keeps its step after hours of play.
    double seconds = static_cast<double>(frames_) * kFrame.count(), length = playing_->duration;
    // After 90 frames, 1.5 s, an animation of 1 s stands at 0.5 s when looping and at 1 s when
    // not. A loop of no length stays at 0, since fmod by zero gives no number.
    double at = !loop_ ? std::min(seconds, length) : length > 0 ? std::fmod(seconds, length) : 0;
    Seconds played{static_cast<float>(seconds)};
    pose_.become(rig_, *playing_, Seconds{static_cast<float>(at)});
    if (from_) {
        // Three frames in, 0.05 s of 0.15 s have passed and the share is a third. The small margin
        // lets frame 9 end the blend despite rounding.
        if (played + Seconds{1e-4f} < kBlend) {
            pose_ = Pose::between(*from_, pose_, played / kBlend);
        } else {
            from_.reset();
        }
    }
    pose_.boneTransforms(rig_, bones_);
}

Rect Skeleton::bounds() const {
    Rect mirrored = bounds_;
    if (flippedX()) {
        // A span from -20 to 30 becomes -30 to 20: the old right edge, negated, is the new left
        // one.
        mirrored.origin.x = -bounds_.right();
    }
    if (flippedY()) {
        mirrored.origin.y = -bounds_.top();
    }
    return mirrored;
}

void Skeleton::draw(DrawContext& context) const {
    if (!page_ || empty()) {
        return;
    }
    Size whole = page_->size();
    if (whole.width <= 0 || whole.height <= 0) {
        return;
    }
    // Placed between the world and the bones, this mirrors the character as a whole, so
    // drawPicture() below is told not to flip the single pictures.
    Transform mirror{flippedX() ? -1.f : 1.f, 0, 0, flippedY() ? -1.f : 1.f, 0, 0};
    for (std::size_t i = 0; i < rig_.slots.size(); ++i) {
        const Pose::Slot& slot = pose_.slots[i];
        auto alpha = static_cast<std::uint8_t>(std::lround(opacity() * slot.opacity));
        if (slot.picture == kNoPicture || alpha == 0) {
            continue;
        }
        const Rig::Picture& picture = rig_.pictures[slot.picture];
        const Rect& pixels = picture.pixels;
        // The atlas counts the page's rows from the top; a uv rectangle counts from the bottom.
        Rect uv{{pixels.left() / whole.width, 1 - pixels.top() / whole.height},
                {pixels.size.width / whole.width, pixels.size.height / whole.height}};
        DrawContext bone{context.list, context.world * mirror * bones_[rig_.slots[i].bone], context.clip,
                         context.globalZ};
        drawPicture(bone, *page_, picture.over, kWhite, alpha, false, false, Blend::Normal, uv);
    }
}

}  // namespace engine

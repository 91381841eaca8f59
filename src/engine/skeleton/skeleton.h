#pragma once
// A jointed character read from a skeleton file and its atlas: the passengers who walk, blink, think, cheer and chew.
//
//     Skeleton& girl = add<Skeleton>("Girl1_Standing_Animation.json", "Girl1_Standing_Animation.atlas", s,
//                                    Place{.at = at(300, 120)});
//     girl.setAnimation("Walking_Animation", true);
//
// Its origin (between the feet of a standing child) stands on its position, whatever its anchor; children are placed
// from that origin. It moves, scales, hides and fades like any node; flipping mirrors the whole character about its
// origin. It plays one animation at a time, a frame of the game's clock per frame, from when its scene runs.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/skeleton/rig.h"

namespace engine {

class Skeleton : public Node {
public:
    // Files of the asset folder; `scale` multiplies every length in them. A missing or damaged file is reported and
    // gives a skeleton that draws nothing.
    Skeleton(const std::string& json, const std::string& atlas, float scale = 1, const Place& place = {});
    Skeleton(const std::string& json, const std::string& atlas, const Place& place) : Skeleton(json, atlas, 1, place) {}

    // Plays an animation from its start, blending in from the present pose over a short moment unless the skeleton
    // was just reset or played nothing. One that does not loop holds its last moment. An unknown name is reported
    // and changes nothing.
    void setAnimation(const std::string& name, bool loop);
    // Puts every bone and slot in the setup pose. An animation still playing poses the skeleton again next frame.
    void resetPose();
    // Stops the animation where it is: the skeleton keeps its present pose.
    void clearTrack();
    // The animation playing, or empty.
    const std::string& animation() const { return playing_ ? playing_->name : kNone; }
    // The loaded skeleton has nothing to show: its files were missing or damaged.
    bool empty() const { return rig_.bones.empty(); }

    // The pictures of the setup pose, from the origin.
    Rect bounds() const override;
    std::string describe() const override { return json_; }

    // How long a new animation takes to blend in.
    static constexpr Seconds kBlend{0.15f};

protected:
    void draw(DrawContext& context) const override;
    void onEnter() override;
    Point pivot() const override { return {0, 0}; }

private:
    void advanceFrame();
    void pose();

    inline static const std::string kNone;

    std::string json_;
    Rig rig_;
    std::shared_ptr<Texture> page_;
    Rect bounds_;
    const Animation* playing_ = nullptr;
    bool loop_ = false;
    std::int64_t frames_ = 0;   // frames played of the present animation
    std::optional<Pose> from_;  // the pose it blends in from
    bool justReset_ = false;
    Pose pose_;
    std::vector<Transform> bones_;
};

}  // namespace engine

#pragma once
// What a character's two files say, read into plain tables: its bones, its slots, the pictures of its atlas page and
// its animations, every length already in points at the scale the files were read at. A pose is one moment of it.
//
// Every place is a point of the setup pose, so the setup pose needs no transform at all: a bone's transform carries
// the setup pose's space to where that bone has now moved it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/time.h"

namespace engine {

// How a key is reached from the one before it.
enum class Ease : std::uint8_t { Smooth, Linear, In, Out, Step };

struct Key {
    float time = 0;
    std::array<float, 2> values{};
    Ease ease = Ease::Smooth;
};

// Keys in order of time. Before the first key the track holds its value, after the last the last's.
using Track = std::vector<Key>;

inline constexpr int kNoPicture = -1;

struct PictureKey {
    float time = 0;
    int picture = kNoPicture;
};

struct BoneMotion {
    int bone = 0;
    Track rotate, move, scale;
};

struct SlotMotion {
    int slot = 0;
    std::vector<PictureKey> picture;
    Track opacity;
};

struct Animation {
    std::string name;
    float duration = 0;
    std::vector<BoneMotion> bones;
    std::vector<SlotMotion> slots;
};

struct Rig {
    struct Bone {
        std::string name;
        int parent = -1;  // listed before it, or none
        Point pivot;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        int picture = kNoPicture;
    };
    struct Picture {
        std::string name;
        Rect pixels;  // on the page, from its upper left
        Rect over;    // in the setup pose
    };

    std::vector<Bone> bones;
    std::vector<Slot> slots;  // in drawing order
    std::vector<Picture> pictures;
    std::vector<Animation> animations;
    std::string page;  // the atlas's page picture, beside the atlas

    const Animation* animation(std::string_view name) const;
    // The pictures of the setup pose together.
    Rect bounds() const;
};

// Reads the skeleton and atlas texts. On damage, says what is wrong in `problem` and returns nothing.
std::optional<Rig> readRig(std::string_view skeleton, std::string_view atlas, float scale, std::string& problem);

// One moment of a character.
struct Pose {
    struct Bone {
        float rotation = 0;  // degrees clockwise about the pivot
        Point move;
        Point scale{1, 1};
    };
    struct Slot {
        int picture = kNoPicture;
        float opacity = 1;
    };
    std::vector<Bone> bones;
    std::vector<Slot> slots;

    static Pose setup(const Rig& rig);
    // The animation `time` into it; what it does not mention stays in the setup pose.
    static Pose of(const Rig& rig, const Animation& animation, Seconds time);
    // The same in place, keeping the memory: a character takes a new pose every frame.
    void become(const Rig& rig, const Animation& animation, Seconds time);
    // Part of the way from one pose to another. Pictures are those of `to` at once.
    static Pose between(const Pose& from, const Pose& to, float share);

    // Each bone's transform from the setup pose's space to this pose's, parents first.
    std::vector<Transform> boneTransforms(const Rig& rig) const;
    void boneTransforms(const Rig& rig, std::vector<Transform>& world) const;
};

}  // namespace engine

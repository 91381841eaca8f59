/*
 * Turns a skeleton text and an atlas text into index-linked tables, and computes from those tables
 * where bones and slots stand at a given time. Reading runs once: the atlas comes first because
 * slots and picture keys look their pictures up in it, then bones, slots and animations, each
 * resolving names against what was read before. The first problem found ends the reading and no
 * rig is returned. Posing then works without checks of its own, relying on what the reader
 * ensured: indices that exist, finite values, keys in order of time and parents listed before
 * their children.
 */
#include "rig.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/action.h"

namespace engine {

namespace {

using Json = rapidjson::Value;

// NaN fails every ordered comparison and survives addition, so a caller can read several numbers
// first and reject them with one test afterwards.
constexpr float kUnread = std::numeric_limits<float>::quiet_NaN();

// Only the getters of RapidJSON are used: under C++20 its comparison of a value with a number never returns.
const Json* member(const Json& object, const char* name) {
    // FindMember may only be called on an object, so anything else counts as lacking the member.
    // The pointer returned points into the document and lasts only as long as it does.
    if (!object.IsObject()) {
        return nullptr;
    }
    auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

std::optional<float> number(const Json* value) {
    if (!value || !value->IsNumber()) {
        return std::nullopt;
    }
    double read = value->GetDouble();
    // The range is tested before narrowing, because converting a double beyond float's range is
    // undefined. 1e39 is a valid JSON number but gives nothing here.
    constexpr double largest = std::numeric_limits<float>::max();
    return read >= -largest && read <= largest ? std::optional(static_cast<float>(read)) : std::nullopt;
}

// The member's number; `otherwise` when it is absent, and kUnread when it is there but no number.
float numberOr(const Json& object, const char* name, float otherwise) {
    const Json* value = member(object, name);
    return value ? number(value).value_or(kUnread) : otherwise;
}

// The index must lie inside the array; callers compare the key's size before they reach for an
// item.
const Json& item(const Json& array, std::size_t index) { return array[static_cast<rapidjson::SizeType>(index)]; }

// Calls `each(name, value)` for the members of an object; nothing for anything else.
template <class Each>
void forEachMember(const Json* object, Each&& each) {
    if (object && object->IsObject()) {
        for (auto it = object->MemberBegin(); it != object->MemberEnd(); ++it) {
            // `each` returns whether to go on; false ends the walk at once, which is how a failure
            // inside a callback stops the reading.
            if (!each(std::string(it->name.GetString()), it->value)) {
                return;
            }
        }
    }
}

// A missing member and one that is not a string both read as empty, so callers have a single case
// to test.
std::string text(const Json* value) { return value && value->IsString() ? value->GetString() : std::string(); }

std::optional<Ease> easeNamed(const std::string& name) {
    static const std::map<std::string, Ease> names{
        {"smooth", Ease::Smooth}, {"linear", Ease::Linear}, {"in", Ease::In}, {"out", Ease::Out}, {"step", Ease::Step}};
    auto found = names.find(name);
    return found == names.end() ? std::nullopt : std::optional(found->second);
}

// Reads the files, keeping the first thing found wrong.
class Reader {
public:
    // Holds a reference to the caller's string, and that string is also the failure flag: it has
    // to be empty when reading begins.
    Reader(float scale, std::string& problem) : scale_(scale), problem_(problem) {}

    // Always returns false, so a callback of forEachMember can report and stop in one statement.
    // Later problems are dropped, since they often follow from the first.
    bool fail(const std::string& why) {
        if (problem_.empty()) {
            problem_ = why;
        }
        return false;
    }
    bool failed() const { return !problem_.empty(); }

    void atlas(const Json& root, Rig& rig) {
        rig.page = text(member(root, "page"));
        float density = numberOr(root, "density", 1);
        const Json* pictures = member(root, "pictures");
        // Written as !(density > 0) rather than density <= 0 so that kUnread, from a density that
        // is no number, is refused too.
        if (rig.page.empty() || !(density > 0) || !pictures || !pictures->IsObject()) {
            fail("the atlas needs a page, a density and its pictures");
            return;
        }
        for (auto it = pictures->MemberBegin(); it != pictures->MemberEnd(); ++it) {
            const Json& at = it->value;
            Rect pixels{{numberOr(at, "x", kUnread), numberOr(at, "y", kUnread)},
                        {numberOr(at, "width", kUnread), numberOr(at, "height", kUnread)}};
            Point corner{numberOr(at, "left", kUnread), numberOr(at, "bottom", kUnread)};
            std::string name = it->name.GetString();
            // One unread or missing number makes the whole sum NaN, so this covers all four
            // position values together.
            if (!std::isfinite(pixels.left() + pixels.bottom() + corner.x + corner.y) || pixels.empty()) {
                fail("picture " + name + " has no place on the page");
                return;
            }
            // The pixel rectangle stays as it is on the page, while the place in the setup pose is
            // in points. With density 2 and scale 1, a picture 100 pixels wide covers 50 points;
            // the corner is multiplied by the scale alone.
            rig.pictures.push_back({name, pixels, {corner * scale_, pixels.size * (scale_ / density)}});
        }
    }

    void skeleton(const Json& root, Rig& rig) {
        const Json* bones = member(root, "bones");
        if (!bones || !bones->IsArray() || bones->Empty()) {
            fail("a skeleton needs its bones");
            return;
        }
        for (const Json& bone : bones->GetArray()) {
            std::string name = text(member(bone, "name"));
            std::string parent = text(member(bone, "parent"));
            Point pivot{numberOr(bone, "x", 0), numberOr(bone, "y", 0)};
            // Names must be unique because slots, parents and animations refer to bones by name,
            // and boneNamed would only ever find the first.
            if (name.empty() || boneNamed(rig, name) >= 0) {
                fail("each bone needs a name of its own");
                return;
            }
            // The bone itself is not in the table yet, so this also rules out a bone that follows
            // itself and any cycle. Pose::boneTransforms needs this order to finish in one pass.
            if (!parent.empty() && boneNamed(rig, parent) < 0) {
                fail("bone " + name + " follows " + parent + ", which is not listed before it");
                return;
            }
            if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y)) {
                fail("bone " + name + " has no pivot");
                return;
            }
            rig.bones.push_back({name, parent.empty() ? -1 : boneNamed(rig, parent), pivot * scale_});
        }
        const Json* slots = member(root, "slots");
        // Slots may be absent. Their order in the file is kept, as it is the drawing order.
        for (rapidjson::SizeType i = 0; slots && slots->IsArray() && i < slots->Size(); ++i) {
            const Json& slot = (*slots)[i];
            std::string name = text(member(slot, "name"));
            int bone = boneNamed(rig, text(member(slot, "bone")));
            if (name.empty() || bone < 0) {
                fail("slot " + name + " hangs on no bone");
                return;
            }
            rig.slots.push_back({name, bone, picture(rig, member(slot, "picture"), "slot " + name)});
        }
        // Runs last, since animations name both bones and slots.
        forEachMember(member(root, "animations"), [&](const std::string& name, const Json& value) {
            animation(name, value, rig);
            return !failed();
        });
    }

private:
    static int boneNamed(const Rig& rig, const std::string& name) {
        for (std::size_t i = 0; i < rig.bones.size(); ++i) {
            if (rig.bones[i].name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    static int slotNamed(const Rig& rig, const std::string& name) {
        for (std::size_t i = 0; i < rig.slots.size(); ++i) {
            if (rig.slots[i].name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Gives the index of the named picture in the rig. An empty name, or a value that is no
    // string, means that nothing is shown and is no failure; a name the atlas lacks is one.
    int picture(const Rig& rig, const Json* value, const std::string& where) {
        std::string name = text(value);
        if (name.empty()) {
            return kNoPicture;
        }
        for (std::size_t i = 0; i < rig.pictures.size(); ++i) {
            if (rig.pictures[i].name == name) {
                return static_cast<int>(i);
            }
        }
        fail(where + " shows " + name + ", which the atlas lacks");
        return kNoPicture;
    }

    // Keys of `count` numbers, [seconds, values..., easing]; lengths are scaled when `lengths` is set.
    Track track(const Json* keys, std::size_t count, bool lengths, const std::string& where) {
        Track track;
        if (!keys || !keys->IsArray()) {
            fail(where + " needs a list of keys");
            return track;
        }
        for (const Json& key : keys->GetArray()) {
            // Anything but an array gets size 0 and so fails the length test below, before an item
            // of it is touched.
            std::size_t size = key.IsArray() ? key.Size() : 0;
            if (size != count + 1 && size != count + 2) {
                fail(where + " has a key of the wrong length");
                return {};
            }
            Key read;
            // A time that is no number becomes -1 and is caught below together with negative
            // times.
            read.time = number(&item(key, 0)).value_or(-1);
            for (std::size_t i = 0; i < count; ++i) {
                // `count` is 1 or 2, the room that a Key has. With one number the second value
                // stays 0, so the finite test below still holds. An unread value stays NaN through
                // the scaling.
                read.values[i] = number(&item(key, i + 1)).value_or(kUnread) * (lengths ? scale_ : 1);
            }
            // Only a missing easing means Smooth. One that is present but unknown or not a string
            // yields nothing, and the key is refused.
            auto ease = size == count + 2 ? easeNamed(text(&item(key, count + 1))) : std::optional(Ease::Smooth);
            if (!(read.time >= 0) || !std::isfinite(read.values[0] + read.values[1]) || !ease) {
                fail(where + " has a key that is not [seconds, values..., easing]");
                return {};
            }
            read.ease = *ease;
            track.push_back(read);
        }
        // valueAt searches by halves and needs this order. Being stable, the sort keeps keys of
        // equal time in file order, so two keys at 1 s make a jump there: the first ends the
        // approach and the second holds from then on.
        std::stable_sort(track.begin(), track.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
        return track;
    }

    std::vector<PictureKey> pictureTrack(const Rig& rig, const Json& keys, const std::string& where) {
        std::vector<PictureKey> track;
        if (!keys.IsArray()) {
            fail(where + " needs a list of keys");
            return track;
        }
        for (const Json& key : keys.GetArray()) {
            // A time is only read from a key of exactly two items, so a valid `time` also proves
            // that item 1 exists.
            auto time = key.IsArray() && key.Size() == 2 ? number(&item(key, 0)) : std::nullopt;
            if (!time || *time < 0 || !item(key, 1).IsString()) {
                fail(where + " has a key that is not [seconds, picture]");
                return {};
            }
            track.push_back({*time, picture(rig, &item(key, 1), where)});
        }
        std::stable_sort(track.begin(), track.end(),
                         [](const PictureKey& a, const PictureKey& b) { return a.time < b.time; });
        return track;
    }

    void animation(const std::string& name, const Json& value, Rig& rig) {
        Animation read{name};
        float last = 0;
        // Keeps the latest key time seen so far. It looks only at the last key, which works
        // because the tracks are already sorted.
        auto stretch = [&last](const auto& keys) { last = keys.empty() ? last : std::max(last, keys.back().time); };
        forEachMember(member(value, "bones"), [&](const std::string& bone, const Json& tracks) {
            std::string where = name + ", bone " + bone;
            BoneMotion motion{boneNamed(rig, bone)};
            if (motion.bone < 0) {
                return fail(where + ": no such bone");
            }
            if (const Json* keys = member(tracks, "rotate")) {
                motion.rotate = track(keys, 1, false, where + ", rotate");
            }
            if (const Json* keys = member(tracks, "move")) {
                motion.move = track(keys, 2, true, where + ", move");
            }
            if (const Json* keys = member(tracks, "scale")) {
                motion.scale = track(keys, 2, false, where + ", scale");
            }
            stretch(motion.rotate), stretch(motion.move), stretch(motion.scale);
            read.bones.push_back(std::move(motion));
            return !failed();
        });
        forEachMember(member(value, "slots"), [&](const std::string& slot, const Json& tracks) {
            std::string where = name + ", slot " + slot;
            SlotMotion motion{slotNamed(rig, slot)};
            if (motion.slot < 0) {
                return fail(where + ": no such slot");
            }
            if (const Json* keys = member(tracks, "picture")) {
                motion.picture = pictureTrack(rig, *keys, where + ", picture");
            }
            if (const Json* keys = member(tracks, "opacity")) {
                motion.opacity = track(keys, 1, false, where + ", opacity");
            }
            stretch(motion.picture), stretch(motion.opacity);
            read.slots.push_back(std::move(motion));
            return !failed();
        });
        if (failed()) {
            return;
        }
        // A duration in the file wins, even over a later key; without one the animation ends at
        // its last key, or at 0 if it has none.
        read.duration = numberOr(value, "duration", last);
        if (!(read.duration >= 0)) {
            fail(name + " has no duration");
            return;
        }
        // Added only when complete, so the rig holds no half-read animation.
        rig.animations.push_back(std::move(read));
    }

    float scale_;
    std::string& problem_;
};

bool parse(std::string_view json, rapidjson::Document& into) {
    // The iterative parser keeps its state on the heap, so deeply nested text cannot exhaust the
    // call stack. Passing the size matters because a string_view need not end in a zero.
    into.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    return !into.HasParseError();
}

float eased(Ease ease, float share) {
    switch (ease) {
    case Ease::Smooth:
        // Starts and ends at rest: a share of 0.25 gives 0.0625 * 2.5 = 0.15625, and 0.5 stays
        // 0.5.
        return share * share * (3 - 2 * share);
    case Ease::Linear:
        return share;
    case Ease::In:
        return ease::in(share);
    case Ease::Out:
        return ease::out(share);
    case Ease::Step:
        // Holds the earlier value for the whole span and jumps once the key is reached.
        return share < 1 ? 0 : 1;
    }
    return share;
}

// Reaching for a key a hair early, so that a key at 0.15 s is met on the ninth frame whatever the rounding.
constexpr float kNudge = 1e-4f;

// Finds the first key later than the time and blends towards it from the one before, with the
// easing of the later key. Linear keys of 0 at 0 s and 90 at 1 s give 45 at 0.5 s. The track must
// not be empty, which callers test.
std::array<float, 2> valueAt(const Track& track, float time) {
    auto next = std::upper_bound(track.begin(), track.end(), time + kNudge,
                                 [](float t, const Key& key) { return t < key.time; });
    if (next == track.begin()) {
        return next->values;
    }
    if (next == track.end()) {
        return track.back().values;
    }
    const Key& before = *(next - 1);
    // Never zero: `next` lies beyond the nudged time and `before` does not, so keys of equal time
    // cannot end up on both sides.
    float span = next->time - before.time;
    // The nudge can pick a `before` that is still slightly ahead of the time; clamping turns that
    // small negative share into 0, the key's exact value.
    float share = eased(next->ease, std::clamp((time - before.time) / span, 0.f, 1.f));
    return {before.values[0] + (next->values[0] - before.values[0]) * share,
            before.values[1] + (next->values[1] - before.values[1]) * share};
}

float mix(float from, float to, float share) { return from + (to - from) * share; }

}  // namespace

// The pointer leads into the rig's own vector, so it is good only while the rig lives and its
// animations are not changed. Null when no animation has the name.
const Animation* Rig::animation(std::string_view name) const {
    auto found = std::find_if(animations.begin(), animations.end(), [name](const auto& a) { return a.name == name; });
    return found == animations.end() ? nullptr : &*found;
}

Rect Rig::bounds() const {
    std::optional<Rect> all;
    for (const Slot& slot : slots) {
        // kNoPicture is -1 and must not be used as an index. If no slot shows a picture, the
        // result is a default Rect.
        if (slot.picture == kNoPicture) {
            continue;
        }
        const Rect& over = pictures[slot.picture].over;
        all = all ? Rect::around({all->origin, {all->right(), all->top()}, over.origin, {over.right(), over.top()}})
                  : over;
    }
    return all.value_or(Rect{});
}

std::optional<Rig> readRig(std::string_view skeleton, std::string_view atlas, float scale, std::string& problem) {
    rapidjson::Document skeletonJson, atlasJson;
    if (!parse(atlas, atlasJson)) {
        problem = "the atlas is not JSON";
        return std::nullopt;
    }
    if (!parse(skeleton, skeletonJson)) {
        problem = "the skeleton is not JSON";
        return std::nullopt;
    }
    Rig rig;
    Reader reader(scale, problem);
    // The documents are locals that outlive the reader, and the rig copies its strings out of
    // them, so nothing in the result points back into the JSON.
    reader.atlas(atlasJson, rig);
    if (!reader.failed()) {
        reader.skeleton(skeletonJson, rig);
    }
    return reader.failed() ? std::nullopt : std::optional(std::move(rig));
}

Pose Pose::setup(const Rig& rig) {
    Pose pose;
    pose.bones.resize(rig.bones.size());
    for (const Rig::Slot& slot : rig.slots) {
        pose.slots.push_back({slot.picture, 1});
    }
    return pose;
}

Pose Pose::of(const Rig& rig, const Animation& animation, Seconds time) {
    Pose pose;
    pose.become(rig, animation, time);
    return pose;
}

void Pose::become(const Rig& rig, const Animation& animation, Seconds time) {
    Pose& pose = *this;
    // Everything goes back to the setup pose first, so that bones and slots which this animation
    // leaves alone keep nothing from the pose before.
    pose.bones.assign(rig.bones.size(), Bone{});
    pose.slots.clear();
    for (const Rig::Slot& slot : rig.slots) {
        pose.slots.push_back({slot.picture, 1});
    }
    // The time is used as given, neither wrapped nor limited to the duration; past the last key a
    // track simply holds its last value. Looping is up to the caller.
    float t = time.count();
    for (const BoneMotion& motion : animation.bones) {
        Bone& bone = pose.bones[motion.bone];
        // An empty track means that the animation does not move the bone this way, and the setup
        // value stands.
        if (!motion.rotate.empty()) {
            bone.rotation = valueAt(motion.rotate, t)[0];
        }
        if (!motion.move.empty()) {
            auto [x, y] = valueAt(motion.move, t);
            bone.move = {x, y};
        }
        if (!motion.scale.empty()) {
            auto [x, y] = valueAt(motion.scale, t);
            bone.scale = {x, y};
        }
    }
    for (const SlotMotion& motion : animation.slots) {
        Slot& slot = pose.slots[motion.slot];
        // The slot's own picture until the first key.
        for (const PictureKey& key : motion.picture) {
            // Keys are in order, so the last one reached wins and the first one still ahead ends
            // the search. Pictures switch with the same nudge as values, which keeps both on the
            // same frame.
            if (key.time > t + kNudge) {
                break;
            }
            slot.picture = key.picture;
        }
        if (!motion.opacity.empty()) {
            // Keys may hold any finite number, so opacity is limited here.
            slot.opacity = std::clamp(valueAt(motion.opacity, t)[0], 0.f, 1.f);
        }
    }
}

Pose Pose::between(const Pose& from, const Pose& to, float share) {
    // Starting from a copy of `to` supplies the pictures, and also any bones or slots beyond those
    // that `from` has.
    Pose pose = to;
    for (std::size_t i = 0; i < pose.bones.size() && i < from.bones.size(); ++i) {
        const Bone &a = from.bones[i], &b = to.bones[i];
        // Rotations blend as plain numbers, not by the shorter way round: halfway from 350 to 10
        // is 180.
        pose.bones[i] = {mix(a.rotation, b.rotation, share),
                         {mix(a.move.x, b.move.x, share), mix(a.move.y, b.move.y, share)},
                         {mix(a.scale.x, b.scale.x, share), mix(a.scale.y, b.scale.y, share)}};
    }
    for (std::size_t i = 0; i < pose.slots.size() && i < from.slots.size(); ++i) {
        pose.slots[i].opacity = mix(from.slots[i].opacity, to.slots[i].opacity, share);
    }
    return pose;
}

std::vector<Transform> Pose::boneTransforms(const Rig& rig) const {
    std::vector<Transform> world;
    boneTransforms(rig, world);
    return world;
}

void Pose::boneTransforms(const Rig& rig, std::vector<Transform>& world) const {
    // The pose must have at least as many bones as the rig, as it is indexed by the rig's bones.
    // Assigning reuses the memory of `world` where it suffices.
    world.assign(rig.bones.size(), Transform{});
    for (std::size_t i = 0; i < rig.bones.size(); ++i) {
        const Bone& bone = bones[i];
        Point pivot = rig.bones[i].pivot;
        float cos = cosineOfDegrees(bone.rotation), sin = sineOfDegrees(bone.rotation);
        // Scale, then turn clockwise, about the pivot; then the move.
        Transform own{cos * bone.scale.x, -sin * bone.scale.x, sin * bone.scale.y, cos * bone.scale.y, 0, 0};
        Point at = pivot + bone.move;
        // The translation is solved so that the pivot lands exactly on `at`. For a pivot at (10,
        // 0), a turn of 90 and no move, a to d are 0, -1, 1, 0 and the translation is (10, 10):
        // the pivot stays at (10, 0), and (20, 0) goes to (10, -10).
        own.tx = at.x - (own.a * pivot.x + own.c * pivot.y);
        own.ty = at.y - (own.b * pivot.x + own.d * pivot.y);
        int parent = rig.bones[i].parent;
        // The parent's entry is already final because parents come first. The bone's own transform
        // applies before the parent's, so a child's move and turn are carried along by its parent.
        world[i] = parent >= 0 ? world[parent] * own : own;
    }
}

}  // namespace engine

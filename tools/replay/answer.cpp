/*
 * Builds one JSON object, member by member, through a RapidJSON writer and hands it back as a
 * string. The constructor opens the object and writes the time, the scene and the events;
 * addNodes, addState and addError append further members, and finish closes the object, so it
 * comes last and once. String values pass through text, which repairs bytes that are not UTF-8,
 * and floating-point ones through number, which keeps floats short and turns what JSON cannot hold
 * into null.
 */
#include "answer.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <variant>

#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton.h"
#include "engine/sprite.h"
#include "engine/time.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/menu.h"
#include "engine/widgets/progress_bar.h"

namespace replay {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when there is none.
std::size_t sequenceLength(std::string_view text) {
    // The first byte is read unchecked, so `text` must not be empty; the loop in wellFormed sees
    // to that. The cast keeps bytes from 0x80 up from being negative where char is signed, which
    // would fail the range tests below.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    // C0 and C1 are left out because they could only start overlong forms, F5 and up because they
    // would pass U+10FFFF. A continuation byte in the lead's place gives 0 too.
    std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || text.size() < length) {
        return 0;
    }
    // The second byte's range narrows for the leads that could otherwise spell an overlong form, a surrogate or a
    // code point past U+10FFFF.
    unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    // E0 80 80 fails because 80 is below A0, and the surrogate ED A0 80 because A0 is above 9F.
    unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

}  // namespace

// After a failed sequence only its first byte is dropped, and the next one is tried as a new
// start. The cut-off pair E2 82 so gives two U+FFFD, while E2 28 gives one and then "(".
std::string wellFormed(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        std::size_t length = sequenceLength(text);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            length = 1;
        } else {
            out += text.substr(0, length);
        }
        text.remove_prefix(length);
    }
    return out;
}

double answerSeconds(float seconds) {
    double frames = std::round(double{seconds} / double{engine::kFrame.count()});
    return std::round(frames / 60 * 1000) / 1000;
}

// Leaves the object open for the add methods. Without a scene the name is an empty string, so
// `scene` is a string in every answer.
Answer::Answer(float t, const engine::Scene* scene, const std::vector<engine::GameEvent>& events) {
    json_.StartObject();
    json_.Key("t");
    number(answerSeconds(t));
    json_.Key("scene");
    text(scene ? scene->name() : std::string{});
    json_.Key("events");
    json_.StartArray();
    for (const auto& each : events) {
        event(each);
    }
    json_.EndArray();
}

void Answer::text(std::string_view value) {
    std::string clean = wellFormed(value);
    json_.String(clean.data(), static_cast<rapidjson::SizeType>(clean.size()));
}

void Answer::number(double value) {
    // By default RapidJSON's writer refuses infinities and NaN, which would leave the key without
    // a value.
    if (!std::isfinite(value)) {
        json_.Null();
        return;
    }
    // Most numbers of the game are floats: written through the float's own shortest form, 0.4f reads 0.4.
    auto single = static_cast<float>(value);
    // True for values that a float holds exactly. 0.4f widened is 0.4000000059604645; to_chars
    // prints the float as 0.4, and strtod reads that as the double nearest 0.4. The double 0.1
    // differs from its float and is written as it is.
    if (static_cast<double>(single) == value) {
        char digits[32];
        // to_chars adds no terminator, which strtod needs; a float's shortest form leaves room for
        // it in 32 characters.
        auto end = std::to_chars(digits, digits + sizeof digits, single).ptr;
        *end = '\0';
        value = std::strtod(digits, nullptr);
    }
    json_.Double(value);
}

void Answer::event(const engine::GameEvent& event) {
    json_.StartObject();
    json_.Key("t");
    number(answerSeconds(event.t));
    json_.Key("kind");
    text(event.kind);
    json_.Key("name");
    text(event.name);
    for (const auto& [key, value] : event.more) {
        json_.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    json_.Bool(v);
                } else if constexpr (std::is_same_v<T, double>) {
                    number(v);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    text(v);
                } else {
                    // Whatever else the variant can hold is walked as a list of strings.
                    json_.StartArray();
                    for (const auto& item : v) {
                        text(item);
                    }
                    json_.EndArray();
                }
            },
            value);
    }
    json_.EndObject();
}

void Answer::addNodes(engine::Scene* scene) {
    json_.Key("nodes");
    json_.StartArray();
    // With no scene the array is still written, but empty.
    if (scene) {
        for (engine::Node* each : scene->inDrawingOrder(true)) {
            node(*each);
        }
    }
    json_.EndArray();
}

namespace {

// The kinds of node that a script looks for: whatever shows a picture, a text or a character.
bool listed(engine::Node& node) {
    return dynamic_cast<engine::Sprite*>(&node) || dynamic_cast<engine::Button*>(&node) ||
           dynamic_cast<engine::MenuItem*>(&node) || dynamic_cast<engine::Label*>(&node) ||
           dynamic_cast<engine::ProgressBar*>(&node) || dynamic_cast<engine::Skeleton*>(&node) ||
           dynamic_cast<engine::ParticleSystem*>(&node);
}

}  // namespace

void Answer::node(engine::Node& node) {
    std::string name = node.describe();
    // A named node is listed whatever its kind, an unnamed one only if its kind is in `listed`.
    if (name.empty() && !listed(node)) {
        return;
    }
    json_.StartObject();
    json_.Key("name");
    text(name);
    json_.Key("box");
    engine::Rect box = node.worldBox();
    json_.StartArray();
    for (float side : {box.origin.x, box.origin.y, box.size.width, box.size.height}) {
        number(side);
    }
    json_.EndArray();
    json_.Key("shown");
    json_.Bool(node.shown());
    json_.Key("opacity");
    json_.Int(node.opacity());
    json_.Key("tag");
    json_.Int(node.tag());
    // Only skeletons have the `animation` member; for other nodes the key is absent.
    if (auto* skeleton = dynamic_cast<engine::Skeleton*>(&node)) {
        json_.Key("animation");
        text(skeleton->animation());
    }
    json_.EndObject();
}

void Answer::addState(const engine::Application& application, const engine::Store& store) {
    json_.Key("globals");
    json_.StartObject();
    for (const auto& [name, value] : application.globals()) {
        std::string key = wellFormed(name);
        json_.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        if (const bool* flag = std::get_if<bool>(&value)) {
            json_.Bool(*flag);
        } else {
            // std::get throws on any other type, so a new kind of global needs its own branch
            // here.
            json_.Int(std::get<int>(value));
        }
    }
    json_.EndObject();
    json_.Key("store");
    json_.StartObject();
    for (const auto& [name, value] : store.all()) {
        std::string key = wellFormed(name);
        json_.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        if (const bool* flag = std::get_if<bool>(&value)) {
            json_.Bool(*flag);
        } else if (const int* whole = std::get_if<int>(&value)) {
            json_.Int(*whole);
        } else {
            text(std::get<std::string>(value));
        }
    }
    json_.EndObject();
    json_.Key("input");
    // The value is optional, and null keeps "not known" apart from false.
    if (auto on = application.sceneInputOn()) {
        json_.Bool(*on);
    } else {
        json_.Null();
    }
}

void Answer::addError(std::string_view error) {
    json_.Key("error");
    text(error);
}

std::string Answer::finish() {
    json_.EndObject();
    return {buffer_.GetString(), buffer_.GetSize()};
}

}  // namespace replay

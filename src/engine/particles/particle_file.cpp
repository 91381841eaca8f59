/*
 * Turns the bytes of a property list into a ParticleRecipe, starting from the recipe's defaults
 * and overwriting them key by key. Small parsers each turn one plist node into a value, or into
 * nothing when its type or content is wrong. The Reader looks up each key, runs its parser and
 * stores or logs the outcome. Out-of-range values are then clamped. Nodes handed around are
 * borrowed from the parsed tree, which must outlive the reading.
 */
#include "particle_file.h"

#include <plist/plist.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/log.h"

namespace engine {

namespace {

// Only the check for unknown keys uses this list, so a key added to the reads in readParticleFile
// belongs here too; otherwise it is read and yet logged as unknown.
constexpr std::string_view kKeys[] = {"pictures", "colors",  "burst",    "rate",  "duration", "warmUp",
                                      "area",     "life",    "angle",    "speed", "gravity",  "drag",
                                      "size",     "growth",  "rotation", "spin",  "aligned",  "opacity",
                                      "fadeIn",   "fadeOut", "additive", "trail"};

// Freeing the root frees the whole tree, so only the root may be held this way, never an item
// taken from it.
struct PlistFree {
    void operator()(plist_t plist) const { plist_free(plist); }
};
using PlistHolder = std::unique_ptr<void, PlistFree>;

// A number stored as an integer or a real; libplist's getters would leave the output untouched for the other type.
std::optional<float> number(plist_t node) {
    // Starting from NaN lets every other node type fail the finite check below.
    double value = std::numeric_limits<double>::quiet_NaN();
    if (plist_get_node_type(node) == PLIST_UINT) {
        std::uint64_t bits = 0;
        plist_get_uint_val(node, &bits);
        // For example, -3 arrives as 2^64 - 3 and the signed cast makes it -3 again.
        value = static_cast<double>(static_cast<std::int64_t>(bits));  // negative integers come back wrapped
    } else if (plist_get_node_type(node) == PLIST_REAL) {
        plist_get_real_val(node, &value);
    }
    // Converting a double beyond float's range is undefined, so 1e300 is refused here before the
    // cast.
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

std::optional<std::string> text(plist_t node) {
    if (plist_get_node_type(node) != PLIST_STRING) {
        return std::nullopt;
    }
    // libplist hands out an allocated copy, which has to be freed here once the string has its
    // own.
    char* value = nullptr;
    plist_get_string_val(node, &value);
    if (!value) {
        return std::nullopt;
    }
    std::string copy = value;
    std::free(value);
    return copy;
}

// Two numbers in an array.
std::optional<std::pair<float, float>> pair(plist_t node) {
    if (plist_get_node_type(node) != PLIST_ARRAY || plist_array_get_size(node) != 2) {
        return std::nullopt;
    }
    auto first = number(plist_array_get_item(node, 0)), second = number(plist_array_get_item(node, 1));
    if (!first || !second) {
        return std::nullopt;
    }
    return std::pair{*first, *second};
}

std::optional<Color> colour(plist_t node) {
    auto hex = text(node);
    // The cast matters because isxdigit is undefined for negative values, which a plain char can
    // hold.
    auto digit = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    // Checking every digit first keeps out what strtoul would accept or stop at, such as a sign or
    // a space.
    if (!hex || hex->size() != 7 || (*hex)[0] != '#' || !std::all_of(hex->begin() + 1, hex->end(), digit)) {
        return std::nullopt;
    }
    // "#ff8000" gives 0xff8000; the shifts and narrowing casts leave 255, 128 and 0, and alpha is
    // always full.
    unsigned long rgb = std::strtoul(hex->c_str() + 1, nullptr, 16);
    return Color{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                 static_cast<std::uint8_t>(rgb), 255};
}

// Every item of an array, or nothing when one of them is not what is wanted.
template <class T>
std::optional<std::vector<T>> each(plist_t node, std::optional<T> (*parse)(plist_t)) {
    // An empty array passes and gives an empty vector; readParticleFile deals with that case per
    // key.
    if (plist_get_node_type(node) != PLIST_ARRAY) {
        return std::nullopt;
    }
    std::vector<T> items;
    for (std::uint32_t i = 0, count = plist_array_get_size(node); i < count; ++i) {
        auto item = parse(plist_array_get_item(node, i));
        if (!item) {
            return std::nullopt;
        }
        items.push_back(std::move(*item));
    }
    return items;
}

std::optional<bool> boolean(plist_t node) {
    if (plist_get_node_type(node) != PLIST_BOOLEAN) {
        return std::nullopt;
    }
    std::uint8_t value = 0;
    plist_get_bool_val(node, &value);
    return value != 0;
}

// A lone 5 becomes 5 to 5, and [2, 5] becomes 2 to 5. The ends are kept in the order given.
std::optional<Range> range(plist_t node) {
    if (auto both = number(node)) {
        return Range{*both};
    }
    auto ends = pair(node);
    return ends ? std::optional<Range>{{ends->first, ends->second}} : std::nullopt;
}

std::optional<Point> point(plist_t node) {
    auto two = pair(node);
    return two ? std::optional<Point>{{two->first, two->second}} : std::nullopt;
}

std::optional<Size> size(plist_t node) {
    auto two = pair(node);
    return two ? std::optional<Size>{{two->first, two->second}} : std::nullopt;
}

std::optional<std::vector<std::string>> names(plist_t node) { return each(node, text); }
std::optional<std::vector<Color>> colours(plist_t node) { return each(node, colour); }

constexpr const char* kNumber = "a number";
constexpr const char* kRange = "a number or an array of two";
constexpr const char* kTwo = "an array of two numbers";
constexpr const char* kBoolean = "true or false";

// Reads one key after another into a recipe; a key of the wrong type is logged and keeps what the recipe holds.
class Reader {
public:
    // Both the dictionary and the name are borrowed and must outlive the reader.
    Reader(plist_t dict, const std::string& name) : dict_(dict), name_(name) {}

    template <class Into, class Parse>
    void read(const char* key, Into& into, Parse parse, const char* wanted) {
        plist_t node = plist_dict_get_item(dict_, key);
        if (!node) {
            return;
        }
        // The target is assigned only after a successful parse, so a failure leaves the default
        // whole, never half a list.
        if (auto value = parse(node)) {
            into = *value;
        } else {
            log("particles: %s: '%s' should be %s; the default stands", name_.c_str(), key, wanted);
        }
    }

    void reportUnknownKeys() const {
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(dict_, &iter);
        for (;;) {
            // The key is an allocated copy to be freed on each round, while the value still
            // belongs to the dictionary. A null key marks the end.
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(dict_, iter, &key, &value);
            if (!key) {
                break;
            }
            if (std::find(std::begin(kKeys), std::end(kKeys), std::string_view(key)) == std::end(kKeys)) {
                log("particles: %s: unknown key '%s'", name_.c_str(), key);
            }
            std::free(key);
        }
        std::free(iter);
    }

private:
    plist_t dict_;
    const std::string& name_;
};

// Values that would make no sense are brought to the nearest that does.
void bringIntoBounds(ParticleRecipe& recipe) {
    auto atLeast = [](float floor, float& value) { value = std::max(floor, value); };
    auto share = [](float& value) { value = std::clamp(value, 0.f, 1.f); };
    // Each end is raised separately: -2 to 3 becomes 0 to 3, and -4 to -1 becomes 0 to 0.
    auto range = [](float floor, Range& value) { value = {std::max(floor, value.low), std::max(floor, value.high)}; };
    atLeast(0, recipe.burst);
    atLeast(0, recipe.rate);
    atLeast(0, recipe.warmUp);
    atLeast(0, recipe.drag);
    atLeast(0, recipe.growth);
    // A missing duration means an endless stream, so it must stay missing rather than become 0.
    if (recipe.duration) {
        atLeast(0, *recipe.duration);
    }
    share(recipe.opacity);
    share(recipe.fadeIn);
    share(recipe.fadeOut);
    range(0, recipe.life);
    range(0, recipe.size);
}

}  // namespace

std::optional<ParticleRecipe> readParticleFile(std::string_view bytes, const std::string& name) {
    // libplist takes a 32-bit length, and the cast below would cut a larger size short.
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    plist_t parsed = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &parsed);
    // Takes ownership at once, so that every return below frees the tree; null is fine and is
    // caught next.
    PlistHolder root(parsed);
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT) {
        return std::nullopt;
    }
    ParticleRecipe recipe;
    Reader reader(root.get(), name);
    // Unknown keys are only logged, so a misspelt key does not spoil the rest of the file.
    reader.reportUnknownKeys();
    reader.read("pictures", recipe.pictures, names, "an array of file names");
    reader.read("colors", recipe.colors, colours, "an array of #rrggbb colours");
    reader.read("burst", recipe.burst, number, kNumber);
    reader.read("rate", recipe.rate, number, kNumber);
    reader.read("duration", recipe.duration, number, kNumber);
    reader.read("warmUp", recipe.warmUp, number, kNumber);
    reader.read("area", recipe.area, size, kTwo);
    reader.read("life", recipe.life, range, kRange);
    reader.read("angle", recipe.angle, range, kRange);
    reader.read("speed", recipe.speed, range, kRange);
    reader.read("gravity", recipe.gravity, point, kTwo);
    reader.read("drag", recipe.drag, number, kNumber);
    reader.read("size", recipe.size, range, kRange);
    reader.read("growth", recipe.growth, number, kNumber);
    reader.read("rotation", recipe.rotation, range, kRange);
    reader.read("spin", recipe.spin, range, kRange);
    reader.read("aligned", recipe.aligned, boolean, kBoolean);
    reader.read("opacity", recipe.opacity, number, kNumber);
    reader.read("fadeIn", recipe.fadeIn, number, kNumber);
    reader.read("fadeOut", recipe.fadeOut, number, kNumber);
    reader.read("additive", recipe.additive, boolean, kBoolean);
    reader.read("trail", recipe.trail, boolean, kBoolean);
    // Covers a missing key, a wrong type and an empty array alike, because the default list is
    // empty.
    if (recipe.pictures.empty()) {
        log("particles: %s: names no pictures", name.c_str());
        return std::nullopt;
    }
    // An explicit empty array replaces the default white. ParticleSystem::emit picks a colour by
    // remainder of the list's size, so the list must never be empty.
    if (recipe.colors.empty()) {
        recipe.colors = {kWhite};
    }
    // Runs after the last read, so that whatever the file set is clamped.
    bringIntoBounds(recipe);
    return recipe;
}

}  // namespace engine

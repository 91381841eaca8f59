// Reading particle files: every key, both kinds of property list, wrong types and damaged bytes.

#include "engine/particles/particle_file.h"

#include <plist/plist.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "particles_test.h"

namespace engine::testing {
namespace {

// The files that the asset build makes of fixtures/particles.toml.
constexpr std::string_view kBuilt = PARTICLES_BUILT;

// The reader tells of bad keys through the log, so the fixture catches each line in `logged_` for
// the tests to count and search. The sink holds `this`; the destructor has to take it out, or a
// line logged after the test would be written into a vector that is gone.
class ParticleFileTest : public ::testing::Test {
protected:
    ParticleFileTest() {
        setLogSink([this](const std::string& line) { logged_.push_back(line); });
    }
    ~ParticleFileTest() override { setLogSink(nullptr); }
    std::vector<std::string> logged_;
};

// Integers and reals are mixed, even within `area`, and a range comes both as one number (`life`,
// `spin`) and as a pair (`angle`, `size`). Where AbsentKeysTakeTheirDefaults pins a default, the
// value here differs from it, so a key that is skipped shows up.
const Keys kEveryKey = {
    {"pictures", array({string("dot.png"), string("streak.png")})},
    {"colors", array({string("#ff8000"), string("#00FF7f")})},
    {"burst", integer(40)},
    {"rate", real(12.5)},
    {"duration", integer(3)},
    {"warmUp", real(0.5)},
    {"area", array({integer(100), real(20.5)})},
    {"life", integer(2)},
    {"angle", array({integer(60), integer(120)})},
    {"speed", array({real(50), real(150)})},
    {"gravity", array({integer(-10), integer(-300)})},
    {"drag", real(0.75)},
    {"size", array({integer(8), integer(24)})},
    {"growth", real(0.5)},
    {"rotation", array({integer(-45), integer(45)})},
    {"spin", integer(-90)},
    {"aligned", yes()},
    {"opacity", real(0.8)},
    {"fadeIn", real(0.1)},
    {"fadeOut", real(0.6)},
    {"additive", yes()},
    {"trail", yes()},
};

// Shared by the XML and the binary reading, so both must give the same recipe. The ASSERT leaves
// only this function: it keeps the dereference below from an empty optional, but the calling test
// goes on.
void expectEveryKey(const std::optional<ParticleRecipe>& read) {
    ASSERT_TRUE(read);
    const ParticleRecipe& r = *read;
    EXPECT_EQ(r.pictures, (std::vector<std::string>{"dot.png", "streak.png"}));
    // Hex digits count in either case, and a colour without alpha is opaque: #00FF7f is 0, 255,
    // 127 with alpha 255.
    EXPECT_EQ(r.colors, (std::vector<Color>{{255, 128, 0, 255}, {0, 255, 127, 255}}));
    EXPECT_EQ(r.burst, 40);
    EXPECT_EQ(r.rate, 12.5f);
    EXPECT_EQ(r.duration, 3.f);
    EXPECT_EQ(r.warmUp, 0.5f);
    EXPECT_EQ(r.area, (Size{100, 20.5f}));
    // A single number stands for a range whose two ends are equal.
    EXPECT_EQ(r.life, Range(2));
    EXPECT_EQ(r.angle, Range(60, 120));
    EXPECT_EQ(r.speed, Range(50, 150));
    EXPECT_EQ(r.gravity, (Point{-10, -300}));  // negative integers come back as themselves
    EXPECT_EQ(r.drag, 0.75f);
    EXPECT_EQ(r.size, Range(8, 24));
    EXPECT_EQ(r.growth, 0.5f);
    EXPECT_EQ(r.rotation, Range(-45, 45));
    EXPECT_EQ(r.spin, Range(-90));
    EXPECT_TRUE(r.aligned && r.additive && r.trail);
    // 0.8, 0.1 and 0.6 have no exact binary form, so these three allow for rounding; 12.5, 0.75
    // and the like are exact and compare with plain equality.
    EXPECT_FLOAT_EQ(r.opacity, 0.8f);
    EXPECT_FLOAT_EQ(r.fadeIn, 0.1f);
    EXPECT_FLOAT_EQ(r.fadeOut, 0.6f);
}

// The same dictionary, written as a binary property list.
std::string binary(const std::string& xml) {
    plist_t root = nullptr;
    plist_from_memory(xml.data(), static_cast<std::uint32_t>(xml.size()), &root);
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    // Copied by length, since a binary list may hold zero bytes. The copy must be made before
    // libplist frees its buffer.
    std::string copy(bytes, length);
    plist_to_bin_free(bytes);
    plist_free(root);
    return copy;
}

TEST_F(ParticleFileTest, EveryKeyReadsFromXmlAndBinaryWhetherStoredAsIntegerOrReal) {
    std::string xml = plist(kEveryKey);
    expectEveryKey(readParticleFile(xml, "every.plist"));
    std::string bin = binary(xml);
    // Proves that the conversion took place; otherwise the second reading could pass on XML again.
    ASSERT_EQ(bin.substr(0, 6), "bplist");
    expectEveryKey(readParticleFile(bin, "every.plist"));
    // The message is built only when the check fails, so `front()` is never called on an empty
    // vector.
    EXPECT_TRUE(logged_.empty()) << logged_.front();
}

TEST_F(ParticleFileTest, AbsentKeysTakeTheirDefaults) {
    auto read = readParticleFile(plist({}), "bare.plist");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->colors, std::vector<Color>{kWhite});
    EXPECT_EQ(read->burst, 0);
    // No duration is an empty optional and not zero: such a system sends out particles until it is
    // stopped.
    EXPECT_FALSE(read->duration);
    EXPECT_EQ(read->life, Range(1));
    EXPECT_EQ(read->angle, Range(0, 360));
    EXPECT_EQ(read->size, Range(16));
    EXPECT_EQ(read->growth, 1);
    EXPECT_EQ(read->opacity, 1);
    EXPECT_FLOAT_EQ(read->fadeOut, 0.3f);
}

// One bad member spoils its whole value: `angle` with one good number falls back to 0 to 360, and
// `colors` with a good red and a bad name falls back to white. An integer does not pass for a
// boolean, and a NaN is refused although it is written as a real.
TEST_F(ParticleFileTest, AKeyOfTheWrongTypeKeepsItsDefaultAfterOneLineNamingIt) {
    struct Case {
        std::string key, value;
        bool (*isDefault)(const ParticleRecipe&);
    };
    const Case cases[] = {
        {"burst", string("12"), [](const ParticleRecipe& r) { return r.burst == 0; }},
        {"duration", yes(), [](const ParticleRecipe& r) { return !r.duration; }},
        {"life", array({real(1)}), [](const ParticleRecipe& r) { return r.life == Range(1); }},
        {"angle", array({real(1), string("2")}), [](const ParticleRecipe& r) { return r.angle == Range(0, 360); }},
        {"gravity", real(3), [](const ParticleRecipe& r) { return r.gravity == Point{}; }},
        {"aligned", integer(1), [](const ParticleRecipe& r) { return !r.aligned; }},
        {"colors", array({string("#ff0000"), string("red")}),
         [](const ParticleRecipe& r) { return r.colors == std::vector<Color>{kWhite}; }},
        {"colors", array({string("#ff00zz")}), [](const ParticleRecipe& r) { return r.colors.size() == 1; }},
        {"size", "<real>nan</real>", [](const ParticleRecipe& r) { return r.size == Range(16); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " = " + c.value);
        // The fixture lives through the whole loop, so the lines of the case before must go for
        // the count of one to hold.
        logged_.clear();
        auto read = readParticleFile(plist({{c.key, c.value}, {"rate", integer(5)}}), "typed.plist");
        ASSERT_TRUE(read);
        EXPECT_TRUE(c.isDefault(*read));
        EXPECT_EQ(read->rate, 5);  // the other keys stand
        // An ASSERT, because the next lines index the first entry.
        ASSERT_EQ(logged_.size(), 1u);
        EXPECT_NE(logged_[0].find("typed.plist"), std::string::npos);
        EXPECT_NE(logged_[0].find("'" + c.key + "'"), std::string::npos);
    }
}

// A known key with a number out of range is corrected in silence: life -2 becomes 0, opacity 4
// becomes 1 and burst -5 becomes 0. The one line logged is for the unknown key.
TEST_F(ParticleFileTest, UnknownKeysAreLoggedAndSenselessValuesBroughtIntoBounds) {
    auto read = readParticleFile(
        plist({{"lifetime", integer(3)}, {"life", integer(-2)}, {"opacity", integer(4)}, {"burst", real(-5)}}),
        "odd.plist");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->life, Range(0));
    EXPECT_EQ(read->opacity, 1);
    EXPECT_EQ(read->burst, 0);
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_NE(logged_[0].find("'lifetime'"), std::string::npos);
}

TEST_F(ParticleFileTest, WhatTheAssetBuildWritesReadsWithoutComplaint) {
    auto built = [](const std::string& name) {
        std::ostringstream bytes;
        bytes << std::ifstream(std::string(kBuilt) + "/" + name, std::ios::binary).rdbuf();
        // A file that cannot be opened gives an empty string here, which reads as nothing and
        // stops the test at the ASSERT below.
        return readParticleFile(bytes.str(), name);
    };
    auto sparkle = built("sparkle.plist"), tail = built("tail.plist");
    ASSERT_TRUE(sparkle && tail);
    EXPECT_EQ(sparkle->burst, 30);
    EXPECT_EQ(sparkle->colors.at(1), (Color{255, 107, 107, 255}));
    EXPECT_EQ(sparkle->gravity, (Point{0, -250}));
    EXPECT_EQ(sparkle->life, Range(0.4f, 0.9f));
    EXPECT_TRUE(sparkle->additive && !sparkle->trail);
    EXPECT_EQ(tail->duration, 2.5f);
    EXPECT_TRUE(tail->trail && tail->aligned);
    EXPECT_EQ(tail->growth, 0);
    EXPECT_TRUE(logged_.empty()) << logged_.front();
}

// Here the whole file is refused, unlike a wrong type in another key: the root must be a
// dictionary, and `pictures`, when given, a list with something in it.
TEST_F(ParticleFileTest, DamagedBytesReadAsNothing) {
    std::string good = plist({{"burst", integer(3)}});
    const std::string damaged[] = {
        "",
        "not a property list",
        good.substr(0, good.size() / 2),
        R"(<?xml version="1.0"?><plist version="1.0"><array><string>dot.png</string></array></plist>)",
        plist({{"pictures", array({})}}),
        plist({{"pictures", string("dot.png")}}),
        std::string("bplist00") + std::string(40, '\xff'),
    };
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes);
        EXPECT_FALSE(readParticleFile(bytes, "damaged.plist"));
    }
    // Every cut of a good file, binary or XML, reads as the file or as nothing, and never crashes.
    for (const std::string& whole : {good, binary(good)}) {
        for (std::size_t length = 0; length < whole.size(); ++length) {
            auto cut = std::make_unique<char[]>(length);  // exactly as long, so that a read past its end shows
            std::copy_n(whole.data(), length, cut.get());
            auto read = readParticleFile({cut.get(), length}, "cut.plist");
            // A cut may still parse, but then it must hold the burst of 3. A recipe with the
            // default of 0 would mean that half a file had passed for a whole one.
            EXPECT_TRUE(!read || read->burst == 3);
        }
    }
}

}  // namespace
}  // namespace engine::testing

#pragma once
// A game over an asset folder of the test's own, whose pictures are stand-ins of known sizes, for loading and running
// particle systems with no display. Any asset that a test meets missing fails it, unless the test expects that one.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"

namespace engine::testing {

// Knows a few pictures by file name, and nothing else.
class StandInGraphics : public Graphics {
public:
    std::shared_ptr<Texture> loadTexture(const std::string& path) override {
        auto known = sizes_.find(std::filesystem::path(path).filename().string());
        return known == sizes_.end() ? nullptr : std::make_shared<Texture>(known->second);
    }
    std::shared_ptr<Texture> loadTexture(const std::vector<std::uint8_t>&) override { return nullptr; }
    std::shared_ptr<Texture> makeTexture(const Image& image) override {
        return std::make_shared<Texture>(Size{static_cast<float>(image.width), static_cast<float>(image.height)});
    }
    std::shared_ptr<Texture> renderText(const std::string&, float, std::string_view, Color) override { return nullptr; }
    std::optional<Image> renderImage(DrawList&, Size) override { return std::nullopt; }
    bool saveImage(const Image&, const std::string&, ImageFormat) override { return false; }

private:
    std::map<std::string, Size> sizes_{{"dot.png", {8, 8}}, {"streak.png", {32, 8}}};
};

// Pieces of an XML property list.
inline std::string real(double value) { return "<real>" + std::to_string(value) + "</real>"; }
inline std::string integer(long value) { return "<integer>" + std::to_string(value) + "</integer>"; }
inline std::string string(const std::string& value) { return "<string>" + value + "</string>"; }
inline std::string yes() { return "<true/>"; }
inline std::string array(const std::vector<std::string>& items) {
    std::string xml = "<array>";
    for (const std::string& item : items) {
        xml += item;
    }
    return xml + "</array>";
}
using Keys = std::vector<std::pair<std::string, std::string>>;
// A particle file with these keys, and a picture of dot.png unless they name others.
inline std::string plist(const Keys& keys) {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>)";
    bool pictures = false;
    for (const auto& [key, value] : keys) {
        xml += "<key>" + key + "</key>" + value;
        pictures = pictures || key == "pictures";
    }
    if (!pictures) {
        xml += "<key>pictures</key>" + array({string("dot.png")});
    }
    return xml + "</dict></plist>";
}

class ParticleTest : public ::testing::Test {
protected:
    // A folder for each test, so that tests may run side by side.
    static std::filesystem::path ownFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("particles-") + test->test_suite_name() + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return std::filesystem::path(::testing::TempDir()) / name;
    }

    ParticleTest() {
        std::filesystem::create_directories(folder_);
        game_ = std::make_unique<Game>(Platform{.graphics = &graphics_, .assets = folder_.string()});
        auto scene = std::make_unique<Scene>("Test");
        root_ = scene.get();
        game_->replaceScene(std::move(scene));
        setMissingHook([this](const std::string& name) { missing_.push_back(name); });
        setLogSink([this](const std::string& line) { logged_.push_back(line); });
    }
    ~ParticleTest() override {
        setMissingHook(nullptr);
        setLogSink(nullptr);
        game_.reset();
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override { EXPECT_TRUE(missing_.empty()) << "missing: " << missing_.front(); }

    void writeFile(const std::string& name, const std::string& bytes) {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    // Writes a particle file and starts a system of it.
    ParticleSystem& add(const Keys& keys, const Place& place = {}, Node* parent = nullptr) {
        writeFile("test.plist", plist(keys));
        return (parent ? *parent : *root_).add<ParticleSystem>("test.plist", place);
    }

    void frames(int count) {
        for (; count > 0; --count) {
            game_->tick();
        }
    }
    std::vector<Quad> drawn() {
        DrawList list;
        game_->draw(list);
        return list.quads();
    }

    StandInGraphics graphics_;
    std::filesystem::path folder_ = ownFolder();
    std::unique_ptr<Game> game_;
    Scene* root_ = nullptr;
    std::vector<std::string> missing_;
    std::vector<std::string> logged_;
};

inline Point centre(const Quad& quad) {
    Point sum;
    for (const Vertex& corner : quad.corners) {
        sum = sum + corner.at;
    }
    return sum * 0.25f;
}

// The picture's lower edge, from its left to its right.
inline Point rightEdge(const Quad& quad) { return quad.corners[1].at - quad.corners[0].at; }

}  // namespace engine::testing

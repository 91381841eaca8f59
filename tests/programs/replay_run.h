#pragma once
// Plays a script through the replay driver against the test application, and reads back its answers.

#include <rapidjson/document.h>

#include <sstream>
#include <string>
#include <vector>

#include "replay/replay.h"
#include "test_application.h"

namespace programs::testing {

struct Played {
    int status = -1;
    std::vector<std::string> lines;  // one answer each
    std::string errors;

    // The answer at `index`, which must be a JSON object.
    rapidjson::Document answer(std::size_t index) const {
        rapidjson::Document document;
        document.Parse(lines.at(index).c_str());
        return document;
    }
    rapidjson::Document last() const { return answer(lines.size() - 1); }
};

inline Played play(const std::string& script, replay::Options options = {}, engine::Graphics* graphics = nullptr,
                   const std::string& assets = "assets") {
    StandInGraphics standIn;
    MemoryStore store;
    replay::Machine machine{
        .graphics = graphics ? graphics : &standIn, .store = &store, .web = nullptr, .assets = assets, .writable = "."};
    std::istringstream in(script);
    std::ostringstream out, errors;
    Played played;
    played.status = replay::play(
        options, machine, [] { return std::make_unique<TestApplication>(); }, in, out, errors);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        played.lines.push_back(line);
    }
    played.errors = errors.str();
    return played;
}

}  // namespace programs::testing

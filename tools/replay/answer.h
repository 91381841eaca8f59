#pragma once
// The driver's answers: one line of JSON for each command, with the game time, the running scene and what happened
// since the last answer, and on request the scene's nodes and the game's state. Names and texts may hold any bytes,
// so whatever is not UTF-8 is written as U+FFFD and the line always parses.

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/application.h"
#include "engine/events.h"
#include "engine/scene.h"
#include "engine/store.h"

namespace replay {

// Game seconds as answers show them: on the frame, to the millisecond, so that 4.25 reads 4.25.
double answerSeconds(float seconds);
// The text with every byte that is not part of well-formed UTF-8 replaced by U+FFFD.
std::string wellFormed(std::string_view text);

// Members are written in the order they are added; `t`, `scene` and `events` come first.
class Answer {
public:
    Answer(float t, const engine::Scene* scene, const std::vector<engine::GameEvent>& events);
    void addNodes(engine::Scene* scene);
    void addState(const engine::Application& application, const engine::Store& store);
    // Something the command could not do, in words.
    void addError(std::string_view error);
    // The finished line, without its line break.
    std::string finish();

private:
    void text(std::string_view text);
    void number(double value);
    void event(const engine::GameEvent& event);
    void node(engine::Node& node);

    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> json_{buffer_};
};

}  // namespace replay

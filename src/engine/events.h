#pragma once
// A record of what the game did that a player would hear or that reaches the outside (sounds, Java calls, links,
// messages, web requests, missing assets), for the replay driver and for tests. Off unless someone listens.

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

struct GameEvent {
    using Value = std::variant<bool, double, std::string, std::vector<std::string>>;
    float t = 0;  // game seconds
    std::string kind;
    std::string name;
    std::vector<std::pair<std::string, Value>> more;
};

class EventLog {
public:
    void setRecording(bool on) { recording_ = on; }
    bool recording() const { return recording_; }
    void record(std::string kind, std::string name, std::vector<std::pair<std::string, GameEvent::Value>> more = {});
    // Everything recorded since the last call.
    std::vector<GameEvent> take();

private:
    bool recording_ = false;
    std::vector<GameEvent> events_;
};

}  // namespace engine

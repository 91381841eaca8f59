/*
 * Stamps events with the running game's clock, or 0 without a game, drops them while recording is
 * off, and empties the log when they are taken.
 */
#include "events.h"

#include "game.h"

namespace engine {

void EventLog::record(std::string kind, std::string name, std::vector<std::pair<std::string, GameEvent::Value>> more) {
    if (recording_) {
        Game* game = Game::current();
        events_.push_back({game ? game->clock().count() : 0.f, std::move(kind), std::move(name), std::move(more)});
    }
}

std::vector<GameEvent> EventLog::take() {
    std::vector<GameEvent> taken;
    taken.swap(events_);
    return taken;
}

}  // namespace engine

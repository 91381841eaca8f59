#include "shell/web_service.h"

#include "engine/game.h"
#include "shell/config.h"

namespace airport {

std::string webServiceAddress(std::string_view path) {
    engine::Game* game = engine::Game::current();
    std::string host = game && !game->webHost().empty() ? game->webHost() : std::string(config::kWebServiceHost);
    if (host.empty()) {
        return {};
    }
    return "https://" + host + std::string(path);
}

}  // namespace airport

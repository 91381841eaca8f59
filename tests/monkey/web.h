#pragma once
// The maker's web service as the child's device meets it: an HTTPS peer on loopback that serves good replies with
// pictures for the poster, the new-game icon and the more-games list, and a client for the game that lets each reply
// in at a moment of the seed's choosing, so that replies come late and out of turn and a seed still plays the same
// every time.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/services.h"

namespace airport::testing {
class HttpsPeer;
}  // namespace airport::testing

namespace airport::monkey {

class WebStandIn {
public:
    WebStandIn();
    ~WebStandIn();
    WebStandIn(const WebStandIn&) = delete;
    WebStandIn& operator=(const WebStandIn&) = delete;

    // HOST:PORT of the web service, for the game to name.
    std::string host() const;
    // A client for one start of the app: replies come in through it at random frames, and with `prompt` at every one.
    std::unique_ptr<engine::WebClient> connect(std::uint32_t dice, const bool& prompt);
    // The requests that the peer answered so far.
    std::size_t requests() const;

private:
    std::unique_ptr<testing::HttpsPeer> peer_;
};

}  // namespace airport::monkey

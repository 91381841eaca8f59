#pragma once
// Web requests as the game makes them: a GET whose reply comes back later as a call on the game thread. A request
// that cannot be sent (no client, an address that is neither http nor https) fails in the next frame.

#include <functional>
#include <string>
#include <vector>

#include "services.h"

namespace engine {

class EventLog;

class Web {
public:
    Web(WebClient* client, EventLog& events) : client_(client), events_(events) {}
    void get(const std::string& url, std::function<void(WebReply)> done);
    // Delivers what has arrived; with `wait`, first waits for every request in flight.
    void deliver(bool wait);

private:
    WebClient* client_;
    EventLog& events_;
    std::vector<std::function<void()>> failures_;
};

}  // namespace engine

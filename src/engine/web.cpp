/*
 * Passes requests to the client and queues those it cannot send, so that their call-backs also
 * wait for deliver().
 */
#include "web.h"

#include "events.h"
#include "host.h"

namespace engine {

void Web::get(const std::string& url, std::function<void(WebReply)> done) {
    events_.record("request", url);
    if (!client_ || !isWebAddress(url)) {
        failures_.push_back([done = std::move(done)] { done(WebReply{false, 0, {}, "the request cannot be sent"}); });
        return;
    }
    client_->get(url, std::move(done));
}

void Web::deliver(bool wait) {
    std::vector<std::function<void()>> failed;
    // Emptied first, because a call-back may call get() and add to failures_ during the loop.
    failed.swap(failures_);
    for (auto& fail : failed) {
        fail();
    }
    if (client_) {
        client_->poll(wait);
    }
}

}  // namespace engine

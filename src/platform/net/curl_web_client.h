#pragma once
// The game's web client on libcurl. One worker thread drives every request at once; replies wait in a queue until the
// game thread polls, and each `done` is called there. Only http and https are spoken, redirects included, with
// certificates and host names checked, and every request is bounded in time and in size. Destroying the client drops
// whatever is in flight at once and calls no `done`.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/services.h"
#include "engine/time.h"

namespace platform {

struct WebSettings {
    engine::Seconds connectTimeout = engine::Seconds{10};
    // For the whole request, redirects included.
    engine::Seconds timeout = engine::Seconds{30};
    // A request that moves less than a byte a second for this long is dropped.
    engine::Seconds stallTimeout = engine::Seconds{10};
    // A longer body fails the request.
    std::size_t maxBody = std::size_t{8} << 20;
    long maxRedirects = 5;
    // A PEM file of certificates to trust in place of the system's bundle; empty for the system's.
    std::string caFile;
};

class CurlWebClient : public engine::WebClient {
public:
    explicit CurlWebClient(WebSettings settings = {});
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    void get(const std::string& url, std::function<void(engine::WebReply)> done) override;
    void poll(bool wait) override;

private:
    class Worker;

    std::unique_ptr<Worker> worker_;
    // Touched by the game thread alone: the worker knows requests by number and never sees a `done`.
    std::map<std::uint64_t, std::function<void(engine::WebReply)>> waiting_;
    std::uint64_t lastRequest_ = 0;
};

}  // namespace platform

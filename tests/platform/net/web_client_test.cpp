/*
 * Drives CurlWebClient against the local servers of Peers. Requests start with get, but their
 * callbacks are expected to run only inside poll, on the thread that calls it. One test goes
 * through a table of single requests and checks each reply, one checks what a waiting poll
 * delivers when several requests are in flight, and one destroys the client with requests
 * outstanding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "peers.h"
#include "platform/net/curl_web_client.h"

namespace {

using namespace std::chrono_literals;
using engine::WebReply;
using platform::CurlWebClient;
using platform::WebSettings;

// Short limits, so that the failures come quickly.
WebSettings quick() {
    // The cap is 65536 bytes and /big sends 65537, so that body is too long by a single byte.
    // Three redirects leave room for the one hop that /to-hello needs.
    return {
        .connectTimeout = 1s,
        .timeout = 1s,
        .stallTimeout = 1s,
        .maxBody = Peers::kBigBody - 1,
        .maxRedirects = 3,
    };
}

// A `done` that checks it is called only from poll, on the thread that polls, and once.
class Delivery {
public:
    // The callback holds a pointer to this object, so the Delivery must still exist whenever the
    // client may deliver.
    std::function<void(WebReply)> done() {
        return [this](WebReply reply) {
            EXPECT_TRUE(polling_) << "delivered outside poll";
            EXPECT_EQ(std::this_thread::get_id(), pollingThread_);
            EXPECT_FALSE(reply_) << "delivered twice";
            reply_ = std::move(reply);
        };
    }
    void poll(CurlWebClient& client, bool wait) {
        // The flag is up only during the call, so a reply delivered from inside get, or between
        // two polls, fails the check in done.
        polling_ = true;
        client.poll(wait);
        polling_ = false;
    }
    // Polls without waiting until the reply is in, for a few seconds at most.
    void pollUntilDelivered(CurlWebClient& client) {
        // On running out of time this returns with no reply and reports nothing; the caller has to
        // check reply itself.
        for (auto until = std::chrono::steady_clock::now() + 5s; !reply_ && std::chrono::steady_clock::now() < until;) {
            poll(client, false);
            std::this_thread::sleep_for(2ms);
        }
    }
    const std::optional<WebReply>& reply() const { return reply_; }

private:
    bool polling_ = false;
    // Taken at construction, so the thread that creates the object must also be the one that
    // polls.
    std::thread::id pollingThread_ = std::this_thread::get_id();
    std::optional<WebReply> reply_;
};

// Each test gets servers of its own, so a stall seen in one test does not satisfy waitForStall in
// another.
class WebClient : public testing::Test {
protected:
    Peers peers;
};

TEST_F(WebClient, RepliesFollowTheRules) {
    enum class Peer { Plain, Secure, SecureByAddress, Nobody };
    struct Case {
        const char* name;
        Peer peer;
        const char* path;
        bool trustTheTestCertificate;
        bool ok;
        // 0 where no HTTP response came: refused, timed out or failed in the TLS handshake. A
        // failed request can still carry a status, as with /big, whose 200 arrives before the body
        // grows too long.
        long status;
        std::string body;  // checked for successes and refusals by status
    };
    const Case cases[] = {
        {"a 200 with a body", Peer::Plain, "/hello", false, true, 200, "hello"},
        {"a redirect within http", Peer::Plain, "/to-hello", false, true, 200, "hello"},
        {"a 404", Peer::Plain, "/missing", false, false, 404, "not here"},
        {"connection refused", Peer::Nobody, "/hello", false, false, 0, ""},
        {"a stalled server past the time-out", Peer::Plain, "/stall", false, false, 0, ""},
        {"a body over the cap", Peer::Plain, "/big", false, false, 200, ""},
        {"an endless body", Peer::Plain, "/endless", false, false, 200, ""},
        {"a redirect to a file: address", Peer::Plain, "/to-file", false, false, 302, ""},
        {"an untrusted certificate", Peer::Secure, "/hello", false, false, 0, ""},
        {"a trusted certificate", Peer::Secure, "/hello", true, true, 200, "hello"},
        {"a trusted certificate for another host name", Peer::SecureByAddress, "/hello", true, false, 0, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        WebSettings settings = quick();
        if (test.trustTheTestCertificate) {
            // Without this the certificate, which signs itself, leads to no authority that the
            // client knows, and the connection must fail.
            settings.caFile = peers.certificateFile();
        }
        std::string url = test.peer == Peer::Plain             ? peers.plain(test.path)
                          : test.peer == Peer::Secure          ? peers.secure(test.path)
                          : test.peer == Peer::SecureByAddress ? peers.secureByAddress(test.path)
                                                               : peers.nobody(test.path);
        CurlWebClient client(settings);
        Delivery delivery;
        auto started = std::chrono::steady_clock::now();
        client.get(url, delivery.done());
        delivery.pollUntilDelivered(client);

        // The reply is dereferenced next, so a missing one has to end the test here.
        ASSERT_TRUE(delivery.reply());
        const WebReply& reply = *delivery.reply();
        EXPECT_EQ(reply.ok, test.ok) << reply.error;
        EXPECT_EQ(reply.status, test.status);
        EXPECT_EQ(reply.body, test.body);
        // An error text goes with every failure, a 404 included, and with no success.
        EXPECT_EQ(reply.error.empty(), test.ok);
        // The limits are one second each; the rest is slack for a slow machine.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    }
}

TEST_F(WebClient, WaitingPollDeliversEveryRequestInFlight) {
    CurlWebClient client(quick());
    std::vector<std::string> heard;
    auto hear = [&heard](const std::string& name) {
        return [&heard, name](const WebReply&) { heard.push_back(name); };
    };
    client.poll(true);  // nothing in flight: returns at once
    client.get(peers.plain("/stall"), hear("stall"));
    client.get(peers.plain("/missing"), hear("missing"));
    client.get(peers.plain("/hello"), [&](const WebReply& reply) {
        heard.push_back(reply.body);
        // The next request, from inside a delivery, as a reply that names a picture to fetch does.
        client.get(peers.plain("/to-hello"), hear("again"));
    });
    // Returns once the three requests have been delivered, the stalled one by its one-second
    // time-out. The request started inside the callback is left for the next poll, so exactly
    // three names are in.
    client.poll(true);
    // The order in which replies arrive is not fixed, so the names are sorted before the
    // comparison.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"hello", "missing", "stall"}));
    client.poll(true);
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard.back(), "again");
}

TEST_F(WebClient, DestroyingItWithAStalledRequestReturnsAtOnceAndDeliversNothing) {
    bool delivered = false;
    auto client = std::make_unique<CurlWebClient>();
    // One reply that has come in and waits for a poll, and one request that hangs.
    client->get(peers.plain("/hello"), [&delivered](const WebReply&) { delivered = true; });
    // Time for the reply to arrive; with no poll, it must stay undelivered.
    std::this_thread::sleep_for(100ms);
    client->get(peers.plain("/stall"), [&delivered](const WebReply&) { delivered = true; });
    ASSERT_TRUE(peers.waitForStall());
    std::this_thread::sleep_for(50ms);  // until the worker has nothing to do but wait

    auto started = std::chrono::steady_clock::now();
    client.reset();
    // Far less than the 10 seconds for which /stall may hold its answer, so the destructor cannot
    // have waited for the server.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 200ms);
    EXPECT_FALSE(delivered);
}

}  // namespace

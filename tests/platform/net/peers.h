#pragma once
// The servers that the web client's tests talk to, on loopback: one plain, one with TLS under a certificate made for
// the run, and a port where nobody listens. Each serves the same few paths:
//
//     /hello     200 "hello"            /missing   404
//     /to-hello  a redirect to /hello   /to-file   a redirect to a file: address
//     /big       a body of kBigBody     /endless   a body that never ends
//     /stall     an answer that waits until the peers are released or gone

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class Peers {
public:
    static constexpr std::size_t kBigBody = 64 * 1024 + 1;

    Peers();
    ~Peers();
    Peers(const Peers&) = delete;
    Peers& operator=(const Peers&) = delete;

    std::string plain(const std::string& path) const;
    // By the name that the certificate carries, and by an address that it does not.
    std::string secure(const std::string& path) const;
    std::string secureByAddress(const std::string& path) const;
    std::string nobody(const std::string& path) const;
    // The certificate that the secure server shows, which signs itself.
    const std::string& certificateFile() const { return certificate_; }

    // Waits, at most a few seconds, until a request has reached /stall.
    bool waitForStall();

private:
    void serve(httplib::Server& server);

    std::string folder_;
    std::string certificate_;
    std::string key_;
    std::unique_ptr<httplib::Server> plain_;
    std::unique_ptr<httplib::SSLServer> secure_;
    int plainPort_ = 0;
    int securePort_ = 0;
    int nobodyPort_ = 0;
    std::thread plainThread_;
    std::thread secureThread_;

    std::mutex lock_;
    std::condition_variable changed_;
    bool stalled_ = false;
    bool released_ = false;
};

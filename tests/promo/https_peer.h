#pragma once
// A web service on loopback for the cross-promotion's tests: an HTTPS server on 127.0.0.1 under a certificate made for
// the run (for "localhost" and 127.0.0.1, signing itself), that answers each path as the test scripted it: a body with
// a status, an answer that stalls until released, a body that never ends, or one cut off half way. A path that nobody
// scripted answers 404. The server stops when the peer goes, and by itself once its lifetime is over, so that no test
// can leave it running or hang on it.
//
//     HttpsPeer peer;
//     peer.on("/webservice/api/banner/13", PeerReply::json(R"({"banner1":[...]})"));
//     platform::CurlWebClient web({.caFile = peer.certificateFile()});
//     ... engine::Platform{.web = &web, .webHost = peer.host()} ...

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace airport::testing {

// How the peer answers one path.
struct PeerReply {
    enum class Kind {
        Whole,    // the status and the body
        Stall,    // nothing until the peer releases its stalls, then the status and the body
        Endless,  // a chunked body that goes on until the client gives up (or far past any cap)
        Cut,      // announces twice the body's length, sends the body and hangs up
    };

    Kind kind = Kind::Whole;
    int status = 200;
    std::string body;
    std::string type = "application/json";

    static PeerReply json(std::string body) { return {.body = std::move(body)}; }
    static PeerReply picture(std::string bytes) { return {.body = std::move(bytes), .type = "image/png"}; }
    static PeerReply error(int status) { return {.status = status, .body = "{}"}; }
    static PeerReply stall(std::string body = "{}") { return {.kind = Kind::Stall, .body = std::move(body)}; }
    static PeerReply endless() { return {.kind = Kind::Endless}; }
    static PeerReply cut(std::string body) { return {.kind = Kind::Cut, .body = std::move(body)}; }
};

class HttpsPeer {
public:
    explicit HttpsPeer(std::chrono::seconds lifetime = std::chrono::seconds{120}) {
        std::string pattern = (std::filesystem::temp_directory_path() / "promo-peer-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            throw std::runtime_error("no folder for the peer's certificate");
        }
        folder_ = pattern;
        certificate_ = folder_ + "/peer-certificate.pem";
        const std::string key = folder_ + "/peer-key.pem";
        writeSelfSignedCertificate(certificate_, key);

        server_ = std::make_unique<httplib::SSLServer>(certificate_.c_str(), key.c_str());
        server_->Get(
            ".*", [this](const httplib::Request& request, httplib::Response& response) { answer(request, response); });
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) {
            throw std::runtime_error("the peer cannot listen on loopback");
        }
        listening_ = std::thread([this] { server_->listen_after_bind(); });
        // A server stopped before it runs would never stop; connections wait in the queue meanwhile.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds{5};
        while (!server_->is_running() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds{1});
        }
        watchdog_ = std::thread([this, lifetime] {
            std::unique_lock guard(lock_);
            changed_.wait_for(guard, lifetime, [this] { return stopping_; });
            stopping_ = true;
            guard.unlock();
            changed_.notify_all();
            server_->stop();
        });
    }

    ~HttpsPeer() {
        {
            std::lock_guard guard(lock_);
            stopping_ = true;
        }
        changed_.notify_all();
        watchdog_.join();
        listening_.join();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    HttpsPeer(const HttpsPeer&) = delete;
    HttpsPeer& operator=(const HttpsPeer&) = delete;

    // From now on the path answers so; a later call for the same path replaces the earlier one.
    void on(const std::string& path, PeerReply reply) {
        std::lock_guard guard(lock_);
        script_[path] = std::move(reply);
    }

    // HOST:PORT as the game names its web service's host; the certificate carries the name.
    std::string host() const { return "localhost:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return "https://" + host() + path; }
    // The certificate to trust for the peer.
    const std::string& certificateFile() const { return certificate_; }

    // The paths asked for so far, in the order they came.
    std::vector<std::string> requests() const {
        std::lock_guard guard(lock_);
        return requests_;
    }
    std::size_t count(const std::string& path) const {
        std::lock_guard guard(lock_);
        return static_cast<std::size_t>(std::count(requests_.begin(), requests_.end(), path));
    }

    // Waits, a few seconds at most, until `stalls` answers are held back.
    bool waitForStalls(int stalls = 1) {
        std::unique_lock guard(lock_);
        return changed_.wait_for(guard, std::chrono::seconds{5}, [&] { return stalled_ >= stalls || stopping_; }) &&
               stalled_ >= stalls;
    }
    // Lets the stalled answers go; those that come later stall again.
    void release() {
        {
            std::lock_guard guard(lock_);
            ++releases_;
            stalled_ = 0;
        }
        changed_.notify_all();
    }

    // HOST:PORT of a loopback port where nobody listens, so that a connection is refused.
    static std::string refusingHost() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        (void)::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return "localhost:" + std::to_string(ntohs(address.sin_port));
    }

private:
    void answer(const httplib::Request& request, httplib::Response& response) {
        PeerReply reply;
        {
            std::unique_lock guard(lock_);
            requests_.push_back(request.path);
            changed_.notify_all();
            auto scripted = script_.find(request.path);
            if (scripted == script_.end()) {
                response.status = 404;
                response.set_content("{}", "application/json");
                return;
            }
            reply = scripted->second;
            if (reply.kind == PeerReply::Kind::Stall) {
                ++stalled_;
                changed_.notify_all();
                const int release = releases_;
                changed_.wait(guard, [&] { return releases_ != release || stopping_; });
            }
        }
        response.status = reply.status;
        switch (reply.kind) {
        case PeerReply::Kind::Whole:
        case PeerReply::Kind::Stall:
            response.set_content(reply.body, reply.type);
            break;
        case PeerReply::Kind::Endless:
            response.set_chunked_content_provider(reply.type, [this](std::size_t offset, httplib::DataSink& sink) {
                static const std::string chunk(std::size_t{16} << 10, '[');
                if (offset > (std::size_t{256} << 20) || stopped()) {
                    sink.done();
                    return true;
                }
                return sink.write(chunk.data(), chunk.size());
            });
            break;
        case PeerReply::Kind::Cut: {
            auto body = std::make_shared<std::string>(reply.body);
            response.set_content_provider(body->size() * 2 + 1, reply.type,
                                          [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              if (offset >= body->size()) {
                                                  return false;  // hangs up short of the announced length
                                              }
                                              return sink.write(body->data() + offset, body->size() - offset);
                                          });
            break;
        }
        }
    }

    bool stopped() const {
        std::lock_guard guard(lock_);
        return stopping_;
    }

    static void writeSelfSignedCertificate(const std::string& certificatePath, const std::string& keyPath) {
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
        std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
        if (!key || !certificate) {
            throw std::runtime_error("no throw-away certificate");
        }
        X509* made = certificate.get();
        X509_set_version(made, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(made), 7);
        X509_gmtime_adj(X509_getm_notBefore(made), -300);
        X509_gmtime_adj(X509_getm_notAfter(made), 2L * 24 * 60 * 60);
        X509_set_pubkey(made, key.get());
        X509_NAME* subject = X509_get_subject_name(made);
        X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1,
                                   -1, 0);
        X509_set_issuer_name(made, subject);
        for (auto [nid, value] : {std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                                  std::pair{NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1"}}) {
            X509V3_CTX context;
            X509V3_set_ctx_nodb(&context);
            X509V3_set_ctx(&context, made, made, nullptr, nullptr, 0);
            if (X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value)) {
                X509_add_ext(made, extension, -1);
                X509_EXTENSION_free(extension);
            }
        }
        if (X509_sign(made, key.get(), EVP_sha256()) == 0) {
            throw std::runtime_error("the throw-away certificate cannot be signed");
        }
        auto writePem = [](const std::string& path, auto&& write) {
            std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "w"), &std::fclose);
            if (!file || write(file.get()) == 0) {
                throw std::runtime_error("cannot write " + path);
            }
        };
        writePem(certificatePath, [&](FILE* file) { return PEM_write_X509(file, made); });
        writePem(keyPath, [&](FILE* file) {
            return PEM_write_PrivateKey(file, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        });
    }

    std::string folder_;
    std::string certificate_;
    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = 0;
    std::thread listening_;
    std::thread watchdog_;

    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::map<std::string, PeerReply> script_;
    std::vector<std::string> requests_;
    int stalled_ = 0;
    int releases_ = 0;
    bool stopping_ = false;
};

// --- Pictures to serve ---

using Pixel = std::array<std::uint8_t, 4>;

// A PNG file, RGBA, with the colour of each pixel from the upper left.
template <class Paint>
std::string pngOf(int width, int height, Paint paint) {
    auto be32 = [](std::string& out, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.push_back(static_cast<char>((value >> shift) & 0xff));
        }
    };
    std::string png("\x89PNG\r\n\x1a\n", 8);
    auto chunk = [&](const char* type, const std::string& data) {
        be32(png, static_cast<std::uint32_t>(data.size()));
        std::string typed = std::string(type, 4) + data;
        png += typed;
        be32(png, static_cast<std::uint32_t>(
                      crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
    };
    std::string header;
    be32(header, static_cast<std::uint32_t>(width));
    be32(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    chunk("IHDR", header);

    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');  // no filter on this row
        for (int x = 0; x < width; ++x) {
            const Pixel rgba = paint(x, y);
            raw.append(reinterpret_cast<const char*>(rgba.data()), rgba.size());
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return png;
}

inline std::string solidPng(int width, int height, Pixel rgba) {
    return pngOf(width, height, [rgba](int, int) { return rgba; });
}

// A PNG file whose header claims this size, with a few pixels of data behind it.
inline std::string pngClaiming(int width, int height) {
    std::string png = solidPng(2, 2, {255, 0, 0, 255});
    auto put32 = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            png[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
        }
    };
    // Width and height stand right after the signature, the chunk's length and its type; the chunk's check follows.
    put32(16, static_cast<std::uint32_t>(width));
    put32(20, static_cast<std::uint32_t>(height));
    put32(29, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17)));
    return png;
}

}  // namespace airport::testing

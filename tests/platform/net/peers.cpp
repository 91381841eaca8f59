/*
 * Runs two local HTTP servers, one plain and one with TLS, for as long as a Peers object lives.
 * The constructor writes a fresh certificate and key, registers the same handlers on both servers,
 * binds their ports and then starts one listening thread for each. The /stall handler shares two
 * flags with the test's thread under one mutex and condition variable: one tells the test that a
 * request has arrived, the other lets the request go. The destructor sets the second flag before
 * it stops the servers and joins their threads.
 */
#include "peers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

// The context names the certificate as both issuer and subject, as it signs itself. X509_add_ext
// stores a copy, so the extension made here is still ours to free; -1 appends it after those
// already there.
void addExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for "localhost" alone, valid for a day, that signs itself; and its key. Both as PEM files.
void makeCertificate(const std::string& certificatePath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    if (!key || !certificate) {
        throw std::runtime_error("cannot make a test certificate");
    }
    // The version field counts from zero: 2 means X.509 v3, the version that allows the extensions
    // added below.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Starting a minute in the past makes the certificate valid already when the first client
    // checks it.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24L * 60 * 60);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                               0);
    X509_set_issuer_name(certificate, name);
    addExtension(certificate, NID_basic_constraints, "critical,CA:TRUE");
    // The only name listed is localhost, with no entry for an address, so a client that checks
    // host names refuses the same server when it is reached as 127.0.0.1.
    addExtension(certificate, NID_subject_alt_name, "DNS:localhost");
    // The signature covers the fields and extensions set above, so signing has to come last.
    X509_sign(certificate, key, EVP_sha256());

    FILE* file = std::fopen(certificatePath.c_str(), "w");
    PEM_write_X509(file, certificate);
    std::fclose(file);
    file = std::fopen(keyPath.c_str(), "w");
    PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(file);
    X509_free(certificate);
    EVP_PKEY_free(key);
}

// A loopback port that was free a moment ago, so that a connection to it is refused.
int freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind lets the kernel pick a free one; getsockname then reads
    // back which it was. The socket never listens.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    (void)::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace

Peers::Peers() {
    std::string pattern = (std::filesystem::temp_directory_path() / "airport-peers-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a folder for the test certificate");
    }
    folder_ = pattern;
    certificate_ = folder_ + "/certificate.pem";
    key_ = folder_ + "/key.pem";
    makeCertificate(certificate_, key_);

    plain_ = std::make_unique<httplib::Server>();
    // The server loads both PEM files as it is constructed, so they must have been written by now.
    secure_ = std::make_unique<httplib::SSLServer>(certificate_.c_str(), key_.c_str());
    serve(*plain_);
    serve(*secure_);
    // Binding before the threads start means that the port numbers are known, and never change, by
    // the time a test asks for a URL.
    plainPort_ = plain_->bind_to_any_port("127.0.0.1");
    securePort_ = secure_->bind_to_any_port("127.0.0.1");
    nobodyPort_ = freePort();
    plainThread_ = std::thread([this] { plain_->listen_after_bind(); });
    secureThread_ = std::thread([this] { secure_->listen_after_bind(); });
    // A server stopped before it runs would never stop; connections wait in the queue meanwhile.
    for (auto until = std::chrono::steady_clock::now() + 5s;
         !(plain_->is_running() && secure_->is_running()) && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(1ms);
    }
}

Peers::~Peers() {
    {
        // Releasing comes before stopping: a handler still waiting in /stall would otherwise hold
        // up the joins below until its own 10 seconds ran out.
        std::lock_guard guard(lock_);
        released_ = true;
    }
    changed_.notify_all();
    plain_->stop();
    secure_->stop();
    plainThread_.join();
    secureThread_.join();
    // The threads have ended by now, so no server is still using the folder.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string Peers::plain(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(plainPort_) + path;
}
std::string Peers::secure(const std::string& path) const {
    return "https://localhost:" + std::to_string(securePort_) + path;
}
std::string Peers::secureByAddress(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(securePort_) + path;
}
std::string Peers::nobody(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(nobodyPort_) + path;
}

bool Peers::waitForStall() {
    // False means that 5 seconds passed without a request. The flag is never reset, so after the
    // first stalled request later calls return at once.
    std::unique_lock guard(lock_);
    return changed_.wait_for(guard, 5s, [this] { return stalled_; });
}

void Peers::serve(httplib::Server& server) {
    server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("hello", "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content("not here", "text/plain");
    });
    server.Get("/to-hello",
               [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/hello"); });
    server.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("file:///etc/hostname");
    });
    server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(kBigBody, 'x'), "application/octet-stream");
    });
    // It ends after all, far past any cap that a test sets, so that a client that never stops cannot hang a test.
    server.Get("/endless", [](const httplib::Request&, httplib::Response& response) {
        auto endless = [](std::size_t offset, httplib::DataSink& sink) {
            static const std::string chunk(std::size_t{16} * 1024, 'x');
            // The offset counts the bytes sent so far. At 16 KiB a chunk it equals 64 MiB after
            // 4096 chunks, which is not yet past the limit, so one more chunk goes out before the
            // body ends.
            if (offset > (std::size_t{64} << 20)) {
                sink.done();
                return true;
            }
            return sink.write(chunk.data(), chunk.size());
        };
        response.set_chunked_content_provider("application/octet-stream", endless);
    });
    server.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
        std::unique_lock guard(lock_);
        stalled_ = true;
        changed_.notify_all();
        // Waiting gives up the mutex, so waitForStall and the destructor can take it while the
        // request hangs. Released or not, the handler answers after 10 seconds at most.
        changed_.wait_for(guard, 10s, [this] { return released_; });
        response.set_content("late", "text/plain");
    });
}

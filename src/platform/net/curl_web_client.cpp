/*
 * Fetches web pages on a thread of its own and hands the replies back on the thread that polls. A
 * get files its callback under a new number and queues the URL with the worker, whose loop starts
 * it, drives curl and stores the reply under that number; poll collects the stored replies and
 * runs their callbacks. The queue, the replies and the count of requests in flight are shared
 * under one lock, while the callbacks stay outside it, so get and poll belong on the same thread.
 */
#include "curl_web_client.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct Arrival {
    std::uint64_t request;
    engine::WebReply reply;
};

engine::WebReply failure(std::string why) { return {false, 0, {}, std::move(why)}; }

long milliseconds(engine::Seconds time) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(time).count());
}

// One request on its way: the curl handle and the body as it comes in.
struct Transfer {
    // The handle keeps pointers to this object and its error buffer, so a Transfer must not move
    // in memory; it is not copyable and is held by unique_ptr.
    std::uint64_t request = 0;
    CURL* easy = nullptr;
    std::size_t maxBody = 0;
    std::string body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy) {
            curl_easy_cleanup(easy);
        }
    }
};

// Taking fewer bytes than offered makes curl end the request with a write error.
std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    std::size_t length = size * count;
    // The body never grows past maxBody, so this subtraction cannot wrap, as adding length to the
    // size might. With a limit of 100 and 90 bytes held, 10 more are kept and 11 are refused.
    if (length > transfer.maxBody - transfer.body.size()) {
        transfer.tooLarge = true;
        return 0;
    }
    transfer.body.append(data, length);
    return length;
}

// Sets the options that keep a request safe and bounded. False when libcurl refuses one, so that no request goes out
// with a rule missing.
bool configure(Transfer& transfer, const std::string& url, const WebSettings& settings) {
    CURL* easy = transfer.easy;
    // Curl counts the stall time in whole seconds and takes 0 as no limit, so a count that rounds
    // to 0 is raised to 1.
    long stall = std::max(1L, std::lround(settings.stallTimeout.count()));
    // After the first refusal `ok` stays false and the remaining required options are skipped.
    bool ok = curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_MAXREDIRS, settings.maxRedirects) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    if (!settings.caFile.empty()) {
        ok = ok && curl_easy_setopt(easy, CURLOPT_CAINFO, settings.caFile.c_str()) == CURLE_OK;
    }
    ok = ok && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(settings.connectTimeout)) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(settings.timeout)) == CURLE_OK;
    // Together with the next option: a transfer averaging under 1 byte a second for `stall`
    // seconds is ended.
    ok = ok && curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, stall) == CURLE_OK;
    auto maxBody = static_cast<curl_off_t>(settings.maxBody);
    // This lets curl refuse a reply by its announced length; keepBody counts the bytes that really
    // come, announced or not.
    ok = ok && curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, maxBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keepBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer) == CURLE_OK;
    // Signals are no way to time out a thread.
    ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    // Niceties, which an older libcurl may lack: a name lookup in progress is abandoned on quitting rather than
    // waited for, and replies may come compressed.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    return ok;
}

engine::WebReply replyTo(Transfer& transfer, CURLcode result) {
    engine::WebReply reply;
    // Curl writes a long here, 0 if no response came. A transfer that breaks off after its headers
    // can thus report status 200 with `ok` false.
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &reply.status);
    // Part of a body is no body: a request that broke off delivers none.
    if (result != CURLE_OK) {
        if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            reply.error = fmt::format("the reply is longer than {} bytes", transfer.maxBody);
        } else {
            // The error buffer holds the more precise text but may be empty; then the general text
            // for the code serves.
            reply.error = transfer.error[0] ? transfer.error : curl_easy_strerror(result);
        }
        return reply;
    }
    reply.body = std::move(transfer.body);
    // An error status still delivers its body: a 404 gives `ok` false, the page and "the server
    // answered 404".
    if (reply.status >= 400) {
        reply.error = fmt::format("the server answered {}", reply.status);
        return reply;
    }
    reply.ok = true;
    return reply;
}

}  // namespace

// The thread that runs the transfers, and what it shares with the game thread under one lock.
class CurlWebClient::Worker {
public:
    explicit Worker(WebSettings settings) : settings_(std::move(settings)) {
        // The static makes curl's global set-up run once per process, however many workers are
        // made.
        static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = initialised == CURLE_OK ? curl_multi_init() : nullptr;
        if (multi_) {
            // Started in the constructor's body, once the lock and queues declared after thread_
            // exist, because run uses them at once.
            thread_ = std::thread([this] { run(); });
        }
    }

    // Wakes the thread from its wait and lets every transfer go; nothing in flight is waited for.
    ~Worker() {
        if (!multi_) {
            return;
        }
        {
            std::lock_guard guard(lock_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        // The thread must be gone before the multi handle is freed, as run uses it up to its last
        // step.
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void send(std::uint64_t request, const std::string& url) {
        {
            std::lock_guard guard(lock_);
            if (!multi_) {
                // No thread will call arrive for this request, so the failure is stored here and
                // inFlight_ is left alone; a waiting take does not block on it.
                arrived_.push_back({request, failure("the web client could not start")});
                return;
            }
            queued_.emplace_back(request, url);
            // Counted under the same lock as the queueing, so take never sees a queued request
            // that is not in flight.
            ++inFlight_;
        }
        // A wakeup sent while the thread is not polling makes its next poll return at once, so a
        // request queued in between is not delayed.
        curl_multi_wakeup(multi_);
    }

    // The replies that have arrived; with `wait`, once no request is in flight.
    std::vector<Arrival> take(bool wait) {
        std::unique_lock guard(lock_);
        if (wait) {
            settled_.wait(guard, [this] { return inFlight_ == 0; });
        }
        return std::exchange(arrived_, {});
    }

private:
    void run() {
        std::map<CURL*, std::unique_ptr<Transfer>> transfers;
        while (true) {
            std::vector<std::pair<std::uint64_t, std::string>> starting;
            {
                std::lock_guard guard(lock_);
                if (stopping_) {
                    // Requests still in queued_ are dropped here without a reply.
                    break;
                }
                // Swapped out so that the lock is free during curl's work; start may call arrive,
                // which takes the same lock.
                starting.swap(queued_);
            }
            for (auto& [request, url] : starting) {
                start(request, url, transfers);
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                if (message->msg != CURLMSG_DONE) {
                    continue;
                }
                // The message is valid only until its handle is removed, so handle and result are
                // copied first.
                CURL* easy = message->easy_handle;
                CURLcode result = message->data.result;
                curl_multi_remove_handle(multi_, easy);
                auto found = transfers.find(easy);
                arrive(found->second->request, replyTo(*found->second, result));
                // Erasing destroys the Transfer and its handle, so it comes after the handle has
                // left the multi and replyTo has read from it.
                transfers.erase(found);
            }
            // Sleeps until there is network activity, a curl timer is due, a wakeup comes or a
            // second has passed.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        for (auto& [easy, transfer] : transfers) {
            // Handles must leave the multi before the map's end frees them.
            curl_multi_remove_handle(multi_, easy);
        }
    }

    void start(std::uint64_t request, const std::string& url, std::map<CURL*, std::unique_ptr<Transfer>>& transfers) {
        auto transfer = std::make_unique<Transfer>();
        transfer->request = request;
        transfer->maxBody = settings_.maxBody;
        transfer->easy = curl_easy_init();
        if (!transfer->easy || !configure(*transfer, url, settings_)) {
            // On these early returns the Transfer's destructor frees the handle.
            arrive(request, failure("the request could not be set up"));
            return;
        }
        if (curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
            arrive(request, failure("the request could not be started"));
            return;
        }
        CURL* easy = transfer->easy;
        transfers.emplace(easy, std::move(transfer));
    }

    void arrive(std::uint64_t request, engine::WebReply reply) {
        {
            std::lock_guard guard(lock_);
            // Stored and counted down under one lock, so a take woken at 0 finds this reply too.
            arrived_.push_back({request, std::move(reply)});
            --inFlight_;
        }
        settled_.notify_all();
    }

    const WebSettings settings_;
    CURLM* multi_ = nullptr;
    std::thread thread_;

    std::mutex lock_;
    std::condition_variable settled_;
    std::vector<std::pair<std::uint64_t, std::string>> queued_;
    std::vector<Arrival> arrived_;
    int inFlight_ = 0;
    bool stopping_ = false;
};

CurlWebClient::CurlWebClient(WebSettings settings) : worker_(std::make_unique<Worker>(std::move(settings))) {}

CurlWebClient::~CurlWebClient() = default;

void CurlWebClient::get(const std::string& url, std::function<void(engine::WebReply)> done) {
    // The callback runs from poll even when the request fails at once, never from inside get.
    waiting_.emplace(++lastRequest_, std::move(done));
    worker_->send(lastRequest_, url);
}

void CurlWebClient::poll(bool wait) {
    for (auto& [request, reply] : worker_->take(wait)) {
        auto found = waiting_.find(request);
        if (found == waiting_.end()) {
            continue;
        }
        // Out of the table first: a `done` may well start the next request.
        auto done = std::move(found->second);
        waiting_.erase(found);
        if (done) {
            done(std::move(reply));
        }
    }
}

}  // namespace platform

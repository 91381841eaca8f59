#include "web.h"

#include <map>
#include <random>
#include <utility>
#include <vector>

#include "platform/net/curl_web_client.h"
#include "promo/https_peer.h"
#include "promo/more_games_fixture.h"
#include "promo/ring_alert.h"

namespace airport::monkey {

namespace {

using testing::PeerReply;

// Long enough for the longest seed of a long run; the peer stops by itself after it.
constexpr std::chrono::hours kPeerLifetime{2};
// As many games as the list shows: with fewer, its last places wait for icons that never come.
constexpr int kListedGames = testing::kGames;
// A reply that has arrived comes in at a frame with this chance: a third of a second late on average, now and then
// several seconds.
constexpr std::uint32_t kReplyEvery = 20;

// A poster of its slot's colour, with stripes, as big as the poster's place; made once for every peer.
const std::string& posterPicture(int slot, bool landscape) {
    static const auto kPictures = [] {
        std::map<std::pair<int, bool>, std::string> pictures;
        for (int each = 1; each <= RingAlert::kSlots; ++each) {
            const auto shade = static_cast<std::uint8_t>(50 * each);
            for (bool wide : {true, false}) {
                pictures[{each, wide}] = testing::pngOf(wide ? 900 : 680, wide ? 680 : 900, [shade](int x, int) {
                    return testing::Pixel{shade, static_cast<std::uint8_t>(x % 64 < 32 ? 200 : 90), 120, 255};
                });
            }
        }
        return pictures;
    }();
    return kPictures.at({slot, landscape});
}

// Every slot of the banner reply advertises a game of its own.
std::string bannerReply(const testing::HttpsPeer& peer) {
    std::string reply = "{";
    for (int slot = 1; slot <= RingAlert::kSlots; ++slot) {
        const std::string stem = "/posters/" + std::to_string(slot);
        reply += (slot > 1 ? "," : "") + std::string("\"banner") + std::to_string(slot) + R"(":[{"bannerlandscape":")" +
                 peer.url(stem + "-landscape.png") + R"(","bannerportrait":")" + peer.url(stem + "-portrait.png") +
                 R"(","ituneslink":")" + testing::storeLink(100 + slot) + "\"}]";
    }
    return reply + "}";
}

// The client of one start of the app. Every frame it waits for what is in flight, so that what has arrived does not
// hang on the machine's timing; then each reply that has arrived comes in at a frame of the dice's choosing, on its
// own, so that a later request's reply may well come first.
class LateWeb : public engine::WebClient {
public:
    LateWeb(const std::string& caFile, std::uint32_t dice, const bool& prompt)
        : dice_(dice),
          prompt_(prompt),
          client_(std::make_unique<platform::CurlWebClient>(platform::WebSettings{.caFile = caFile})) {}

    void get(const std::string& url, std::function<void(engine::WebReply)> done) override {
        const std::uint64_t request = next_++;
        waiting_[request] = std::move(done);
        client_->get(url, [this, request](engine::WebReply reply) { arrived_[request] = std::move(reply); });
    }

    void poll(bool wait) override {
        client_->poll(true);
        std::vector<std::uint64_t> due;
        for (const auto& entry : arrived_) {
            if (wait || prompt_ || dice_() % kReplyEvery == 0) {
                due.push_back(entry.first);
            }
        }
        for (std::uint64_t request : due) {
            // Out of the tables first: a `done` may well start the next request.
            engine::WebReply reply = std::move(arrived_.at(request));
            arrived_.erase(request);
            auto done = std::move(waiting_.at(request));
            waiting_.erase(request);
            done(std::move(reply));
        }
    }

private:
    std::mt19937 dice_;
    const bool& prompt_;
    std::uint64_t next_ = 0;
    std::map<std::uint64_t, std::function<void(engine::WebReply)>> waiting_;
    std::map<std::uint64_t, engine::WebReply> arrived_;
    // Last, so that it goes first, and drops what is in flight before the tables go.
    std::unique_ptr<platform::CurlWebClient> client_;
};

}  // namespace

WebStandIn::WebStandIn() : peer_(std::make_unique<testing::HttpsPeer>(kPeerLifetime)) {
    for (int slot = 1; slot <= RingAlert::kSlots; ++slot) {
        const std::string stem = "/posters/" + std::to_string(slot);
        peer_->on(stem + "-landscape.png", PeerReply::picture(posterPicture(slot, true)));
        peer_->on(stem + "-portrait.png", PeerReply::picture(posterPicture(slot, false)));
    }
    peer_->on(testing::kBannerPath, PeerReply::json(bannerReply(*peer_)));
    peer_->on("/icons/new-game.png", PeerReply::picture(testing::iconPicture(kListedGames)));
    peer_->on(testing::kSingleGamePath,
              PeerReply::json(testing::singleGameReply(peer_->url("/icons/new-game.png"), testing::storeLink(0))));
    std::vector<std::string> games;
    for (int game = 0; game < kListedGames; ++game) {
        const std::string icon = testing::iconPath(game);
        peer_->on(icon, PeerReply::picture(testing::iconPicture(game)));
        games.push_back(testing::gameRecord(peer_->url(icon), testing::storeLink(game), testing::gameName(game)));
    }
    peer_->on(testing::kMoreGamesPath, PeerReply::json(testing::gamesReply(games)));
}

WebStandIn::~WebStandIn() = default;

std::string WebStandIn::host() const { return peer_->host(); }

std::unique_ptr<engine::WebClient> WebStandIn::connect(std::uint32_t dice, const bool& prompt) {
    return std::make_unique<LateWeb>(peer_->certificateFile(), dice, prompt);
}

std::size_t WebStandIn::requests() const { return peer_->requests().size(); }

}  // namespace airport::monkey

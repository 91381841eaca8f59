#pragma once
// The one road by which the cross-promotion talks to the maker's web service. Each of its three users (the poster,
// the more-games list, the new-game icon) asks one JSON service with a GET, keeps the reply's body in a file of its
// own in the writable folder, reads that file back and parses it, and then fetches the pictures it names one at a
// time, each turned into a texture on the game thread.
//
// A reply may come long after its requester has left the screen. So a client belongs to its requester (a member of
// the requesting node, or of something that node owns), and a reply looks at the requester through a weak handle
// before it touches anything of it:
//
//   - the user's gate first, over the shared state alone (the poster's AlertIndex 201, the list's
//     AlertIndex_MoreGame 200): while it does not hold, the reply is dropped unseen;
//   - then, when Play has been pressed on the main menu (isSplash false), only the user's `afterPlay` runs, which
//     touches shared state alone, so that the scene running by then can take the signal;
//   - when the requester is gone while isSplash still holds, a newer main menu runs with requesters of its own: the
//     reply is dropped, and changes no file, no global and no node;
//   - only a requester that is still there sees its failure, its records and its pictures.
//
// What the web sends is outside input. A body is written to its file in one step, so a file that was good is never
// left half written; it is parsed without recursion, whatever its depth, and only as valid UTF-8; a record is taken
// only when the whole reply has the expected form; and a picture is decoded only when it is a PNG or JPEG file of a
// sensible size. Addresses other than http and https are never fetched.
//
//     client = std::make_unique<PromoClient>(kBannerService, *this, PromoHandlers{
//         .gate = [] { return AlertIndex == kLivePoster; },
//         .afterPlay = [] { AlertIndex = 0; RingIndex = ring::kClosed; },
//         .failed = [this] { endPoster(); },
//         .empty = [this] { endPoster(); },
//         .read = [this](const rapidjson::Document& reply) { return readBanner(reply); },
//         .picture = [this](std::shared_ptr<engine::Texture> picture) { showPoster(std::move(picture)); },
//     });
//     client->send();

#include <rapidjson/document.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics.h"
#include "engine/node.h"
#include "engine/services.h"

namespace airport {

// One service of the web service: where it answers and where its last good reply is kept.
struct PromoService {
    const char* member;     // the member that its reply holds its records under (the poster adds its slot)
    const char* path;       // on the web service's host
    const char* replyFile;  // in the writable folder
    bool logsPath;          // "Path= %s" when the reply is written
    bool logsDump;          // "Http Test, dump data: " before the reply is written
};

inline constexpr PromoService kBannerService{.member = "banner",
                                             .path = "/webservice/api/banner/13",
                                             .replyFile = "bannerFile.json",
                                             .logsPath = true,
                                             .logsDump = false};
inline constexpr PromoService kMoreGamesService{.member = "moregame",
                                                .path = "/webservice/api/moregames/13",
                                                .replyFile = "moregame.json",
                                                .logsPath = true,
                                                .logsDump = true};
inline constexpr PromoService kSingleGameService{.member = "singlegame",
                                                 .path = "/webservice/api/singlegame/13",
                                                 .replyFile = "singlegame.json",
                                                 .logsPath = false,
                                                 .logsDump = false};

// A user's part in the road. `gate` and `afterPlay` run whether or not the requester is still there, so they touch
// shared state alone; every other handler runs only while the requester is there, and may use it. An empty handler
// does nothing (an empty gate always holds).
struct PromoHandlers {
    std::function<bool()> gate;
    // A reply (service or picture) that arrives after Play was pressed on the main menu.
    std::function<void()> afterPlay;
    // The service request failed; its three log lines are written already.
    std::function<void()> failed;
    // The reply file holds 2 bytes or fewer, or a reply that `read` did not take.
    std::function<void()> empty;
    // Reads the records of the parsed reply and starts the picture downloads; false when the reply is not of the
    // expected form, which then counts as empty. It must take nothing from a reply that it refuses (see readRecords).
    std::function<bool(const rapidjson::Document&)> read;
    // A picture arrived: its texture, or nothing when its bytes are not a picture that may be decoded.
    std::function<void(std::shared_ptr<engine::Texture>)> picture;
    // A picture request failed. Empty: nothing happens, and the gate and the late rule are not even looked at.
    std::function<void()> pictureFailed;
};

class PromoClient {
public:
    // `requester` must outlive the client (the client is its member, or a member of what it owns).
    PromoClient(const PromoService& service, engine::Node& requester, PromoHandlers handlers);
    PromoClient(const PromoClient&) = delete;
    PromoClient& operator=(const PromoClient&) = delete;

    // Sends the service request to the web service's host; the caller has checked that the device is online. Without a
    // host the request fails in the next frame, as any request that cannot be sent.
    void send();

    // The shared steps, as the service reply handler runs them: the body into the reply file in one step (a file that
    // cannot be written keeps what it held), then the reader, which works from the file, not from the reply.
    void writeFileFromRequest(const engine::WebReply& response, const std::string& fileName);
    void loadDataWithRapidJson(const engine::WebReply& response);
    // One picture request, answered through `picture` (or `pictureFailed`).
    void getProfilePictureFromServer(const std::string& url);

    // Where the reply file is: the writable folder and the service's file name; empty until the file is first written
    // or read.
    const std::string& replyFilePath() const { return replyFilePath_; }
    const PromoService& service() const { return service_; }

private:
    struct Rules;

    void onServiceReply(const engine::WebReply& response);
    void onPicture(const engine::WebReply& response);
    // Reads the reply file, parses it and hands it to `read`; the user's empty-reply effect when that fails.
    void readReplyFile();

    const PromoService& service_;
    engine::Handle<engine::Node> requester_;
    PromoHandlers handlers_;
    // The part of the handlers that a reply may need after the client is gone.
    std::shared_ptr<const Rules> rules_;
    std::string replyFilePath_;
};

// --- Reading replies ---

// A record's string members, in the order in which they were asked for.
using PromoRecord = std::vector<std::string>;

// The records of the array `member` of a reply's root object, in array order, each with the string members `fields`.
// Nothing when the reply is not of that form: the root is no object, the member is missing or no array, or a record
// is no object or lacks one of the fields as a string. So either every record is taken or none is.
std::optional<std::vector<PromoRecord>> readRecords(const rapidjson::Document& reply, std::string_view member,
                                                    std::initializer_list<std::string_view> fields);

// Parses a reply as the client does: up to its first zero byte, without recursion, as UTF-8 that must be valid.
rapidjson::Document parseReply(const std::string& bytes);

// --- Pictures and files ---

// The largest picture that is decoded from the web, on either side, in pixels. A larger one counts as a picture that
// does not decode, so that a header that claims a huge size costs nothing.
inline constexpr int kLargestWebPicture = 4096;

// The texture of a downloaded PNG or JPEG file; nothing for anything else, for a file larger than kLargestWebPicture
// on either side, and for one that does not decode.
std::shared_ptr<engine::Texture> decodeWebPicture(const std::string& bytes);

// A file of the writable folder by name, and its bytes (empty when it cannot be read).
std::string writablePath(std::string_view fileName);
std::string readWritableFile(std::string_view fileName);
// Writes a file of the writable folder in one step, through the platform's file writer: it then holds the old bytes
// or the new ones, never a mixture. False when the program gave the game no writer or no writable folder.
bool writeWritableFile(std::string_view fileName, std::string_view bytes);

}  // namespace airport

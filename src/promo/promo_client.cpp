/*
 * Carries replies from the network callbacks to the user's handlers. send() leads through
 * onServiceReply, writeFileFromRequest and loadDataWithRapidJson to readReplyFile, which ends in
 * `read` or `empty`; getProfilePictureFromServer leads through onPicture to decodeWebPicture. Both
 * callbacks hold a raw client pointer beside a weak requester handle and a shared copy of the
 * rules, and they must ask the rules before they touch the pointer. The free functions parse
 * replies, measure picture headers and reach the writable folder, and keep no state between calls.
 */
#include "promo/promo_client.h"

#include <rapidjson/error/en.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/game.h"
#include "engine/log.h"
#include "shell/state.h"
#include "shell/web_service.h"

namespace airport {

using namespace engine;

// What a reply needs to know after its client may have gone.
struct PromoClient::Rules {
    std::function<bool()> gate;
    std::function<void()> afterPlay;
    // A flag instead of the handler itself: `pictureFailed` may capture the requester, so it stays
    // in the client, and a late reply learns from here whether it exists.
    bool hearsPictureFailure = false;

    bool open() const { return !gate || gate(); }

    // True when the requester is there to take the reply. After Play the user's late rule runs instead; a requester
    // that has gone while a newer main menu runs takes nothing, and nothing else changes.
    bool reached(const Handle<Node>& requester) const {
        // Play is looked at before the requester, so the late rule runs even when the requester is
        // still there, and the reply goes no further in that case.
        if (!isSplash) {
            if (afterPlay) {
                afterPlay();
            }
            return false;
        }
        return static_cast<bool>(requester);
    }
};

namespace {

// The four bytes from `at` as a big-endian number.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    // The caller has checked that four bytes follow `at`. The cast to an unsigned byte matters
    // where char is signed, since 0x89 would otherwise widen to a negative number and spoil the
    // higher bits. Bytes 00 00 04 00 give 1024.
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

// The same for two bytes, which the caller has checked to be there: 02 8F gives 2 * 256 + 143 =
// 655.
std::uint16_t bigEndian16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>((static_cast<std::uint8_t>(bytes[at]) << 8) |
                                      static_cast<std::uint8_t>(bytes[at + 1]));
}

struct Dimensions {
    std::uint32_t width = 0, height = 0;
};

// A PNG file starts with its signature and then its header, which gives the size.
std::optional<Dimensions> pngSize(const std::string& bytes) {
    static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
    // 24 bytes reach the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type
    // (from 12), 4 of width (from 16) and 4 of height (from 20). The length test comes first, so
    // the reads below stay inside the string.
    if (bytes.size() < 24 || bytes.compare(0, kSignature.size(), kSignature) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    return Dimensions{bigEndian(bytes, 16), bigEndian(bytes, 20)};
}

// A JPEG file is a chain of marked segments; the first start-of-frame segment gives the size.
std::optional<Dimensions> jpegSize(const std::string& bytes) {
    if (bytes.size() < 4 || static_cast<std::uint8_t>(bytes[0]) != 0xff ||
        static_cast<std::uint8_t>(bytes[1]) != 0xd8) {
        return std::nullopt;
    }
    std::size_t at = 2;
    // `at` stands on a marker's 0xff byte, and each round needs four bytes from there: the
    // marker's two and the segment length's two.
    while (at + 4 <= bytes.size()) {
        if (static_cast<std::uint8_t>(bytes[at]) != 0xff) {
            return std::nullopt;
        }
        const auto marker = static_cast<std::uint8_t>(bytes[at + 1]);
        if (marker == 0xff) {
            ++at;  // a fill byte
            continue;
        }
        const std::size_t length = bigEndian16(bytes, at + 2);
        // Start of frame: every SOFn but the three markers in their range that mean something else.
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // The frame's size ends nine bytes after the marker starts: marker 2, length 2,
            // precision 1, height 2, width 2. Height comes before width in the file, hence offset
            // 7 ahead of offset 5 below.
            if (at + 9 > bytes.size()) {
                return std::nullopt;
            }
            return Dimensions{bigEndian16(bytes, at + 7), bigEndian16(bytes, at + 5)};
        }
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) {
            return std::nullopt;
        }
        // The two marker bytes are not part of the length. A segment at 2 with length 16 puts the
        // next marker at 2 + 2 + 16 = 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

PromoClient::PromoClient(const PromoService& service, Node& requester, PromoHandlers handlers)
    : service_(service),
      requester_(requester.handle<Node>()),
      handlers_(std::move(handlers)),
      rules_(std::make_shared<Rules>(Rules{.gate = handlers_.gate,
                                           .afterPlay = handlers_.afterPlay,
                                           .hearsPictureFailure = static_cast<bool>(handlers_.pictureFailed)})) {}

// The callback copies the handle and the rules, so both outlive the client if need be. `client`
// may dangle by the time the reply comes and is used only after reached() has returned true.
void PromoClient::send() {
    // The client is used only while its requester is there, which the handle tells.
    web().get(webServiceAddress(service_.path),
              [client = this, requester = requester_, rules = rules_](const WebReply& response) {
                  if (!rules->open()) {
                      return;
                  }
                  // Logged before the requester is looked at, so a failure leaves its lines even
                  // when nobody is left to hear of it; a closed gate keeps them out.
                  if (!response.ok) {
                      log("onHttpRequestCompleted - Response code: %lu", static_cast<unsigned long>(response.status));
                      log("onHttpRequestCompleted - Response failed");
                      log("onHttpRequestCompleted - Error buffer: %s", response.error.c_str());
                  }
                  if (rules->reached(requester)) {
                      client->onServiceReply(response);
                  }
              });
}

void PromoClient::onServiceReply(const WebReply& response) {
    if (!response.ok) {
        // The handler may take the requester off the screen, so nothing of the client is used
        // after it.
        if (handlers_.failed) {
            handlers_.failed();
        }
        return;
    }
    if (service_.logsDump) {
        log("Http Test, dump data: ");
    }
    writeFileFromRequest(response, service_.replyFile);
}

void PromoClient::writeFileFromRequest(const WebReply& response, const std::string& fileName) {
    replyFilePath_ = writablePath(fileName);
    if (service_.logsPath) {
        log("Path= %s", replyFilePath_.c_str());
    }
    // A reply that cannot be written leaves the file as it was, and the reader acts on that.
    if (!writeWritableFile(fileName, response.body)) {
        log("the reply could not be written to %s", replyFilePath_.c_str());
    }
    loadDataWithRapidJson(response);
}

void PromoClient::loadDataWithRapidJson(const WebReply&) {
    // The gate is asked again because this step is public and can be entered without passing
    // through send()'s callback.
    if (!rules_->open()) {
        return;
    }
    readReplyFile();
}

void PromoClient::readReplyFile() {
    replyFilePath_ = writablePath(service_.replyFile);
    const std::string bytes = readWritableFile(service_.replyFile);
    // Two bytes hold at most an empty object.
    constexpr std::size_t kEmptyReply = 2;
    // `{}` is 2 bytes and counts as empty without being parsed; a 3-byte file goes on to the
    // parser.
    if (bytes.size() <= kEmptyReply) {
        if (handlers_.empty) {
            handlers_.empty();
        }
        return;
    }
    const rapidjson::Document reply = parseReply(bytes);
    if (reply.HasParseError()) {
        log("the %s reply is no JSON: %s at %zu", service_.member, rapidjson::GetParseError_En(reply.GetParseError()),
            reply.GetErrorOffset());
    }
    // The order of the tests keeps a document with a parse error away from `read`. A parse error,
    // a missing `read` and a refusal by `read` all end in the same `empty`.
    if (reply.HasParseError() || !handlers_.read || !handlers_.read(reply)) {
        if (handlers_.empty) {
            handlers_.empty();
        }
    }
}

void PromoClient::getProfilePictureFromServer(const std::string& url) {
    log("%s", url.c_str());
    web().get(url, [client = this, requester = requester_, rules = rules_](const WebReply& response) {
        // Without a `pictureFailed` handler the failure stops here, which is also why onPicture
        // may call that handler without testing it.
        if (!response.ok && !rules->hearsPictureFailure) {
            return;
        }
        if (rules->open() && rules->reached(requester)) {
            client->onPicture(response);
        }
    });
}

void PromoClient::onPicture(const WebReply& response) {
    if (!response.ok) {
        handlers_.pictureFailed();
        return;
    }
    if (handlers_.picture) {
        handlers_.picture(decodeWebPicture(response.body));
    }
}

// --- Reading replies ---

rapidjson::Document parseReply(const std::string& bytes) {
    rapidjson::Document reply;
    // The text ends at its first zero byte, as a C string does.
    reply.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(bytes.c_str());
    return reply;
}

std::optional<std::vector<PromoRecord>> readRecords(const rapidjson::Document& reply, std::string_view member,
                                                    std::initializer_list<std::string_view> fields) {
    if (reply.HasParseError() || !reply.IsObject()) {
        return std::nullopt;
    }
    // StringRef takes the length along, so the view needs no closing zero byte, and the name is
    // not copied for the lookup.
    const auto found = reply.FindMember(rapidjson::StringRef(member.data(), member.size()));
    if (found == reply.MemberEnd() || !found->value.IsArray()) {
        return std::nullopt;
    }
    // An empty array gives an empty vector, which differs from nothing: the form was right. A
    // return of nothing further down drops the records gathered so far.
    std::vector<PromoRecord> records;
    records.reserve(found->value.Size());
    for (const rapidjson::Value& entry : found->value.GetArray()) {
        if (!entry.IsObject()) {
            return std::nullopt;
        }
        PromoRecord& record = records.emplace_back();
        for (std::string_view field : fields) {
            const auto value = entry.FindMember(rapidjson::StringRef(field.data(), field.size()));
            if (value == entry.MemberEnd() || !value->value.IsString()) {
                return std::nullopt;
            }
            // Built from pointer and length, so a string with an escaped zero character keeps its
            // full length.
            record.emplace_back(value->value.GetString(), value->value.GetStringLength());
        }
    }
    return records;
}

// --- Pictures and files ---

std::shared_ptr<Texture> decodeWebPicture(const std::string& bytes) {
    std::optional<Dimensions> size = pngSize(bytes);
    if (!size) {
        size = jpegSize(bytes);
    }
    if (!size) {
        log("a downloaded picture is neither PNG nor JPEG");
        return nullptr;
    }
    constexpr auto kLargest = static_cast<std::uint32_t>(kLargestWebPicture);
    // The size is judged from the header, before any pixel is decoded. A side of 4096 passes, 4097
    // does not; the unsigned comparison also catches claims above the range of int.
    if (size->width == 0 || size->height == 0 || size->width > kLargest || size->height > kLargest) {
        log("a downloaded picture claims %ux%u pixels", size->width, size->height);
        return nullptr;
    }
    Graphics* graphics = textures().graphics();
    if (!graphics) {
        return nullptr;
    }
    std::shared_ptr<Texture> texture = graphics->loadTexture(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    if (!texture) {
        log("a downloaded picture does not decode");
    }
    return texture;
}

std::string writablePath(std::string_view fileName) {
    return (std::filesystem::path(game().writableFolder()) / fileName).string();
}

std::string readWritableFile(std::string_view fileName) {
    // Joined to an empty folder, the path would be the bare file name, looked up in the working
    // directory.
    if (game().writableFolder().empty()) {
        return {};
    }
    std::ifstream file(writablePath(fileName), std::ios::binary);
    // A file that does not open yields no characters, so the caller gets an empty string, the same
    // as for an empty file.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool writeWritableFile(std::string_view fileName, std::string_view bytes) {
    FileWriter* files = game().files();
    return files && !game().writableFolder().empty() && files->write(writablePath(fileName), bytes);
}

}  // namespace airport

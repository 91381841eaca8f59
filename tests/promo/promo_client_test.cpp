// The web-service client on its own: a stand-in requester on the main menu (started offline, so that the menu's own
// users send nothing) asks the peer for one service and notes what its handlers hear.

#include "promo/promo_client.h"

#include <gtest/gtest.h>

#include "engine/node.h"
#include "promo_test.h"

namespace airport::testing {
namespace {

// What the stand-in's handlers heard, in order.
struct Heard {
    // Names in the order the handlers ran. The tests compare the whole list, so an unexpected
    // extra call fails them just as a missing one does.
    std::vector<std::string> calls;
    std::vector<PromoRecord> records;
    std::shared_ptr<engine::Texture> picture;
};

// Runs one client at a time against the peer. client() builds it with handlers that write into
// heard, a send or a picture request starts a transfer, and replies() lets the held answer in.
// Only after that does heard say anything about the request.
class ClientTest : public PromoTest {
protected:
    void SetUp() override {
        PromoTest::SetUp();
        // A skip in the base SetUp only returns from that function. Without this check start()
        // would use a screen or a peer that was never made.
        if (IsSkipped()) {
            return;
        }
        start(false);
        requester = &game->runningScene()->add<engine::Node>();
    }

    // A client of the banner service whose reader takes the records of "banner" with one field, "link".
    PromoClient& client(bool gateOpen = true) {
        // Each call replaces the previous client, but heard stays as it was, so a test that
        // compares whole call lists clears it first.
        made = std::make_unique<PromoClient>(kBannerService, *requester,
                                             PromoHandlers{
                                                 .gate = [this] { return gate; },
                                                 .afterPlay = [this] { heard.calls.emplace_back("afterPlay"); },
                                                 .failed = [this] { heard.calls.emplace_back("failed"); },
                                                 .empty = [this] { heard.calls.emplace_back("empty"); },
                                                 .read =
                                                     [this](const rapidjson::Document& reply) {
                                                         auto records = readRecords(reply, "banner", {"link"});
                                                         // A refusal returns false to the client, which then
                                                         // also calls empty. That is why a record of the
                                                         // wrong type is heard as "refused", then "empty".
                                                         heard.calls.emplace_back(records ? "read" : "refused");
                                                         if (records) {
                                                             heard.records = *records;
                                                         }
                                                         return records.has_value();
                                                     },
                                                 .picture =
                                                     [this](std::shared_ptr<engine::Texture> picture) {
                                                         // A null texture means that the bytes arrived but
                                                         // did not decode, so the handler runs in both cases.
                                                         heard.calls.emplace_back(picture ? "picture" : "undecodable");
                                                         heard.picture = std::move(picture);
                                                     },
                                             });
        // The gate handler reads this member when it is asked, not when the client is built, so
        // setting it after construction still counts.
        gate = gateOpen;
        return *made;
    }

    engine::Node* requester = nullptr;
    std::unique_ptr<PromoClient> made;
    bool gate = true;
    Heard heard;
};

// The cases share one reply file and their order matters: the good reply comes first, because the
// two failures after it must find its body still there.
TEST_P(ClientTest, ReplyFileHoldsTheLastGoodBodyByteForByte) {
    struct Case {
        const char* what;
        PeerReply reply;
        std::vector<std::string> calls;
        std::string file;  // the reply file afterwards: the earlier good reply after a failure
    };
    const std::string good = R"({"banner":[{"link":"https://example.org/a"},{"link":"https://example.org/b"}]})";
    // The zero is appended as a char because a literal converted to a string would end at it. The
    // body is 25 bytes of JSON, the zero and 13 bytes of junk. The reader takes the record before
    // the zero, while the file must hold all 39 bytes.
    const std::string withZero = std::string(R"({"banner":[{"link":"z"}]})") + '\0' + "trailing junk";
    const std::vector<Case> cases = {
        {"a good reply", PeerReply::json(good), {"read"}, good},
        {"an error status", PeerReply::error(500), {"failed"}, good},
        {"a transfer cut short", PeerReply::cut(good), {"failed"}, good},
        {"an empty object in 2 bytes", PeerReply::json("{}"), {"empty"}, "{}"},
        {"an empty body", PeerReply::json(""), {"empty"}, ""},
        {"a body that is no JSON", PeerReply::json("<html>hello</html>"), {"empty"}, "<html>hello</html>"},
        {"a record of the wrong type",
         PeerReply::json(R"({"banner":[{"link":1}]})"),
         {"refused", "empty"},
         R"({"banner":[{"link":1}]})"},
        {"a zero byte inside", PeerReply::json(withZero), {"read"}, withZero},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        heard = {};
        peer->on(kBannerPath, each.reply);
        client().send();
        replies();
        EXPECT_EQ(heard.calls, each.calls);
        EXPECT_EQ(fileText("bannerFile.json"), each.file);
        // Bodies that were refused or empty count here too, since they were transferred whole and
        // written to the file.
        if (each.calls != std::vector<std::string>{"failed"}) {
            EXPECT_EQ(made->replyFilePath(), (writable / "bannerFile.json").string());
        }
    }
}

TEST_P(ClientTest, FailureLogsItsThreeLinesInOrderAndTheReaderTakesRecordsInOrder) {
    peer->on(kBannerPath, PeerReply::error(404));
    client().send();
    replies();
    auto code = std::find(logged.begin(), logged.end(), "onHttpRequestCompleted - Response code: 404");
    ASSERT_NE(code, logged.end());
    // Guards the reads of code[1] and code[2] below. In a log of 10 lines, a match at index 7
    // passes (9 < 10), while one at index 8 stops the test.
    ASSERT_LT(std::distance(logged.begin(), code) + 2, static_cast<long>(logged.size()));
    EXPECT_EQ(code[1], "onHttpRequestCompleted - Response failed");
    EXPECT_TRUE(code[2].starts_with("onHttpRequestCompleted - Error buffer: ")) << code[2];
    // The folder is new for each test, so no earlier reply could have left this file.
    EXPECT_FALSE(fileExists("bannerFile.json"));

    peer->on(kBannerPath, PeerReply::json(R"({"banner":[{"link":"first","x":2},{"link":"second"}],"other":{}})"));
    client().send();
    replies();
    // The reader asked for "link" alone, so each record holds one string; the extra members "x"
    // and "other" are ignored and do not cause a refusal.
    EXPECT_EQ(heard.records, (std::vector<PromoRecord>{{"first"}, {"second"}}));
    EXPECT_TRUE(logs("Path= " + (writable / "bannerFile.json").string()));
}

// A reply finds its requester gone, or Play pressed, or its gate shut: it touches neither the requester nor the file.
TEST_P(ClientTest, LateOrUnwantedRepliesTouchNothingOfTheRequester) {
    peer->on(kBannerPath, PeerReply::json(R"({"banner":[]})"));

    client(false).send();
    replies();
    EXPECT_EQ(heard.calls, std::vector<std::string>{});

    client().send();
    // The reply is still held back at this point, so Play counts as pressed between the request
    // and its answer.
    isSplash = false;
    replies();
    EXPECT_EQ(heard.calls, std::vector<std::string>{"afterPlay"});

    // Back on the menu; otherwise the next reply would be heard as afterPlay and the missing
    // requester would not be tested.
    isSplash = true;
    heard = {};
    client().send();
    requester->removeFromParent();
    // The frame lets the removal finish before the reply comes in. The requester pointer must not
    // be used from here on.
    frame();
    replies();
    EXPECT_EQ(heard.calls, std::vector<std::string>{});
    // Covers all three parts of the test, since none of them may write the file.
    EXPECT_FALSE(fileExists("bannerFile.json"));
}

TEST_P(ClientTest, PicturesDecodeOnlyWhenTheyArePngOrJpegOfASensibleSize) {
    const std::string png = solidPng(30, 20, {10, 200, 30, 255});
    struct Case {
        const char* what;
        PeerReply reply;
        std::string heard;
    };
    const std::vector<Case> cases = {
        {"a PNG picture", PeerReply::picture(png), "picture"},
        {"bytes that are no picture", PeerReply::picture("GIF89a but not really"), "undecodable"},
        {"a PNG cut in half", PeerReply::picture(png.substr(0, png.size() / 2)), "undecodable"},
        {"a PNG that claims 100000 x 100000 pixels", PeerReply::picture(pngClaiming(100000, 100000)), "undecodable"},
        {"a PNG that claims a width of 0", PeerReply::picture(pngClaiming(0, 10)), "undecodable"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        heard = {};
        peer->on("/picture", each.reply);
        client().getProfilePictureFromServer(peer->url("/picture"));
        replies();
        EXPECT_EQ(heard.calls, std::vector<std::string>{each.heard});
    }
    heard = {};
    peer->on("/picture", PeerReply::picture(png));
    client().getProfilePictureFromServer(peer->url("/picture"));
    replies();
    // Width and height differ, so a decoder that swapped them would be caught.
    ASSERT_NE(heard.picture, nullptr);
    EXPECT_EQ(heard.picture->size().width, 30);
    EXPECT_EQ(heard.picture->size().height, 20);

    // A failed picture is nothing at all to a user that does not ask to hear of it; a file: address is never fetched.
    heard = {};
    client().getProfilePictureFromServer(peer->url("/nothing-here"));
    client().getProfilePictureFromServer("file:///etc/hostname");
    replies();
    // Not even failed is heard: that handler belongs to the service's reply, not to a picture.
    EXPECT_EQ(heard.calls, std::vector<std::string>{});
}

TEST_P(ClientTest, JpegPicturesDecodeToo) {
    // The parentheses ask for 40 * 24 * 4 = 3840 bytes of value 200; braces would make a list of
    // two bytes.
    engine::Image image{.width = 40, .height = 24, .rgba = std::vector<std::uint8_t>(std::size_t{40} * 24 * 4, 200)};
    const auto path = writable / "picture.jpg";
    ASSERT_TRUE(screen->graphics().saveImage(image, path.string(), engine::ImageFormat::Jpeg));
    std::ifstream file(path, std::ios::binary);
    std::string jpeg{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    auto texture = decodeWebPicture(jpeg);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->size().width, 40);
    EXPECT_EQ(texture->size().height, 24);
}

// Needs neither screen nor peer, so it runs even where the fixture's tests are skipped.
TEST(PromoRecords, AreTakenWholeOrNotAtAll) {
    struct Case {
        const char* reply;
        // An empty list is a valid reply without records; nullopt means that the reply was
        // refused. One bad record refuses the good ones before it as well.
        std::optional<std::vector<PromoRecord>> records;
    };
    // Values stand in the order in which the fields were asked for. The last two cases are text
    // that is no valid Unicode: raw bytes ff fe, and an escaped surrogate without its partner.
    const std::vector<Case> cases = {
        {R"({"games":[{"icon":"i","name":"n"}]})", std::vector<PromoRecord>{{"i", "n"}}},
        {R"({"games":[]})", std::vector<PromoRecord>{}},
        {R"([{"icon":"i","name":"n"}])", std::nullopt},
        {R"({"other":[]})", std::nullopt},
        {R"({"games":{"icon":"i","name":"n"}})", std::nullopt},
        {R"({"games":[{"icon":"i","name":"n"},"text"]})", std::nullopt},
        {R"({"games":[{"icon":"i","name":"n"},{"icon":"i"}]})", std::nullopt},
        {R"({"games":[{"icon":"i","name":null}]})", std::nullopt},
        {"{\"games\":[{\"icon\":\"\xff\xfe\",\"name\":\"n\"}]}", std::nullopt},
        {R"({"games":[{"icon":"\ud800","name":"n"}]})", std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.reply);
        EXPECT_EQ(readRecords(parseReply(each.reply), "games", {"icon", "name"}), each.records);
    }
    // Nesting deeper than any stack would hold parses as a failure, not a crash.
    EXPECT_TRUE(parseReply(std::string(1 << 20, '[')).HasParseError());
}

// One size is enough, as these tests measure nothing on the screen.
INSTANTIATE_TEST_SUITE_P(Screens, ClientTest, ::testing::Values(engine::Size{1024, 768}),
                         [](const ::testing::TestParamInfo<engine::Size>& screen) { return sizeName(screen.param); });

}  // namespace
}  // namespace airport::testing

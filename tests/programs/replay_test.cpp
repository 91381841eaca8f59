/*
 * Tests the replay driver mostly from the outside: a script goes in as text, and the JSON answers,
 * one a line, are checked for time, scene, events, nodes and globals. Small lookups pull single
 * values out of an answer, and a table pairs scripts with checks on their last answer. The later
 * tests call the answer writer and the option reader directly. Pointers from the lookups lead into
 * the parsed document, which must outlive them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "replay/answer.h"
#include "replay/options.h"
#include "replay_run.h"

namespace programs::testing {
namespace {

using Json = rapidjson::Value;

// The first event of that kind in an answer, or nothing.
const Json* event(const Json& answer, std::string_view kind, std::string_view name = {}) {
    // An empty name accepts any event of the kind, and the event's own name is then not read at
    // all. With several matches the earliest wins, as the list is searched from the front.
    for (const Json& each : answer["events"].GetArray()) {
        if (each["kind"].GetString() == kind && (name.empty() || each["name"].GetString() == name)) {
            return &each;
        }
    }
    return nullptr;
}

int global(const Json& answer, const char* name) {
    const Json& value = answer["globals"][name];
    // Some globals are written as booleans and others as integers. A boolean becomes 0 or 1, so
    // the checks can compare both with plain numbers. The name must exist in the answer, which in
    // turn must come from a command that lists globals, such as state.
    return value.IsBool() ? value.GetBool() : value.GetInt();
}

// The listed node with this name, or nothing.
const Json* node(const Json& answer, std::string_view name) {
    // Hidden nodes are in the list too, so finding one says nothing about whether it is shown.
    for (const Json& each : answer["nodes"].GetArray()) {
        if (each["name"].GetString() == name) {
            return &each;
        }
    }
    return nullptr;
}

// One script and a check on its final answer only. Many scripts end in state for that reason: it
// is the answer that carries the globals and the store.
struct CommandCase {
    const char* name;
    const char* script;
    std::function<void(const Json& last)> check;
};

// GoogleTest finds this by its name and argument types, and prints the case's name in place of its
// raw bytes.
void PrintTo(const CommandCase& command, std::ostream* out) { *out << command.name; }

class Commands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(Commands, HaveTheirEffectAndAnswer) {
    const CommandCase& command = GetParam();
    Played played = play(command.script);
    // A failed run may have no answer at all, and last() needs at least one line, so the status is
    // settled first.
    ASSERT_EQ(played.status, 0) << played.errors;
    // Kept in a variable because the checks hold pointers into it.
    rapidjson::Document last = played.last();
    ASSERT_TRUE(last.IsObject()) << played.lines.back();
    ASSERT_TRUE(last.HasMember("t") && last.HasMember("scene") && last.HasMember("events"));
    command.check(last);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommand, Commands,
    ::testing::Values(
        CommandCase{"Wait", "wait 1.5",
                    [](const Json& a) {
                        EXPECT_DOUBLE_EQ(a["t"].GetDouble(), 1.5);
                        EXPECT_STREQ(a["scene"].GetString(), "Home");
                        ASSERT_NE(event(a, "scene", "Home"), nullptr);  // the launch's scene, since start-up
                        EXPECT_DOUBLE_EQ((*event(a, "scene"))["t"].GetDouble(), 0);
                    }},
        CommandCase{"OpenRunsThroughTheFade", "open Hangar",
                    [](const Json& a) {
                        EXPECT_STREQ(a["scene"].GetString(), "Hangar");
                        // The answer to open comes only when the fade is over, so half a second of
                        // game time has passed, though the script never waits.
                        EXPECT_DOUBLE_EQ(a["t"].GetDouble(), 0.5);
                        ASSERT_NE(event(a, "music", "play"), nullptr);
                        EXPECT_DOUBLE_EQ((*event(a, "music"))["volume"].GetDouble(), 1);
                        EXPECT_NE(event(a, "missing", "absent.png"), nullptr);
                    }},
        CommandCase{"DownAndUpReachTheScene", "down 100 100\nup\nstate",
                    [](const Json& a) {
                        EXPECT_EQ(global(a, "touches"), 1);
                        EXPECT_EQ(global(a, "lastX"), 100);
                        // Down and up take one frame each and state takes none: 2/60 is 0.0333,
                        // shown with three decimals.
                        EXPECT_DOUBLE_EQ(a["t"].GetDouble(), 0.033);
                    }},
        CommandCase{"FingersAreApart", "down 100 100 1\ndown 200 200 2\nmove 250 250 2\nup 2\nup 1\nstate",
                    [](const Json& a) {
                        EXPECT_EQ(global(a, "touches"), 2);
                        EXPECT_EQ(global(a, "moves"), 1);
                        EXPECT_EQ(global(a, "lastX"), 100);  // finger 1 lifted last, where it came down
                    }},
        CommandCase{"DragMovesEvenlyToTheEnd", "drag 10 10 210 10 4\nstate",
                    [](const Json& a) {
                        EXPECT_EQ(global(a, "moves"), 4);
                        EXPECT_EQ(global(a, "lastX"), 210);
                        EXPECT_DOUBLE_EQ(a["t"].GetDouble(), 0.1);  // down, four moves, up: a frame each
                    }},
        CommandCase{"KeyReleasesTheBackKey", "key\nstate",
                    [](const Json& a) {
                        // Input has three values: true while the scene listens, false once the
                        // back key has been handled, as here, and null where a scene has no
                        // listener.
                        EXPECT_FALSE(a["input"].GetBool());
                        EXPECT_DOUBLE_EQ(a["t"].GetDouble(), 0.017);
                    }},
        CommandCase{"JavaCallsANativeMethod", "java myCppFunction\nstate",
                    [](const Json& a) {
                        EXPECT_EQ(global(a, "LevelNumber"), 2);
                        EXPECT_TRUE(a["store"]["unlocked"].GetBool());
                    }},
        CommandCase{"OfflineAndOnline", "offline\nstate", [](const Json& a) { EXPECT_EQ(global(a, "online"), 0); }},
        CommandCase{"OnlineAgain", "offline\nonline\nstate", [](const Json& a) { EXPECT_EQ(global(a, "online"), 1); }},
        CommandCase{"BackgroundStopsTheClock", "wait 1\nbackground\nwait 2",
                    [](const Json& a) { EXPECT_DOUBLE_EQ(a["t"].GetDouble(), 1); }},
        CommandCase{"ForegroundRunsItAgain", "background\nforeground\nwait 1",
                    [](const Json& a) { EXPECT_DOUBLE_EQ(a["t"].GetDouble(), 1); }},
        CommandCase{"BackgroundReachesTheApplication", "background",
                    [](const Json& a) { EXPECT_NE(event(a, "music", "pause"), nullptr); }},
        CommandCase{"ForegroundReachesTheApplication", "background\nforeground",
                    [](const Json& a) { EXPECT_NE(event(a, "music", "resume"), nullptr); }},
        CommandCase{"RequestsWithNoHostFail", "java myInternetMessage\nreplies\nstate",
                    [](const Json& a) { EXPECT_EQ(global(a, "failedReplies"), 1); }},
        CommandCase{"RequestIsAnEvent", "java myInternetMessage",
                    [](const Json& a) { EXPECT_NE(event(a, "request", "https://promo.test/moregames"), nullptr); }},
        CommandCase{"ShotWithNothingToDrawSaysSo", "shot frame.png",
                    [](const Json& a) { EXPECT_TRUE(a.HasMember("error")); }},
        CommandCase{"NodesInDrawingOrder", "nodes",
                    [](const Json& a) {
                        const auto& nodes = a["nodes"].GetArray();
                        // The size is asserted before the entries are read by index, since reading
                        // past the end of the array is not allowed.
                        ASSERT_EQ(nodes.Size(), 6u);
                        EXPECT_STREQ(nodes[0]["name"].GetString(), "home_bg.png");  // z -1: under the rest
                        EXPECT_STREQ(nodes[4]["name"].GetString(), "");             // a rendered picture
                        EXPECT_DOUBLE_EQ(nodes[4]["box"][2].GetDouble(), 8);
                        EXPECT_STREQ(nodes[5]["name"].GetString(), "Ready?");
                        const Json* play = node(a, "BT_Play.png");
                        ASSERT_NE(play, nullptr);
                        const auto& box = (*play)["box"].GetArray();
                        // The box is x, y, width and height. Its centre is 462 + 50 = 512 and 359
                        // + 25 = 384, the very point that other scripts tap to hit this button.
                        EXPECT_DOUBLE_EQ(box[0].GetDouble(), 462);
                        EXPECT_DOUBLE_EQ(box[1].GetDouble(), 359);
                        EXPECT_DOUBLE_EQ(box[2].GetDouble(), 100);
                        EXPECT_DOUBLE_EQ(box[3].GetDouble(), 50);
                        EXPECT_TRUE((*play)["shown"].GetBool());
                        EXPECT_EQ((*play)["tag"].GetInt(), 1);
                        EXPECT_EQ((*play)["opacity"].GetInt(), 255);
                    }},
        CommandCase{"NodesListHiddenOnes", "nodes",
                    [](const Json& a) {
                        const Json* hand = node(a, "hint_hand.png");
                        ASSERT_NE(hand, nullptr);
                        EXPECT_FALSE((*hand)["shown"].GetBool());
                        EXPECT_EQ((*hand)["tag"].GetInt(), 7);
                        // Visible itself, under a hidden parent.
                        const Json* star = node(a, "star.png");
                        ASSERT_NE(star, nullptr);
                        EXPECT_FALSE((*star)["shown"].GetBool());
                        EXPECT_EQ((*star)["opacity"].GetInt(), 128);
                    }},
        CommandCase{"State", "state",
                    [](const Json& a) {
                        EXPECT_TRUE(a["globals"].IsObject());
                        EXPECT_TRUE(a["store"].IsObject());
                        EXPECT_TRUE(a["input"].GetBool());
                    }},
        CommandCase{"StateOfASceneWithNoListener", "open Hangar\nstate",
                    [](const Json& a) { EXPECT_TRUE(a["input"].IsNull()); }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Replay, ATapFiresTheButtonOnTheFrameOfTheLift) {
    Played played = play("wait 1\ntap 512 384\ntap 10 10");
    ASSERT_EQ(played.status, 0) << played.errors;
    // Both documents get names because the event pointers below lead into them. The answer at
    // index 0 belongs to the wait.
    rapidjson::Document hit = played.answer(1), miss = played.answer(2);
    const Json* effect = event(hit, "effect", "button_press.mp3");
    ASSERT_NE(effect, nullptr) << played.lines[1];
    // A tap is two frames long, press and lift. Starting at 1 second, the sound is stamped one
    // frame in, 1 + 1/60 or 1.017, and the answer follows after the second frame, at 1.033.
    EXPECT_DOUBLE_EQ((*effect)["t"].GetDouble(), 1.017);
    EXPECT_FALSE((*effect)["loop"].GetBool());
    EXPECT_DOUBLE_EQ((*effect)["volume"].GetDouble(), 1);
    EXPECT_DOUBLE_EQ(hit["t"].GetDouble(), 1.033);
    // The point 10, 10 lies outside the button, so the tap is answered but makes no sound.
    EXPECT_EQ(event(miss, "effect"), nullptr);
}

TEST(Replay, EachAnswerHoldsOnlyWhatHappenedSinceTheLast) {
    Played played = play("tap 512 384\nwait 1");
    ASSERT_EQ(played.lines.size(), 2u);
    // The document is a temporary here, which is enough because the pointer is only compared with
    // null and not followed.
    EXPECT_NE(event(played.answer(0), "effect"), nullptr);
    EXPECT_TRUE(played.answer(1)["events"].Empty());
}

TEST(Replay, AWaitOfThirtySecondsEndsWithinAFrame) {
    Played played = play("wait 30");
    ASSERT_EQ(played.status, 0);
    // Thirty seconds are 1800 frames, and adding up that many small steps can leave the clock
    // slightly off, so the end may miss by one frame.
    EXPECT_NEAR(played.last()["t"].GetDouble(), 30, 1.0 / 60);
}

TEST(Replay, EndOfInputExitsZeroAndCommentsGetNoAnswer) {
    // Only the wait and the state count as commands. The comment line, the empty line and the line
    // of spaces give no answer, and a trailing comment or a carriage return before the newline
    // does not spoil a command.
    Played played = play("# a comment\n\n   \nwait 1   # and another\r\nstate\n");
    EXPECT_EQ(played.status, 0);
    EXPECT_EQ(played.lines.size(), 2u);
    EXPECT_TRUE(played.errors.empty()) << played.errors;
}

TEST(Replay, TheSameSeedGivesTheSameAnswers) {
    const char* script = "state\ntap 512 384\ndrag 10 10 300 300 5\nnodes\nstate";
    replay::Options seven, eight;
    seven.seed = 7;
    eight.seed = 8;
    Played first = play(script, seven), again = play(script, seven), other = play(script, eight);
    // Compares the full text of the answers, so times, events and nodes must all repeat, not just
    // the random number.
    EXPECT_EQ(first.lines, again.lines);
    // Without this the test would also pass if the seed had no effect. The luck global differs
    // between seeds 7 and 8 from the first answer on.
    EXPECT_NE(global(first.answer(0), "luck"), global(other.answer(0), "luck"));
}

TEST(Replay, AQuittingGameAnswersWithQuitAndEnds) {
    Played played = play("java endGame\nwait 5");
    EXPECT_EQ(played.status, 0);
    // The command that ends the game is still answered, but the wait after it is not, and the exit
    // status remains 0.
    ASSERT_EQ(played.lines.size(), 1u);
    ASSERT_NE(event(played.last(), "quit"), nullptr);
    // End() points past the last event, so index -1 is the last one: nothing may be recorded after
    // the quit.
    EXPECT_STREQ(played.last()["events"].GetArray().End()[-1]["kind"].GetString(), "quit");
}

TEST(Replay, OfflineFromTheStart) {
    replay::Options options;
    options.offline = true;
    // The option must have the same effect as an offline command at the top of the script.
    EXPECT_EQ(global(play("state", options).last(), "online"), 0);
}

class BadLines : public ::testing::TestWithParam<const char*> {};

TEST_P(BadLines, ExitTwoNamingTheLine) {
    // The bad line is always the third. The comment counts towards the line number although it
    // gets no answer, so the wait before the bad line supplies the single answer expected.
    Played played = play(std::string("# first\nwait 1\n") + GetParam() + "\nwait 1\n");
    EXPECT_EQ(played.status, 2);
    EXPECT_EQ(played.lines.size(), 1u) << "the lines before it are answered, none after";
    EXPECT_NE(played.errors.find("line 3"), std::string::npos) << played.errors;
}

// Command names are case-sensitive, so "Wait 1" fails. Numbers must be finite, and 1e400 is too
// large for a double; fingers must be whole numbers; a wait or a step count may not be negative.
// Missing and surplus words fail as well, and so does a well-formed line naming a scene or a Java
// method that the application does not have.
INSTANTIATE_TEST_SUITE_P(UnknownOrMalformed, BadLines,
                         ::testing::Values("jump", "Wait 1", "wait", "wait soon", "wait -1", "wait nan", "wait 1 2",
                                           "tap 1", "tap 1 2 3", "tap 1e400 2", "down 1 2 thumb", "up 1.5",
                                           "drag 0 0 1 1", "drag 0 0 1 1 -2", "open", "open Nowhere", "java",
                                           "java noSuchMethod", "key now", "nodes all", "shot"));

TEST(Answers, WriteWellFormedUtf8WhateverTheBytes) {
    struct {
        std::string_view in;
        std::string_view out;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9 \xE2\x9C\x88 \xF0\x9F\x9B\xAB", "caf\xC3\xA9 \xE2\x9C\x88 \xF0\x9F\x9B\xAB"},
        {"a\xFFz", "a\xEF\xBF\xBDz"},                              // a byte that never starts a character
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // an overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
        {"end\xE2\x9C", "end\xEF\xBF\xBD\xEF\xBF\xBD"},                            // cut short
    };
    // EF BF BD is U+FFFD, the replacement character. It stands in once for each offending byte,
    // not once for each broken sequence: the surrogate's three bytes give three, and a character
    // cut short after two bytes gives two.
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(replay::wellFormed(in), out) << in;
    }

    // The explicit length of 9 keeps the zero byte and the byte after it, which a plain C string
    // would drop. The name thus holds a quote, a newline, a zero and an invalid byte, all of which
    // the writer must handle in one string.
    engine::GameEvent odd{0.25f, "message", std::string("ti\"tle\n\0\xFF", 9), {{"text", std::string("\\")}}};
    replay::Answer answer(0.25f, nullptr, {odd});
    std::string line = answer.finish();
    rapidjson::Document parsed;
    parsed.Parse(line.c_str());
    ASSERT_FALSE(parsed.HasParseError()) << line;
    // The length is taken from the parser because the zero byte would end the string early. Eight
    // bytes come through unchanged and the ninth becomes three, which makes 11.
    EXPECT_EQ(std::string(parsed["events"][0]["name"].GetString(), parsed["events"][0]["name"].GetStringLength()),
              std::string("ti\"tle\n\0\xEF\xBF\xBD", 11));
    EXPECT_STREQ(parsed["events"][0]["text"].GetString(), "\\");
}

TEST(Answers, ShowGameSecondsOnTheFrame) {
    // A frame is a sixtieth of a second, so 255 of them are exactly 4.25 seconds, while a single
    // one, 0.01666, is shown as 0.017.
    EXPECT_DOUBLE_EQ(replay::answerSeconds(255 * engine::kFrame.count()), 4.25);
    EXPECT_DOUBLE_EQ(replay::answerSeconds(1 * engine::kFrame.count()), 0.017);
    EXPECT_DOUBLE_EQ(replay::answerSeconds(0), 0);
    float drifted = 0;
    for (int i = 0; i < 1800; ++i) {
        // Adding a float 1800 times gathers rounding error. answerSeconds() must bring the sum
        // back to the nearest frame, so that a long script still shows exactly 30.
        drifted += engine::kFrame.count();
    }
    EXPECT_DOUBLE_EQ(replay::answerSeconds(drifted), 30);
}

// The arguments after the program name, and what reading them should give.
struct OptionCase {
    std::vector<const char*> arguments;
    int status;  // -1 when the options are good
};

class CommandLine : public ::testing::TestWithParam<OptionCase> {};

TEST_P(CommandLine, AcceptsGoodOptionsAndRejectsBadOnesWithTwo) {
    std::vector<const char*> argv = {"airport-replay"};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    std::ostringstream out, errors;
    auto read = replay::readOptions(static_cast<int>(argv.size()), argv.data(), out, errors);
    // The variant holds options for a good line and an exit status for the rest. Even then
    // something must have been written: to the normal output for status 0, to the error stream
    // otherwise.
    if (GetParam().status < 0) {
        EXPECT_TRUE(std::holds_alternative<replay::Options>(read)) << errors.str();
    } else {
        ASSERT_TRUE(std::holds_alternative<int>(read));
        EXPECT_EQ(std::get<int>(read), GetParam().status);
        EXPECT_FALSE((GetParam().status == 0 ? out : errors).str().empty());
    }
}

// The seed is an unsigned 32-bit number: 4294967295 is the largest that fits, and one more is
// refused, as is -1, which must not wrap round. A word without dashes is taken as a script file,
// so a name that does not exist ends with status 2.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLine,
    ::testing::Values(OptionCase{{}, -1}, OptionCase{{"--size", "800x600", "--seed", "4294967295"}, -1},
                      OptionCase{{"--offline", "--web-host", "127.0.0.1:8443", "--data", "somewhere"}, -1},
                      OptionCase{{"--web-host", "[::1]:8443"}, -1}, OptionCase{{"--web-host", "promo.test"}, -1},
                      OptionCase{{"--help"}, 0}, OptionCase{{"--size", "800"}, 2}, OptionCase{{"--size", "0x600"}, 2},
                      OptionCase{{"--size", "800x-6"}, 2}, OptionCase{{"--size", "wide"}, 2},
                      OptionCase{{"--seed", "-1"}, 2}, OptionCase{{"--seed", "4294967296"}, 2},
                      OptionCase{{"--seed", "many"}, 2}, OptionCase{{"--web-host", "evil.test/path?x"}, 2},
                      OptionCase{{"--web-host", "user@host"}, 2}, OptionCase{{"--web-host", "host:99999"}, 2},
                      OptionCase{{"--ca-file", "/no/such/file.pem"}, 2}, OptionCase{{"no-such-script.txt"}, 2},
                      OptionCase{{"--fly"}, 2}));

TEST(CommandLine, ReadsEveryValue) {
    // Each value differs from the others, so one stored in the wrong field would be noticed. The
    // offline flag stands before an option with a value, which shows that it takes no word for
    // itself.
    std::vector<const char*> argv = {"airport-replay", "--size", "800x600",   "--seed",     "9",
                                     "--data",         "here",   "--offline", "--web-host", "promo.test:8443"};
    std::ostringstream out, errors;
    auto read = replay::readOptions(static_cast<int>(argv.size()), argv.data(), out, errors);
    ASSERT_TRUE(std::holds_alternative<replay::Options>(read));
    const auto& options = std::get<replay::Options>(read);
    EXPECT_EQ(options.size, (engine::Size{800, 600}));
    EXPECT_EQ(options.seed, 9u);
    EXPECT_EQ(options.data, "here");
    EXPECT_TRUE(options.offline);
    EXPECT_EQ(options.webHost, "promo.test:8443");
}

}  // namespace
}  // namespace programs::testing

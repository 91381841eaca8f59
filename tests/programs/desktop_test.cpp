/*
 * Tests the desktop program's frame pacing and its command line without a window or a real clock.
 * The pacer is handed time points that the tests invent, and a helper moves that fake time forward
 * by reference, so successive calls within one test continue from each other. The option reader
 * gets a hand-made argument list and two string streams, and gives back either the options or an
 * exit status.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "platform/desktop/frame_pacer.h"
#include "platform/desktop/options.h"

namespace programs::testing {
namespace {

using desktop::FramePacer;
using namespace std::chrono_literals;

// Runs a loop that wakes every `step` for `length` of fake time, and counts the ticks it takes.
int ticksOver(FramePacer& pacer, FramePacer::Clock::time_point& now, FramePacer::Clock::duration step,
              FramePacer::Clock::duration length) {
    int ticks = 0;
    // The end is fixed from the time at entry. The caller's clock is left at the first step on or
    // past it, so the next call starts there.
    for (auto end = now + length; now < end; now += step) {
        // A true answer adds one, so a single wake counts for at most one tick however late it
        // comes.
        ticks += pacer.due(now);
    }
    return ticks;
}

TEST(FramePacer, TicksSixtyTimesASecondWhateverTheLoopsRate) {
    // 16666 microseconds is just under a sixtieth of a second and 16667 just over, so a display
    // near 60 Hz must not lose ticks to rounding. At 16700 there are only 599 wakes in ten
    // seconds, so nearly all of them have to tick to stay within 2 of 600.
    for (std::chrono::microseconds step :
         {1000us, 6944us, 16666us, 16667us, 16700us}) {  // a busy loop, 144 Hz, 60 Hz on each side of it
        FramePacer::Clock::time_point now{};
        FramePacer pacer(now);
        EXPECT_NEAR(ticksOver(pacer, now, step, 10s), 600, 2) << step.count() << " ns a loop";
    }
}

TEST(FramePacer, RunsNoCatchUpFramesAfterAStall) {
    FramePacer::Clock::time_point now{};
    FramePacer pacer(now);
    ticksOver(pacer, now, 1ms, 1s);
    // Half a second is worth 30 frames, yet the 16 wakes that follow may yield only one.
    now += 500ms;  // a debugger, say
    EXPECT_EQ(ticksOver(pacer, now, 1ms, 16ms), 1) << "one frame for the stall, then the usual pace";
    EXPECT_NEAR(ticksOver(pacer, now, 1ms, 1s), 60, 1);
}

TEST(FramePacer, ASlowFrameIsNotMadeUp) {
    FramePacer::Clock::time_point now{};
    FramePacer pacer(now);
    ticksOver(pacer, now, 1ms, 1s);
    now += 30ms;  // a frame that took nearly two
    // due() changes the pacer when it answers true, so the order matters: this call takes the late
    // frame, and the two checks after it see that the next one is almost a full period away, not
    // brought forward to make up for the delay.
    EXPECT_TRUE(pacer.due(now));
    EXPECT_FALSE(pacer.due(now + 1ms));
    EXPECT_GE(pacer.next() - now, 15ms);
}

TEST(FramePacer, StartsAfreshAfterTheBackground) {
    FramePacer::Clock::time_point now{};
    FramePacer pacer(now);
    ticksOver(pacer, now, 1ms, 1s);
    now += 1h;
    // An hour is worth 216,000 frames. After restart() one frame is due at once, and then the
    // usual sixty a second.
    pacer.restart(now);
    EXPECT_TRUE(pacer.due(now));
    EXPECT_NEAR(ticksOver(pacer, now, 1ms, 1s), 60, 1);
}

// One command line, without the program name, and the result it should give.
struct DesktopCase {
    std::vector<const char*> arguments;
    int status;  // -1 when the options are good
};

class DesktopCommandLine : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(DesktopCommandLine, AcceptsGoodOptionsAndRejectsBadOnesWithTwo) {
    std::vector<const char*> argv = {"airport"};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    std::ostringstream out, errors;
    auto read = desktop::readOptions(static_cast<int>(argv.size()), argv.data(), out, errors);
    // readOptions() answers with a variant: the options when they are good, otherwise an int to
    // exit with. Status 0, for help, must have written to the normal output, and a rejection to
    // the error stream.
    if (GetParam().status < 0) {
        EXPECT_TRUE(std::holds_alternative<desktop::Options>(read)) << errors.str();
    } else {
        ASSERT_TRUE(std::holds_alternative<int>(read));
        EXPECT_EQ(std::get<int>(read), GetParam().status);
        EXPECT_FALSE((GetParam().status == 0 ? out : errors).str().empty());
    }
}

// The bad cases cover a size with no height, a zero side and an oversized one, an option without
// its value, and a stray word. Levels run from 1 to 10, so 0 and 11 are refused.
INSTANTIATE_TEST_SUITE_P(Options, DesktopCommandLine,
                         ::testing::Values(DesktopCase{{}, -1}, DesktopCase{{"--fullscreen", "--verbose"}, -1},
                                           DesktopCase{{"--size", "1280x720", "--data", "saves"}, -1},
                                           DesktopCase{{"--help"}, 0}, DesktopCase{{"--size", "1280"}, 2},
                                           DesktopCase{{"--size", "1280x0"}, 2}, DesktopCase{{"--size", "20000x10"}, 2},
                                           DesktopCase{{"--assets", "/no/such/folder"}, 2}, DesktopCase{{"--data"}, 2},
                                           DesktopCase{{"extra"}, 2}, DesktopCase{{"--fly"}, 2},
                                           DesktopCase{{"--level", "1", "--offline"}, -1},
                                           DesktopCase{{"--level", "0"}, 2}, DesktopCase{{"--level", "11"}, 2},
                                           DesktopCase{{"--level", "two"}, 2}));

// A host may carry a port, and an IPv6 address needs its brackets, but a path or a user name is
// refused. Port 99999 is above the largest TCP port, 65535, and port 0 is refused too.
INSTANTIATE_TEST_SUITE_P(WebService, DesktopCommandLine,
                         ::testing::Values(DesktopCase{{"--web-host", "promo.test:8443"}, -1},
                                           DesktopCase{{"--web-host", "[::1]:8443"}, -1},
                                           DesktopCase{{"--web-host", "promo.test/path?x"}, 2},
                                           DesktopCase{{"--web-host", "user@promo.test"}, 2},
                                           DesktopCase{{"--web-host", "promo.test:99999"}, 2},
                                           DesktopCase{{"--web-host", "promo.test:0"}, 2},
                                           DesktopCase{{"--ca-file", "/no/such/file.pem"}, 2}));

// A plain test may share this name with the parameterised class, since GoogleTest puts the
// instantiation's name in front of that suite. Flags stand between options with values here, so a
// flag that swallowed the next word would show.
TEST(DesktopCommandLine, ReadsEveryValue) {
    std::vector<const char*> argv = {"airport", "--size",    "1280x720", "--fullscreen", "--data",
                                     "saves",   "--verbose", "--level",  "10",           "--offline"};
    std::ostringstream out, errors;
    auto read = desktop::readOptions(static_cast<int>(argv.size()), argv.data(), out, errors);
    ASSERT_TRUE(std::holds_alternative<desktop::Options>(read));
    const auto& options = std::get<desktop::Options>(read);
    EXPECT_EQ(options.size, (engine::Size{1280, 720}));
    EXPECT_TRUE(options.fullscreen);
    EXPECT_EQ(options.data, "saves");
    EXPECT_TRUE(options.verbose);
    EXPECT_EQ(options.level, 10);
    EXPECT_TRUE(options.offline);
}

TEST(DesktopCommandLine, ReadsTheWebService) {
    // A missing certificate file is refused, so this needs a path that exists. An empty one will
    // do, as the option reader does not insist on a certificate inside.
    std::vector<const char*> argv = {"airport", "--web-host", "promo.test:8443", "--ca-file", "/dev/null"};
    std::ostringstream out, errors;
    auto read = desktop::readOptions(static_cast<int>(argv.size()), argv.data(), out, errors);
    ASSERT_TRUE(std::holds_alternative<desktop::Options>(read)) << errors.str();
    EXPECT_EQ(std::get<desktop::Options>(read).webHost, "promo.test:8443");
    EXPECT_EQ(std::get<desktop::Options>(read).caFile, "/dev/null");
}

}  // namespace
}  // namespace programs::testing

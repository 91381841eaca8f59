// System events as the game hears them: the mouse as finger 0, fingers from 1, the back key, and the window's comings
// and goings.

#include <SDL.h>

#include <string>
#include <vector>

#include "sdl_test.h"

namespace platform::testing {
namespace {

// The fields are filled by position in the order SDL declares them: type, time, window, mouse,
// button, state, clicks, padding, x, y. SDL counts y down from the top of the window, while the
// game counts up, so y 68 in the 768 high window is heard as 700.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button = {type, 0, 1, which, button, static_cast<Uint8>(type == SDL_MOUSEBUTTONDOWN), 1, 0, x, y};
    return event;
}

// The state says the left button is held, even in the case with no press before it, so the code
// under test cannot rely on that field to tell a drag from a hover.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion = {SDL_MOUSEMOTION, 0, 1, which, SDL_BUTTON_LMASK, x, y, 0, 0};
    return event;
}

// SDL gives finger positions as fractions of the window, with y down. At 1024 by 768, {0.25, 0.25}
// becomes 256 across and 0.75 * 768 = 576 up. The id is SDL's own and may be any number.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger = {type, 0, 7, id, x, y, 0, 0, 1, 1};
    return event;
}

// Only the key code is set; the scancode stays zero, so a handler that looked at scancodes would
// hear nothing here.
SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.windowID = 1;
    event.key.keysym.sym = code;
    return event;
}

SDL_Event window(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = 1;
    event.window.event = static_cast<Uint8>(what);
    return event;
}

// `heard` lists the lines expected from all the events together, in order; an empty list means
// that no listener may be called.
struct EventCase {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> heard;
};

class EventsTest : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        auto record = [this](const char* what) {
            // `what` is kept as a pointer, which is fine for the string literals passed below.
            // Coordinates are cut to whole numbers, so the expected lines need no decimals.
            return [this, what](const engine::Touch& touch) {
                heard_.push_back(std::string(what) + " " + std::to_string(touch.finger) + " at " +
                                 std::to_string(static_cast<int>(touch.at.x)) + "," +
                                 std::to_string(static_cast<int>(touch.at.y)));
            };
        };
        // The root node takes ownership of the listener and hands back a reference, through which
        // the callbacks are set.
        auto& touches = root_->listen(std::make_unique<engine::TouchListener>());
        touches.began = record("began");
        touches.moved = record("moved");
        touches.ended = record("ended");
        root_->listen(std::make_unique<engine::KeyListener>()).released = [this] { heard_.push_back("back"); };
        // Without this, events queued when the window opened would be polled together with the
        // first one a test delivers, and their flags would count as its result.
        screen_->pollEvents(game_->input());  // what the new window said about itself
    }

    // Each event arrives in a frame of its own, as a slow hand would make them.
    SdlScreen::Happenings deliver(const std::vector<SDL_Event>& events) {
        SdlScreen::Happenings all;
        // Taken by value because SDL_PushEvent wants a pointer to an event that is not const.
        for (SDL_Event event : events) {
            SDL_PushEvent(&event);
            auto happened = screen_->pollEvents(game_->input());
            // Flags are gathered with or, so one raised by an early event is not lost when a later
            // poll reports nothing.
            all.quit |= happened.quit, all.background |= happened.background, all.foreground |= happened.foreground;
            game_->tick();
        }
        return all;
    }

    std::vector<std::string> heard_;
};

class Events : public EventsTest, public ::testing::WithParamInterface<EventCase> {};

// The whole list is compared, so a touch too many, one missing or one out of order fails alike.
TEST_P(Events, ReachTheGameInItsPoints) {
    deliver(GetParam().events);
    EXPECT_EQ(heard_, GetParam().heard);
}

// A new finger gets the lowest free number from 1: 5001 is 1 and 77 is 2, and once 5001 lifts, 9
// becomes 1 while 77 stays 2. SDL_TOUCH_MOUSEID marks mouse events that SDL makes from touches;
// heard as well, they would double each touch as finger 0. The five key events must give exactly
// one "back".
INSTANTIATE_TEST_SUITE_P(
    Cases, Events,
    ::testing::Values(EventCase{"MouseIsFingerZeroWithYUp",
                                {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 68), mouseMotion(200, 168),
                                 mouseButton(SDL_MOUSEBUTTONUP, 300, 268)},
                                {"began 0 at 100,700", "moved 0 at 200,600", "ended 0 at 300,500"}},
                      EventCase{"MotionWithoutAPressIsNoTouch", {mouseMotion(200, 168)}, {}},
                      EventCase{"OtherButtonsAreNoTouch",
                                {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT),
                                 mouseButton(SDL_MOUSEBUTTONUP, 10, 10, 0, SDL_BUTTON_RIGHT)},
                                {}},
                      EventCase{"MouseMadeFromATouchIsLeftOut",
                                {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 68, SDL_TOUCH_MOUSEID),
                                 mouseMotion(200, 168, SDL_TOUCH_MOUSEID),
                                 mouseButton(SDL_MOUSEBUTTONUP, 300, 268, SDL_TOUCH_MOUSEID)},
                                {}},
                      EventCase{"FingersCountFromOne",
                                {finger(SDL_FINGERDOWN, 5001, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f),
                                 finger(SDL_FINGERMOTION, 5001, 0.5f, 0.75f), finger(SDL_FINGERUP, 5001, 0.5f, 0.75f),
                                 finger(SDL_FINGERDOWN, 9, 0, 1), finger(SDL_FINGERUP, 77, 1, 0),
                                 finger(SDL_FINGERUP, 9, 0, 1)},
                                {"began 1 at 256,384", "began 2 at 512,576", "moved 1 at 512,192", "ended 1 at 512,192",
                                 "began 1 at 0,0", "ended 2 at 1024,768", "ended 1 at 0,0"}},
                      EventCase{"OnlyTheReleaseOfTheBackKeyCounts",
                                {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE),
                                 key(SDL_KEYUP, SDLK_AC_BACK), key(SDL_KEYUP, SDLK_a), key(SDL_KEYUP, SDLK_BACKSPACE)},
                                {"back"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(EventsTest, TellTheProgramAboutTheWindowAndQuitting) {
    auto hidden = deliver({window(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_TRUE(hidden.background);
    // The other flags are checked too, so that one window event cannot report two things at once.
    EXPECT_FALSE(hidden.foreground || hidden.quit);
    auto back = deliver({window(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_TRUE(back.foreground);
    EXPECT_FALSE(back.background || back.quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Quitting is only reported to the caller; the game still gets its tick in `deliver`.
    EXPECT_TRUE(deliver({quit}).quit);
}

}  // namespace
}  // namespace platform::testing

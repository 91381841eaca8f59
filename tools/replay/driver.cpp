/*
 * Reads a script line by line, turns each command into touches, ticks or application calls on a
 * running game, and writes one answer for each command that is accepted. run hands the lines to
 * perform, which finds the command's method in a table, lets it read its arguments through Words,
 * and then has answer collect the recorded events. Commands leave extra results in withNodes_,
 * withState_ and error_, which perform clears beforehand. A BadCommand ends the run with 2 and
 * leaves its line unanswered; the end of the script or a quitting game ends it with 0.
 */
#include "driver.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "answer.h"
#include "engine/log.h"

namespace replay {

namespace {

// Running into a scene change that never ends must not hang a script.
constexpr engine::Seconds kLongestOpening{10};
constexpr double kLongestWait = 1e6;  // seconds; far beyond any script, and well inside a frame count

// Rounds to the nearest frame, so a wait shorter than half a frame ticks nothing.
std::int64_t framesIn(double seconds) { return std::llround(seconds / double{engine::kFrame.count()}); }

}  // namespace

// The words of a command line after the command, read one by one. Anything missing, extra or unreadable is a
// BadCommand that names what was expected.
class Driver::Words {
public:
    // Both views point into the script line, which must outlive this object and the words taken
    // from it.
    Words(std::string_view command, std::string_view rest) : command_(command), rest_(rest) {}

    std::string_view command() const { return command_; }
    bool empty() { return trimmed().empty(); }

    std::string_view word(const char* what) {
        std::string_view rest = trimmed();
        if (rest.empty()) {
            throw BadCommand(std::string(command_) + " needs " + what);
        }
        auto end = rest.find_first_of(" \t");
        // When no blank follows, `end` is npos and substr takes all that is left.
        std::string_view word = rest.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
        return word;
    }
    // The rest of the line as one argument, spaces and all, as a file name may have them.
    std::string_view rest(const char* what) {
        std::string_view rest = trimmed();
        if (rest.empty()) {
            throw BadCommand(std::string(command_) + " needs " + what);
        }
        rest_ = {};
        return rest;
    }
    // The whole word must be used up, so "1.5s" is refused. from_chars also reads "inf" and "nan",
    // which the finite check turns away.
    float number(const char* what) {
        std::string_view text = word(what);
        float value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
            throw BadCommand(std::string(command_) + ": " + what + " is to be a number, not '" + std::string(text) +
                             "'");
        }
        return value;
    }
    // "2.5" is refused because reading stops at the point. Negative numbers pass, so a caller that
    // cannot use them checks for itself.
    int whole(const char* what) {
        std::string_view text = word(what);
        int value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size()) {
            throw BadCommand(std::string(command_) + ": " + what + " is to be a whole number, not '" +
                             std::string(text) + "'");
        }
        return value;
    }
    // Braces evaluate from left to right, so x is read before y; a call with parentheses would not
    // promise that order.
    engine::Point point() { return {number("x"), number("y")}; }
    // The finger may be left out and is then 0, the one that tap and drag use.
    int finger() { return empty() ? 0 : whole("a finger number"); }
    void end() {
        if (!empty()) {
            throw BadCommand(std::string(command_) + " takes no more than that, not '" + std::string(trimmed()) + "'");
        }
    }

private:
    // Stores the trimmed rest as well as returning it, which is why even empty() is not const.
    std::string_view trimmed() {
        auto start = rest_.find_first_not_of(" \t");
        rest_ = start == std::string_view::npos ? std::string_view{} : rest_.substr(start);
        auto last = rest_.find_last_not_of(" \t");
        rest_ = rest_.substr(0, last == std::string_view::npos ? 0 : last + 1);
        return rest_;
    }

    std::string_view command_;
    std::string_view rest_;
};

Driver::Driver(engine::Game& game, engine::Application& application, std::ostream& answers)
    : game_(game), application_(application), answers_(answers) {
    game_.events().setRecording(true);
    // The hook holds `this`, so the destructor has to clear it before the driver is gone.
    engine::setMissingHook([this](const std::string& name) { game_.events().record("missing", name); });
}

Driver::~Driver() { engine::setMissingHook(nullptr); }

void Driver::start(bool online) {
    // Set before the launch, so that the application starts with the connection state already in
    // place.
    dispatch([&] { application_.setOnline(online); });
    dispatch([&] { application_.launch(game_); });
}

int Driver::run(std::istream& script, std::ostream& errors) {
    std::string line;
    // Blank and comment lines count too, so the number in an error matches the script's own lines.
    for (int number = 1; std::getline(script, line); ++number) {
        try {
            if (!perform(line)) {
                return 0;
            }
        } catch (const BadCommand& bad) {
            errors << "airport-replay: line " << number << ": " << bad.what() << '\n' << std::flush;
            return 2;
        }
    }
    return 0;
}

bool Driver::perform(std::string_view line) {
    using Command = void (Driver::*)(Words&);
    static const std::map<std::string_view, Command> kCommands = {
        {"wait", &Driver::wait},
        {"open", &Driver::open},
        {"down", &Driver::down},
        {"move", &Driver::move},
        {"up", &Driver::up},
        {"tap", &Driver::tap},
        {"drag", &Driver::drag},
        {"key", &Driver::key},
        {"java", &Driver::java},
        {"online", &Driver::online},
        {"offline", &Driver::offline},
        {"background", &Driver::background},
        {"foreground", &Driver::foreground},
        {"replies", &Driver::replies},
        {"shot", &Driver::shot},
        {"nodes", &Driver::nodes},
        {"state", &Driver::state},
    };

    // A # starts a comment wherever it stands, so no argument can hold one, not even a file name.
    line = line.substr(0, line.find('#'));
    auto start = line.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) {
        return true;
    }
    line.remove_prefix(start);
    auto end = line.find_first_of(" \t\r\n");
    std::string_view name = line.substr(0, end);
    auto command = kCommands.find(name);
    if (command == kCommands.end()) {
        throw BadCommand("unknown command '" + std::string(name) + "'");
    }
    Words words(name, end == std::string_view::npos ? std::string_view{} : line.substr(end));
    // These last from one command to the next; without the reset, one "nodes" would add the list
    // to every later answer.
    withNodes_ = withState_ = false;
    error_.clear();
    // If the game has quit before this command, the command is skipped, but the answer still goes
    // out and reports the quit.
    if (!game_.quitting()) {
        (this->*command->second)(words);
    }
    answer();
    return !game_.quitting();
}

// Stops early once the game quits, so a long wait may tick fewer frames than asked.
void Driver::frames(std::int64_t count) {
    for (; count > 0 && !game_.quitting(); --count) {
        game_.tick();
    }
}

void Driver::answer() {
    auto events = game_.events().take();
    // Added after the recorded events, so it is the last in the list. perform then returns false
    // and run stops.
    if (game_.quitting()) {
        events.push_back({game_.clock().count(), "quit", "", {}});
    }
    Answer line(game_.clock().count(), game_.runningScene(), events);
    if (withNodes_) {
        line.addNodes(game_.runningScene());
    }
    if (withState_) {
        line.addState(application_, game_.store());
    }
    if (!error_.empty()) {
        line.addError(error_);
    }
    // Flushed at once, so a program that reads the answers through a pipe can wait for each before
    // it sends the next command.
    answers_ << line.finish() << '\n' << std::flush;
}

// --- The commands ---

void Driver::wait(Words& words) {
    float seconds = words.number("a number of seconds");
    words.end();
    if (seconds < 0 || seconds > kLongestWait) {
        throw BadCommand("wait takes 0 to 1000000 seconds");
    }
    frames(framesIn(seconds));
}

void Driver::open(Words& words) {
    std::string scene(words.word("a scene's class"));
    words.end();
    bool opened = false;
    // `opened` is read right below, so this relies on dispatch having run the function by the time
    // it returns.
    dispatch([&] { opened = application_.open(scene); });
    if (!opened) {
        throw BadCommand("there is no scene '" + scene + "'");
    }
    std::int64_t left = framesIn(kLongestOpening.count());
    // Ticks until the scene change is over, so that the next command meets the new scene; at 60
    // frames a second the limit is 600 ticks.
    for (; game_.changingScene() && left > 0 && !game_.quitting(); --left) {
        game_.tick();
    }
    // Only logged: error_ stays empty, so the answer does not show it as an error.
    if (game_.changingScene()) {
        engine::log("the scene %s still did not take input after %g seconds", scene.c_str(),
                    double{kLongestOpening.count()});
    }
}

void Driver::down(Words& words) {
    engine::Point at = words.point();
    int finger = words.finger();
    words.end();
    // The touch is handed over before the tick, so the answer already holds what that frame made
    // of it.
    game_.input().press(finger, at);
    frames(1);
}

void Driver::move(Words& words) {
    engine::Point at = words.point();
    int finger = words.finger();
    words.end();
    game_.input().drag(finger, at);
    frames(1);
}

void Driver::up(Words& words) {
    int finger = words.finger();
    words.end();
    // A lift with no place of its own ends the touch where the finger last was.
    game_.input().cancel(finger);
    frames(1);
}

void Driver::tap(Words& words) {
    engine::Point at = words.point();
    words.end();
    game_.input().press(0, at);
    // A frame between press and lift lets the game see the finger down before it goes up.
    frames(1);
    game_.input().lift(0, at);
    frames(1);
}

void Driver::drag(Words& words) {
    engine::Point from = words.point(), to = words.point();
    int steps = words.whole("a number of moves");
    words.end();
    if (steps < 0) {
        throw BadCommand("drag cannot take a negative number of moves");
    }
    game_.input().press(0, from);
    frames(1);
    // Four moves go to 1/4, 1/2, 3/4 and the whole of the way, one frame each. With 0 moves the
    // loop, and so the division, is skipped and the finger lifts where it pressed; a drag takes
    // steps + 2 frames.
    for (int step = 1; step <= steps; ++step) {
        game_.input().drag(0, from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps)));
        frames(1);
    }
    game_.input().lift(0, steps > 0 ? to : from);
    frames(1);
}

void Driver::key(Words& words) {
    words.end();
    game_.input().releaseKey();
    frames(1);
}

void Driver::java(Words& words) {
    std::string method(words.word("the name of a native method"));
    words.end();
    bool known = false;
    dispatch([&] { known = application_.callFromJava(method); });
    // An unknown name ends the script, as a misspelt command does, rather than going into the
    // answer.
    if (!known) {
        throw BadCommand("the game has no native method '" + method + "'");
    }
    frames(1);
}

void Driver::online(Words& words) {
    words.end();
    // No frame is ticked here, so whatever the game does about it in a tick waits for a later
    // command.
    dispatch([&] { application_.setOnline(true); });
}

void Driver::offline(Words& words) {
    words.end();
    dispatch([&] { application_.setOnline(false); });
}

void Driver::background(Words& words) {
    words.end();
    // The application hears of it while the game is not yet paused; foreground keeps the mirror
    // order and resumes the game first.
    dispatch([&] { application_.enterBackground(); });
    game_.pause();
}

void Driver::foreground(Words& words) {
    words.end();
    game_.resume();
    dispatch([&] { application_.enterForeground(); });
}

void Driver::replies(Words& words) {
    words.end();
    game_.deliverReplies(true);
    frames(1);
}

void Driver::shot(Words& words) {
    // Takes the rest of the line, spaces included, so there is nothing left for end() to check.
    std::string file(words.rest("a file name"));
    engine::Graphics* graphics = game_.graphics();
    if (!graphics) {
        // Failures to draw or save go into error_ and not into a BadCommand: the answer reports
        // them and the script goes on.
        error_ = "there is nothing to draw with";
        return;
    }
    engine::DrawList list;
    // Draws the game as it stands, without a tick, so taking a picture does not move the game's
    // time.
    game_.draw(list);
    auto image = graphics->renderImage(list, game_.visibleSize());
    if (!image) {
        error_ = "the frame could not be drawn";
    } else if (!graphics->saveImage(*image, file, engine::ImageFormat::Png)) {
        error_ = "the picture could not be written to " + file;
    }
    if (!error_.empty()) {
        engine::log("shot: %s", error_.c_str());
    }
}

void Driver::nodes(Words& words) {
    words.end();
    // Only asks for the list; answer() writes it once the command has returned.
    withNodes_ = true;
}

void Driver::state(Words& words) {
    words.end();
    withState_ = true;
}

}  // namespace replay

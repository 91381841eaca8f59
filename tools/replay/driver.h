#pragma once
// Drives an application from a script of commands, one a line, on the game's fixed clock and as fast as the machine
// allows. Touches and keys take the road of real ones, through the game's input; every command is answered with one
// line of JSON (answer.h). The driver cares not which application it drives.

#include <cstdint>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/application.h"
#include "engine/game.h"

namespace replay {

// A line that the driver does not understand: an unknown command, or an argument it cannot read.
class BadCommand : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Driver {
public:
    // Records the game's events from now on, missing assets among them.
    Driver(engine::Game& game, engine::Application& application, std::ostream& answers);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Tells the application whether the device is online and lets it launch.
    void start(bool online);
    // Runs every line of the script: the exit status, 0 at its end or when the game quits, 2 after a line that it
    // does not understand, which `errors` names.
    int run(std::istream& script, std::ostream& errors);
    // Runs one line and answers it; comments and blank lines get no answer. False once the game has quit.
    bool perform(std::string_view line);

private:
    class Words;
    void wait(Words& words);
    void open(Words& words);
    void down(Words& words);
    void move(Words& words);
    void up(Words& words);
    void tap(Words& words);
    void drag(Words& words);
    void key(Words& words);
    void java(Words& words);
    void online(Words& words);
    void offline(Words& words);
    void background(Words& words);
    void foreground(Words& words);
    void replies(Words& words);
    void shot(Words& words);
    void nodes(Words& words);
    void state(Words& words);

    void frames(std::int64_t count);
    // Runs a call into the application as the engine runs a call-back.
    template <class Call>
    void dispatch(Call&& call) {
        game_.dispatch(std::forward<Call>(call));
    }
    void answer();

    engine::Game& game_;
    engine::Application& application_;
    std::ostream& answers_;
    // What the command adds to its answer.
    bool withNodes_ = false;
    bool withState_ = false;
    std::string error_;
};

}  // namespace replay

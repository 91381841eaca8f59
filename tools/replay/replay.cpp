/*
 * Plays one script against a freshly built game and settles which folders the run uses. The driver
 * refers to both the game and the application, so it is built last and destroyed first, and its
 * result becomes the exit status. A data folder that cannot be made is logged and kept as a flag,
 * not thrown.
 */
#include "replay.h"

#include <cstdlib>
#include <system_error>

#include "driver.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/random.h"

namespace replay {

int play(const Options& options, const Machine& machine, const MakeApplication& make, std::istream& script,
         std::ostream& answers, std::ostream& errors) {
    // Comes before make, so that random choices during construction follow the seed as well.
    engine::seedRandom(options.seed);
    engine::Game game(engine::Platform{.visibleSize = options.size,
                                       .graphics = machine.graphics,
                                       .audio = nullptr,
                                       .storeFile = machine.store,
                                       .files = machine.files,
                                       .web = machine.web,
                                       .host = nullptr,
                                       .assets = machine.assets,
                                       .writable = machine.writable,
                                       .webHost = options.webHost});
    // With a web host the script decides when replies come in; with none, requests fail on the next frame anyway.
    game.holdReplies(!options.webHost.empty());
    std::unique_ptr<engine::Application> application = make();
    Driver driver(game, *application, answers);
    driver.start(!options.offline);
    return driver.run(script, errors);
}

DataFolder::DataFolder(const std::string& chosen) {
    std::error_code error;
    if (!chosen.empty()) {
        path_ = chosen;
        // The return value is not used because it is false for a folder that already exists; the
        // error and is_directory decide.
        std::filesystem::create_directories(path_, error);
        ready_ = !error && std::filesystem::is_directory(path_, error);
        if (!ready_) {
            engine::log("the data folder %s cannot be made: %s", chosen.c_str(), error.message().c_str());
        }
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path(error) / "airport-replay-XXXXXX").string();
    // mkdtemp rewrites the six X in place, so pattern then names the new folder.
    if (!error && mkdtemp(pattern.data())) {
        path_ = pattern;
        temporary_ = ready_ = true;
    } else {
        engine::log("no temporary data folder can be made");
    }
}

DataFolder::~DataFolder() {
    // A chosen folder is left alone. The error_code overload reports a failed removal instead of
    // throwing from the destructor.
    if (temporary_) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

std::filesystem::path programFolder() {
    std::error_code error;
    // On Linux this link leads to the running executable, so the result depends on the working
    // directory only when the link cannot be read.
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path(error) : program.parent_path();
}

}  // namespace replay

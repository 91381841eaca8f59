#pragma once
// A whole run of the replay program: the game made on what the machine lends it, seeded, launched and driven from a
// script to its end.

#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "engine/application.h"
#include "engine/services.h"
#include "options.h"

namespace engine {
class Graphics;
}

namespace replay {

// What the program lends the game. There is never a sound device, a message box or a link opener: the game's calls
// to them are only recorded.
struct Machine {
    engine::Graphics* graphics = nullptr;
    engine::StoreFile* store = nullptr;
    engine::FileWriter* files = nullptr;
    engine::WebClient* web = nullptr;
    std::string assets;
    std::string writable;
};

using MakeApplication = std::function<std::unique_ptr<engine::Application>()>;

// Plays the script: the exit status.
int play(const Options& options, const Machine& machine, const MakeApplication& make, std::istream& script,
         std::ostream& answers, std::ostream& errors);

// The writable folder: the one asked for, made if need be, or a new temporary one that goes when the run ends.
class DataFolder {
public:
    explicit DataFolder(const std::string& chosen);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // False when the folder could not be made; the log says why.
    bool ready() const { return ready_; }

private:
    std::filesystem::path path_;
    bool temporary_ = false;
    bool ready_ = false;
};

// The folder of the running program.
std::filesystem::path programFolder();

}  // namespace replay

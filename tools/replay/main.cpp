// airport-replay: the whole game on a fixed clock, with no display and no sound device, driven by a script.

#include <fstream>
#include <iostream>
#include <memory>

#include "engine/application.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_store.h"
#include "platform/net/curl_web_client.h"
#include "platform/sdl/screen.h"
#include "replay.h"

// The locals are declared in the order their users need them and are destroyed in reverse: the
// data folder is made before the settings store and the web client and outlives them, so a
// temporary folder is deleted after they are gone. A failure while setting up ends the run before
// any command is read, with 2 for an unusable script or data folder and 1 when no screen opens.
int main(int argc, char** argv) {
    auto read = replay::readOptions(argc, argv, std::cout, std::cerr);
    if (const int* status = std::get_if<int>(&read)) {
        return *status;
    }
    const replay::Options& options = std::get<replay::Options>(read);

    std::ifstream file;
    if (!options.script.empty()) {
        file.open(options.script);
        if (!file) {
            std::cerr << "airport-replay: cannot read " << options.script << '\n';
            return 2;
        }
    }
    replay::DataFolder data(options.data);
    if (!data.ready()) {
        return 2;
    }
    // An offscreen screen gives real pixels to `shot`; it is never shown.
    auto screen = platform::SdlScreen::open(
        {.visible = options.size, .fullscreen = false, .offscreen = true, .vsync = false, .title = "airport-replay"});
    if (!screen) {
        return 1;
    }
    platform::FileStore store((data.path() / "settings.json").string());
    platform::AtomicFiles files;
    std::unique_ptr<platform::CurlWebClient> web;
    if (!options.webHost.empty()) {
        web = std::make_unique<platform::CurlWebClient>(platform::WebSettings{.caFile = options.caFile});
    }
    // The machine only borrows raw pointers to the locals above, which stay alive until play
    // returns. The web pointer is null when no host was given.
    replay::Machine machine{.graphics = &screen->graphics(),
                            .store = &store,
                            .files = &files,
                            .web = web.get(),
                            .assets = (replay::programFolder() / "assets").string(),
                            .writable = data.path().string()};
    std::istream& script = options.script.empty() ? std::cin : file;
    return replay::play(options, machine, engine::makeApplication, script, std::cout, std::cerr);
}

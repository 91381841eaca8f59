// airport: the game in a window on the desktop, played with the mouse or with fingers; Escape is the back key.

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

#include "desktop_java.h"
#include "engine/application.h"
#include "engine/game.h"
#include "engine/log.h"
#include "game_loop.h"
#include "options.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_store.h"
#include "platform/files/folders.h"
#include "platform/net/curl_web_client.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/host.h"
#include "platform/sdl/screen.h"
#include "shell/start_up.h"

namespace {

std::filesystem::path programFolder() {
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path(error) : program.parent_path();
}

// The pictures and sounds: beside the program in the build folder, or where `cmake --install` put them, found from the
// program's own place so that an installed game runs from wherever it was installed to.
std::string assetFolder() {
    const std::filesystem::path program = programFolder();
    std::error_code error;
    std::filesystem::path folder = program / "assets";
    if (!std::filesystem::is_directory(folder, error)) {
        folder = (program / AIRPORT_INSTALLED_ASSETS).lexically_normal();
    }
    if (!std::filesystem::is_directory(folder, error)) {
        engine::log("no pictures and sounds beside the program nor in %s; --assets names their folder", folder.c_str());
    }
    return folder.string();
}

// The folder asked for, made if need be, or the user's usual data folder.
std::string dataFolder(const std::string& chosen) {
    if (chosen.empty()) {
        return platform::userDataFolder("airport");
    }
    std::error_code error;
    std::filesystem::create_directories(chosen, error);
    if (error) {
        engine::log("the data folder %s cannot be made: %s", chosen.c_str(), error.message().c_str());
    }
    return chosen;
}

int play(int argc, char** argv) {
    auto read = desktop::readOptions(argc, argv, std::cout, std::cerr);
    if (const int* status = std::get_if<int>(&read)) {
        return *status;
    }
    const desktop::Options& options = std::get<desktop::Options>(read);
    engine::logTouches = options.verbose;

    std::string data = dataFolder(options.data);
    std::string assets = options.assets.empty() ? assetFolder() : options.assets;
    if (options.verbose) {
        engine::log("data in %s, assets from %s, %gx%g points", data.c_str(), assets.c_str(),
                    double{options.size.width}, double{options.size.height});
    }

    auto screen = platform::SdlScreen::open({.visible = options.size,
                                             .fullscreen = options.fullscreen,
                                             .offscreen = false,
                                             .vsync = true,
                                             .title = "Airport"});
    if (!screen) {
        return 1;
    }
    if (options.verbose) {
        engine::log("drawing with %s", screen->rendererName().c_str());
    }
    platform::SdlAudio audio;
    platform::SdlHost host;
    platform::FileStore store((std::filesystem::path(data) / "settings.json").string());
    platform::AtomicFiles files;
    platform::CurlWebClient web(platform::WebSettings{.caFile = options.caFile});

    // Made after the screen, the game is gone before it: its textures need the screen's renderer.
    engine::Game game(engine::Platform{.visibleSize = options.size,
                                       .graphics = &screen->graphics(),
                                       .audio = &audio,
                                       .storeFile = &store,
                                       .files = &files,
                                       .web = &web,
                                       .host = &host,
                                       .assets = assets,
                                       .writable = data,
                                       .webHost = options.webHost});
    auto application = airport::makeDesktopApplication({.level = options.level},
                                                       std::make_unique<platform::DesktopJava>());
    game.dispatch([&] { application->setOnline(!options.offline); });
    game.dispatch([&] { application->launch(game); });
    desktop::runGame(game, *application, *screen);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Nothing in the game throws on purpose; what a library may throw ends the run with a line that says why.
    try {
        return play(argc, argv);
    } catch (const std::exception& error) {
        engine::log("the game stopped: %s", error.what());
    } catch (...) {
        engine::log("the game stopped on an unknown error");
    }
    return 1;
}

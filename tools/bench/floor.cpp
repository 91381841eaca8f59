// airport-floor: the least that any game pays to show a full scene. A bare SDL window, made as the game makes its
// own (the same renderer flags, hints, logical size and frame pacer), that draws three full-screen pictures every
// sixtieth of a second, as a plain SDL program draws picture files: loaded with SDL_image and copied with the blend
// mode that SDL gives them, blending those that have an alpha channel. The benchmark's script runs it beside the game
// and compares the two.
//
//     airport-floor [--size WxH] [--seconds S] [--settle S] [PICTURE PICTURE PICTURE]
//
// It runs `--settle` seconds, then measures `--seconds` more and prints one line of JSON with what it used, the way
// airport-tour prints a scene's.

#include <SDL.h>
#include <SDL_image.h>

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/frame_pacer.h"
#include "usage.h"

namespace {

std::filesystem::path programFolder() { return std::filesystem::canonical("/proc/self/exe").parent_path(); }

struct Options {
    std::string size = "1024x768";
    double settle = 2;
    double seconds = 10;
    // An opaque backdrop and two full-screen layers with transparent parts, from the game's own pictures.
    std::vector<std::string> pictures;
};

class Window {
public:
    Window(int width, int height) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            return;
        }
        window_ = SDL_CreateWindow("airport-floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE);
        if (window_) {
            renderer_ = SDL_CreateRenderer(
                window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
        }
        if (renderer_) {
            SDL_RenderSetLogicalSize(renderer_, width, height);
        }
    }
    ~Window() {
        for (SDL_Texture* picture : pictures_) {
            SDL_DestroyTexture(picture);
        }
        if (renderer_) {
            SDL_DestroyRenderer(renderer_);
        }
        if (window_) {
            SDL_DestroyWindow(window_);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool open() const { return renderer_ != nullptr; }
    bool load(const std::string& file) {
        SDL_Texture* picture = IMG_LoadTexture(renderer_, file.c_str());
        if (picture) {
            pictures_.push_back(picture);
        }
        return picture != nullptr;
    }
    // False once the window was closed.
    bool poll() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                return false;
            }
        }
        return true;
    }
    void draw() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (SDL_Texture* picture : pictures_) {
            SDL_RenderCopy(renderer_, picture, nullptr, nullptr);
        }
        SDL_RenderPresent(renderer_);
        // As the game's benchmark does, waits for the picture to be done, which SDL's offscreen driver does not.
        std::uint32_t pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Texture*> pictures_;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App cli{"A bare SDL window that draws three full-screen pictures at 60 Hz.", "airport-floor"};
    cli.add_option("--size", options.size, "the window's size, WxH")->capture_default_str();
    cli.add_option("--settle", options.settle, "seconds to run before measuring")->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", options.seconds, "seconds to measure")->check(CLI::PositiveNumber);
    cli.add_option("pictures", options.pictures, "the pictures, drawn in this order")->expected(3);
    CLI11_PARSE(cli, argc, argv);
    int width = 0, height = 0;
    if (std::sscanf(options.size.c_str(), "%dx%d", &width, &height) != 2 || width < 1 || height < 1) {
        std::fprintf(stderr, "airport-floor: --size is WxH, such as 1024x768\n");
        return 2;
    }
    if (options.pictures.empty()) {
        auto assets = programFolder() / "assets";
        for (const char* name : {"main_bg.png", "main_bg_window.png", "lost_table.png"}) {
            options.pictures.push_back((assets / name).string());
        }
    }

    Window window(width, height);
    if (!window.open()) {
        std::fprintf(stderr, "airport-floor: no window: %s\n", SDL_GetError());
        return 1;
    }
    for (const std::string& picture : options.pictures) {
        if (!window.load(picture)) {
            std::fprintf(stderr, "airport-floor: cannot read %s: %s\n", picture.c_str(), SDL_GetError());
            return 1;
        }
    }

    using Clock = desktop::FramePacer::Clock;
    desktop::FramePacer pacer(Clock::now());
    auto settled = Clock::now() + bench::duration(options.settle);
    std::optional<bench::Stay> stay;
    std::int64_t frames = 0;
    while (window.poll()) {
        Clock::time_point now = Clock::now();
        if (!stay && now >= settled) {
            stay.emplace();
            frames = 0;
        }
        if (stay && stay->wall() >= options.seconds) {
            break;
        }
        if (!pacer.due(now)) {
            std::this_thread::sleep_until(pacer.next());
            continue;
        }
        window.draw();
        ++frames;
    }
    if (stay) {
        std::printf("%s\n", stay->report("floor", frames).c_str());
    }
    return 0;
}

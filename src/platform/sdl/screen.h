#pragma once
// The game's window on SDL, or an offscreen surface of the same kind: it draws the engine's lists, turns the system's
// fingers, mouse and keys into the engine's input, and tells the program when to quit or sleep.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/graphics.h"
#include "engine/input.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

class SdlGraphics;

// What drawing a frame cost: the engine's quads, the pieces that were drawn of them, the renderer's calls, and the
// pixels covered, in screens' worth, without and with blending.
struct FrameCost {
    int quads = 0;
    int pieces = 0;
    int calls = 0;
    double solidScreens = 0;
    double blendedScreens = 0;
};

class SdlScreen {
public:
    struct Options {
        engine::Size visible{1024, 768};  // the game's visible size in points, fixed for the run
        bool fullscreen = false;
        bool offscreen = false;  // no display: SDL's offscreen video driver (set by open() when asked)
        bool vsync = true;
        std::string title = "Airport";
    };

    // Nothing, after one log line, when no window can be made.
    static std::unique_ptr<SdlScreen> open(const Options& options);
    ~SdlScreen();
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;

    engine::Graphics& graphics();
    engine::Size visibleSize() const { return visible_; }
    // The renderer's name as SDL gives it ("opengl", "software", ...), for the log and the tests.
    const std::string& rendererName() const { return rendererName_; }

    // Draws the list and shows it.
    void present(engine::DrawList& list);
    // What drawing the last frame cost.
    const FrameCost& lastCost() const;
    // Waits until what was drawn so far is finished. Showing a picture on a display waits so; SDL's offscreen driver
    // does not, and a program that draws there faster than a display would (a benchmark) piles up frames unless it
    // waits here.
    void finish();
    // Waits until every picture still being read has been read and uploaded (SdlGraphics::loadAssetTexture).
    void finishLoading();

    struct Happenings {
        bool quit = false;
        bool background = false;
        bool foreground = false;
    };
    // Reads the pending system events: fingers, mouse and the back key go into `input`, the rest is returned.
    Happenings pollEvents(engine::Input& input);
    // Blocks until a system event arrives (the game waits so while it is in the background, using no CPU).
    void waitForEvent();

private:
    SdlScreen(SDL_Window* window, SDL_Renderer* renderer, const Options& options);
    // A finger's place, 0 to 1 across the game's area from its upper left, in the game's points.
    engine::Point fingerPoint(float x, float y) const;
    // SDL's finger ids are large and arbitrary; the game numbers fingers from 1 (0 is the mouse).
    int fingerNumber(std::int64_t id, bool arriving);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlGraphics> graphics_;
    engine::Size visible_;
    std::string rendererName_;
    bool mouseDown_ = false;
    std::map<std::int64_t, int> fingers_;
};

}  // namespace platform

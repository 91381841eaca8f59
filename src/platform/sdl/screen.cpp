#include "screen.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cmath>
#include <set>

#include "engine/log.h"
#include "graphics.h"

namespace platform {

namespace {

// On the desktop only Escape stands for a phone's back key; every other key is the keyboard's own.
bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE; }

SDL_Renderer* makeRenderer(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                   (vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0u);
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) {
        return renderer;
    }
    engine::log("no accelerated renderer (%s); drawing in software", SDL_GetError());
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

// Pictures, and the renderer's copies of them, are large and come and go with the scenes. glibc raises the size from
// which it maps an allocation of its own to the largest one freed so far, and keeps the smaller ones in its heaps,
// where what is freed stays resident and scatters; held at its first value, each picture is mapped, and given back
// whole when it goes.
void mapLargeAllocations() {
#if defined(__GLIBC__)
    constexpr int kMapFrom = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMapFrom);
#endif
}

}  // namespace

std::unique_ptr<SdlScreen> SdlScreen::open(const Options& options) {
    mapLargeAllocations();
    if (options.offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Choosing a render driver by name turns SDL's batching off unless it is asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::log("no window: %s", SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : 0u);
    int width = static_cast<int>(std::lround(options.visible.width));
    int height = static_cast<int>(std::lround(options.visible.height));
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, flags);
    SDL_Renderer* renderer = window ? makeRenderer(window, options.vsync) : nullptr;
    if (!renderer) {
        engine::log("no window: %s", SDL_GetError());
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The game's points stay the same whatever the window's size: SDL scales the whole picture.
    SDL_RenderSetLogicalSize(renderer, width, height);
    return std::unique_ptr<SdlScreen>(new SdlScreen(window, renderer, options));
}

SdlScreen::SdlScreen(SDL_Window* window, SDL_Renderer* renderer, const Options& options)
    : window_(window),
      renderer_(renderer),
      graphics_(std::make_unique<SdlGraphics>(renderer)),
      visible_(options.visible) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    rendererName_ = info.name ? info.name : "";
    engine::log("drawing with the %s renderer at %.0fx%.0f points", rendererName_.c_str(), visible_.width,
                visible_.height);
}

SdlScreen::~SdlScreen() {
    graphics_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

engine::Graphics& SdlScreen::graphics() { return *graphics_; }

void SdlScreen::present(engine::DrawList& list) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    graphics_->draw(list, visible_);
    SDL_RenderPresent(renderer_);
}

const FrameCost& SdlScreen::lastCost() const { return graphics_->lastCost(); }

void SdlScreen::finish() {
    // Reading a pixel back cannot answer before the drawing is done, on any renderer.
    std::uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

void SdlScreen::finishLoading() { graphics_->finishLoading(); }

engine::Point SdlScreen::fingerPoint(float x, float y) const {
    // The renderer has already made finger places shares of the game's area, letterbox left out, as it makes mouse
    // places points of it.
    return {x * visible_.width, visible_.height - y * visible_.height};
}

int SdlScreen::fingerNumber(std::int64_t id, bool arriving) {
    if (auto found = fingers_.find(id); found != fingers_.end() || !arriving) {
        return found != fingers_.end() ? found->second : 0;
    }
    std::set<int> used;
    for (const auto& [other, number] : fingers_) {
        used.insert(number);
    }
    int number = 1;
    while (used.contains(number)) {
        ++number;
    }
    fingers_[id] = number;
    return number;
}

SdlScreen::Happenings SdlScreen::pollEvents(engine::Input& input) {
    Happenings happened;
    auto mousePoint = [this](int x, int y) {
        return engine::Point{static_cast<float>(x), visible_.height - static_cast<float>(y)};
    };
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            happened.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            happened.background = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            happened.foreground = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                happened.background = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                happened.foreground = true;
                break;
            default:
                break;
            }
            break;
        // Touches also come as mouse events that SDL makes from them; those are left out so no finger counts twice.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = true;
                input.press(0, mousePoint(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                input.drag(0, mousePoint(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                input.lift(0, mousePoint(event.button.x, event.button.y));
            }
            break;
        case SDL_FINGERDOWN:
            input.press(fingerNumber(event.tfinger.fingerId, true), fingerPoint(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (int finger = fingerNumber(event.tfinger.fingerId, false)) {
                input.drag(finger, fingerPoint(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERUP:
            if (int finger = fingerNumber(event.tfinger.fingerId, false)) {
                input.lift(finger, fingerPoint(event.tfinger.x, event.tfinger.y));
                fingers_.erase(event.tfinger.fingerId);
            }
            break;
        case SDL_KEYUP:
            if (isBackKey(event.key.keysym.sym)) {
                input.releaseKey();
            }
            break;
        default:
            break;
        }
    }
    return happened;
}

void SdlScreen::waitForEvent() { SDL_WaitEvent(nullptr); }

}  // namespace platform

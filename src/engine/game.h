#pragma once
// The game loop: the running scene, the fixed clock, scene changes with their fade, input, and the services that every
// screen uses. One Game exists at a time; screens reach it through the free functions at the end.
//
// A frame (`tick`) delivers web replies and input, runs timers and actions, then carries out the removals and the
// scene change that the frame asked for. Nothing is destroyed while a call-back runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio.h"
#include "events.h"
#include "graphics.h"
#include "host.h"
#include "input.h"
#include "scene.h"
#include "services.h"
#include "store.h"
#include "textures.h"
#include "time.h"
#include "web.h"

namespace engine {

struct Platform {
    Size visibleSize{1024, 768};
    Graphics* graphics = nullptr;
    AudioDevice* audio = nullptr;
    StoreFile* storeFile = nullptr;
    FileWriter* files = nullptr;  // without one, the game's own files cannot be written
    WebClient* web = nullptr;
    HostSystem* host = nullptr;
    std::string assets;    // the folder of pictures, sounds and the rest
    std::string writable;  // the folder where the game keeps its files
    std::string webHost;   // HOST[:PORT] of the web service when the program names one; empty for the game's own
};

class Game {
public:
    explicit Game(const Platform& platform);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The game that runs now, or nothing.
    static Game* current();

    Size visibleSize() const { return visible_; }
    // Game time since start-up.
    Seconds clock() const { return Seconds{static_cast<float>(static_cast<double>(frames_) * kFrame.count())}; }
    std::int64_t frames() const { return frames_; }
    Scene* runningScene() const { return scene_.get(); }

    // The new scene takes over at the end of the frame: at once, or through a fade to black and back. During a fade
    // no input is delivered. A second change asked for in the same frame wins over the first.
    void replaceScene(std::unique_ptr<Scene> next, Seconds fade = Seconds{0});
    bool changingScene() const { return next_ != nullptr || fade_.active; }

    // One frame of the clock.
    void tick();
    // Work that runs at the start of every frame, before replies and input: the road by which calls that arrive on
    // other threads reach the game.
    void setFrameStart(std::function<void()> work) { frameStart_ = std::move(work); }
    // Web replies normally arrive at the start of a frame; a replay script may hold them back and let them in itself.
    void holdReplies(bool hold) { holdReplies_ = hold; }
    void deliverReplies(bool wait);
    // The present frame, drawn into `list`.
    void draw(DrawList& list);

    // The app goes to the background: no frames run until it returns.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool paused() const { return paused_; }
    void quit() { quitting_ = true; }
    bool quitting() const { return quitting_; }

    Input& input() { return input_; }
    Audio& audio() { return audio_; }
    Store& store() { return store_; }
    Web& web() { return web_; }
    Host& host() { return host_; }
    Textures& textures() { return textures_; }
    EventLog& events() { return events_; }
    const std::string& assetFolder() const { return platform_.assets; }
    const std::string& writableFolder() const { return platform_.writable; }
    FileWriter* files() const { return platform_.files; }
    const std::string& webHost() const { return platform_.webHost; }
    Graphics* graphics() const { return platform_.graphics; }

    // For nodes: true while a frame's call-backs run, when removals must wait.
    bool dispatching() const { return dispatchDepth_ > 0; }
    void sweepLater(Node& parent);

    // Runs `work` as the engine runs a call-back: removals and scene changes wait until it is over.
    template <class Work>
    void dispatch(Work&& work) {
        ++dispatchDepth_;
        work();
        if (--dispatchDepth_ == 0) {
            settle();
        }
    }

private:
    void settle();
    void startScene(std::unique_ptr<Scene> scene);

    Platform platform_;
    Size visible_;
    std::int64_t frames_ = 0;
    EventLog events_;
    Input input_;
    Audio audio_;
    Store store_;
    Web web_;
    Host host_;
    Textures textures_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> next_;
    Seconds nextFade_{0};
    struct {
        bool active = false;
        Seconds length{0};
        Seconds elapsed{0};
        std::unique_ptr<Scene> leaving;
    } fade_;
    std::shared_ptr<Texture> black_;
    std::vector<Handle<Node>> sweeps_;
    std::vector<Node*> ticking_;  // the nodes that this frame runs, kept from frame to frame for its memory
    std::function<void()> frameStart_;
    int dispatchDepth_ = 0;
    bool paused_ = false;
    bool quitting_ = false;
    bool holdReplies_ = false;
};

// --- For screens ---
inline Game& game() { return *Game::current(); }
inline Size visibleSize() { return game().visibleSize(); }
inline Audio& audio() { return game().audio(); }
inline Store& store() { return game().store(); }
inline Web& web() { return game().web(); }
inline Host& host() { return game().host(); }
inline Textures& textures() { return game().textures(); }

}  // namespace engine

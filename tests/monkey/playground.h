#pragma once
// The whole game as a device runs it, for the small child's tests: start-up, the real navigator and every real scene,
// drawn offscreen by the SDL platform with the rendered art, and the persistent keys in a file of their own. The Java
// side answers on a thread of its own, as the JNI shell's calls come in on Java's threads: each call runs there while
// the game thread waits for it, so that a seed plays the same every time. Trips to the background go through the
// application as the system's glue makes them, with Java calls arriving meanwhile.
//
// The maker's web service is a peer on loopback (web.h) whose good replies, pictures and all, come in at random
// frames.
//
// Every frame also builds the draw list, and checks what must hold in any scene: one level popup at most, and the
// level's end at most once. Whatever goes wrong is kept as a find, with the last log lines, for the test to report.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/game.h"
#include "engine/graphics.h"
#include "engine/node.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_store.h"
#include "platform/sdl/screen.h"
#include "popup/layout.h"
#include "popup/ring_alert_extra.h"
#include "shell/admob_helper.h"
#include "support/game_doubles.h"
#include "web.h"

namespace airport::monkey {

using namespace std::chrono_literals;
// Where a finger taps a node, as in every harness that plays the game.
using testing::centreOf;

class JavaThread;

// What the Java side of a device does when the game calls it: it answers later, on its own thread. A rewarded video is
// mostly watched to its end, sometimes there is no ad, and now and then no answer comes at all; banners and
// interstitials report back after a moment. While `generous`, every video is watched and always answered.
class ChildsJava : public JavaSide {
public:
    explicit ChildsJava(std::uint32_t seed) : dice_(seed) {}

    void call(const std::string& method, const std::string& signature, const std::vector<std::string>& args) override;
    bool ask(const std::string& method, const std::string& signature) override;
    void setOnline(bool online) override { online_ = online; }
    bool online() const { return online_; }

    // A native method that Java will call at that frame.
    struct Answer {
        std::int64_t frame;
        std::string method;
    };
    // The answers due by this frame, taken out of the queue.
    std::vector<std::string> due(std::int64_t frame);
    // A call of Java's own, as when an ad network reports in.
    void callLater(std::string method, std::int64_t frame) { answers_.push_back({frame, std::move(method)}); }

    bool generous = false;
    std::int64_t now = 0;

private:
    std::mt19937 dice_;
    std::vector<Answer> answers_;
    bool online_ = true;
};

class Playground {
public:
    // Whether the maker's web service answers; without it every request fails at once.
    enum class Web { Served, None };
    Playground(engine::Size visible, std::uint32_t seed, Web web = Web::Served);
    ~Playground();
    Playground(const Playground&) = delete;
    Playground& operator=(const Playground&) = delete;

    // Why it cannot run here, or empty.
    const std::string& unavailable() const { return unavailable_; }

    // --- The clock ---
    void frame();
    void run(engine::Seconds time);
    // Runs until `done` holds, at most `limit`; false if it never did.
    bool runUntil(const std::function<bool()>& done, engine::Seconds limit);
    // Runs until no scene change is under way.
    void settle();
    // Game time that this playground has run, restarts included.
    double seconds() const { return static_cast<double>(frames_) * double{engine::kFrame.count()}; }

    // --- The navigator ---
    // Goes to the scene of that class as the level map would, and lets the fade end.
    bool open(const std::string& sceneClass);
    std::string sceneName() const;
    engine::Scene* scene() const { return game_ ? game_->runningScene() : nullptr; }
    // The running scene's own layer: a level, the map or the main menu.
    engine::Node* layer() const;
    template <class Level>
    Level* level() const {
        return dynamic_cast<Level*>(layer());
    }
    bool inputOn() const;
    engine::Game& game() const { return *game_; }

    // --- The child's hands and the device ---
    void press(int finger, engine::Point at) { game_->input().press(finger, at); }
    void move(int finger, engine::Point at) { game_->input().drag(finger, at); }
    void lift(int finger, engine::Point at) { game_->input().lift(finger, at); }
    void backKey() { game_->input().releaseKey(); }
    // A finger down and up, a frame each.
    void tap(engine::Point at, int finger = 0);
    void tap(const engine::Node& node) { tap(centreOf(node)); }
    // Down, `steps` moves a frame each on the straight way, up at the end.
    void drag(engine::Point from, engine::Point to, int steps = 10, int finger = 0);
    // The moves alone, with the finger down already.
    void slide(engine::Point from, engine::Point to, int steps, int finger = 0);
    // Lifts every finger that may be down, where it is.
    void liftAll();
    // A native method called from the Java side's thread, as the JNI shell forwards it.
    void callFromJava(const std::string& method);
    // The app goes to the background, Java calls these methods meanwhile, and the app comes back.
    void tripToBackground(const std::vector<std::string>& meanwhile);
    ChildsJava& java() { return *java_; }
    // With `on`, the web's replies come in at the next frame, as a parent's good connection would bring them.
    void answerPromptly(bool on) { promptWeb_ = on; }
    // The requests that the web service answered so far.
    std::size_t webRequests() const { return web_ ? web_->requests() : 0; }

    // --- What the child sees ---
    engine::Size visible() const { return visible_; }
    Layout layout() const { return Layout::of(visible_); }
    // Every node of the running scene that shows this file, hidden ones too, in drawing order.
    std::vector<engine::Node*> all(const std::string& name) const;
    // The topmost node that shows this file and is on screen, or nothing.
    engine::Node* shown(const std::string& name) const;
    template <class T>
    std::vector<T*> allOf() const {
        return testing::nodesOf<T>(scene());
    }
    RingAlertExtra* popup() const;
    // A node of the open popup that shows this file.
    engine::Node* inPopup(const std::string& name) const;
    bool levelComplete() const { return popup() && popup()->mode() == PopupMode::LevelComplete; }
    std::int64_t frameCount() const { return frames_; }
    // The times the app was closed by the child (the main menu's quit) and opened again.
    int restarts() const { return restarts_; }

    // What the child reached, with how often each opened: "scene <class>", "popup <mode>", "food popup <recipe>",
    // "poster", "new-game icon" and "more-games list".
    const std::map<std::string, int>& reached() const { return reached_; }

    // --- What went wrong ---
    void find(const std::string& what);
    const std::vector<std::string>& finds() const { return finds_; }
    std::string recentLog() const;

private:
    void startGame();
    void stopGame();
    void deliverJava();
    void watch();
    // Counts the node as reached when it is not the one of its kind seen last.
    void sight(const std::string& kind, const std::string& which, engine::Node& node);

    engine::Size visible_;
    std::uint32_t seed_;
    std::string unavailable_;
    std::filesystem::path writable_;
    std::unique_ptr<platform::SdlScreen> screen_;
    std::unique_ptr<platform::FileStore> store_;
    platform::AtomicFiles files_;
    std::unique_ptr<WebStandIn> web_;
    std::unique_ptr<engine::WebClient> webClient_;
    bool promptWeb_ = false;
    std::unique_ptr<engine::Game> game_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<JavaThread> javaThread_;
    ChildsJava* java_ = nullptr;
    engine::DrawList list_;
    std::int64_t frames_ = 0;
    int restarts_ = 0;
    // The scene instance's level-end tunes so far.
    int endings_ = 0;
    int manyPopups_ = 0;
    // The node last seen of each kind that the child may reach.
    std::map<std::string, engine::Handle<engine::Node>> lastSeen_;
    std::map<std::string, int> reached_;
    std::vector<std::string> finds_;
    std::vector<std::string> log_;
    std::size_t logNext_ = 0;
};

}  // namespace airport::monkey

#include "playground.h"

#include <unistd.h>

#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/log.h"
#include "engine/random.h"
#include "levels/catering/cooking_alert.h"
#include "promo/more_games.h"
#include "promo/new_game_icon.h"
#include "promo/ring_alert.h"
#include "shell/native_methods.h"
#include "shell/scene_input.h"
#include "shell/screen_manager.h"
#include "shell/state.h"

namespace airport::monkey {

namespace {

constexpr std::size_t kLogLines = 60;
// The limit for settle(): a scene change still going after 10 s of game time is no longer waited
// for.
constexpr engine::Seconds kLongestFade = 10s;

}  // namespace

// The Java side's thread. It carries out one call at a time, and whoever hands it a call waits until it is done.
class JavaThread {
public:
    JavaThread() : thread_([this] { serve(); }) {}
    // The flag is set under the lock, so that serve() cannot miss it between testing its condition
    // and going to sleep.
    ~JavaThread() {
        {
            std::lock_guard guard(lock_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    JavaThread(const JavaThread&) = delete;
    JavaThread& operator=(const JavaThread&) = delete;

    void perform(std::function<void()> call) {
        std::unique_lock guard(lock_);
        call_ = std::move(call);
        wake_.notify_all();
        done_.wait(guard, [this] { return !call_; });
    }

private:
    void serve() {
        std::unique_lock guard(lock_);
        while (true) {
            wake_.wait(guard, [this] { return stopping_ || call_; });
            // Waking without a call can only mean stopping. A call that is already waiting is
            // carried out before the thread ends.
            if (!call_) {
                return;
            }
            std::function<void()> call = std::move(call_);
            guard.unlock();
            call();
            guard.lock();
            call_ = nullptr;
            done_.notify_all();
        }
    }

    std::mutex lock_;
    std::condition_variable wake_, done_;
    std::function<void()> call_;
    bool stopping_ = false;
    // Declared last because members are built in this order: the thread starts serving at once and
    // needs the lock, the conditions and the flag to exist.
    std::thread thread_;
};

// --- The Java side ---

void ChildsJava::call(const std::string& method, const std::string&, const std::vector<std::string>&) {
    // The frame of an answer, 1 to `most` frames after `now`: later(240) with a dice value of 500
    // gives now + 1 + 20. An answer is thus never due in the frame that asked for it.
    auto later = [this](std::int64_t most) {
        return now + 1 + static_cast<std::int64_t>(dice_() % static_cast<std::uint64_t>(most));
    };
    // Rolled for every call, even for a method that has no use for it, so each call moves the dice
    // on and shifts the answers after it.
    const auto roll = static_cast<std::uint32_t>(dice_() % 100);
    if (method == "loadAdcolony_Reward") {
        // Of 100 rolls, 70 bring the reward, 20 the internet message, and 10 no answer at all,
        // which the game must live with too. When generous, the reward comes on the next frame
        // whatever the roll.
        if (generous || roll < 70) {
            callLater("myCppFunction", generous ? now + 1 : later(240));
        } else if (roll < 90) {
            callLater("myInternetMessage", later(60));
        }
    } else if (method == "isAvailAd") {
        callLater(roll < 50 ? "AvailAd" : "NotAvailAd", later(120));
    } else if (method == "showAd") {
        callLater("ShowBannerAd", later(30));
    } else if (method == "hideAd") {
        callLater("HideBannerAd", later(30));
    } else if (method == "loadAdmob" && roll < 30) {
        callLater("NotAvailAd", later(60));
    }
}

bool ChildsJava::ask(const std::string& method, const std::string&) { return method == "isConnected" && online_; }

std::vector<std::string> ChildsJava::due(std::int64_t frame) {
    std::vector<std::string> methods;
    // The test both collects and erases: an answer whose frame has come or gone by is put on the
    // list and dropped, so it is given once.
    std::erase_if(answers_, [&](const Answer& answer) {
        if (answer.frame > frame) {
            return false;
        }
        methods.push_back(answer.method);
        return true;
    });
    return methods;
}

// --- The playground ---

Playground::Playground(engine::Size visible, std::uint32_t seed, Web web) : visible_(visible), seed_(seed) {
    screen_ = platform::SdlScreen::open({.visible = visible, .offscreen = true, .vsync = false});
    if (!screen_) {
        unavailable_ = "no offscreen renderer";
        return;
    }
    if (!std::filesystem::exists(std::filesystem::path(AIRPORT_TEST_ASSETS) / "main_bg.png")) {
        unavailable_ = "the art is not rendered";
        return;
    }
    try {
        web_ = web == Web::Served ? std::make_unique<WebStandIn>() : nullptr;
    } catch (const std::exception& why) {
        unavailable_ = std::string("no web service: ") + why.what();
        return;
    }
    // Process and seed name the folder, and whatever an earlier playground left under that name is
    // cleared, so the game starts without saved settings.
    writable_ = std::filesystem::temp_directory_path() /
                ("airport-child-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    std::filesystem::remove_all(writable_);
    std::filesystem::create_directories(writable_);
    store_ = std::make_unique<platform::FileStore>((writable_ / "settings.json").string());
    // Sized before the sink is set, since the sink writes by index into this ring and never grows
    // it.
    log_.resize(kLogLines);
    engine::setLogSink([this](const std::string& line) {
        log_[logNext_ % kLogLines] = line;
        ++logNext_;
    });
    engine::setMissingHook([this](const std::string& name) { find("missing asset " + name); });
    javaThread_ = std::make_unique<JavaThread>();
    startGame();
}

Playground::~Playground() {
    if (!unavailable_.empty()) {
        return;
    }
    stopGame();
    web_.reset();
    javaThread_.reset();
    engine::setMissingHook({});
    engine::setLogSink({});
    std::error_code ignored;
    std::filesystem::remove_all(writable_, ignored);
}

void Playground::startGame() {
    resetGlobals();
    // The restart count is added to each seed, so a reopened app meets other luck, yet the whole
    // run repeats from its one seed: seed 2 gives the Java side 15838 at first and 15839 after one
    // restart.
    auto java = std::make_unique<ChildsJava>(seed_ * 7919 + static_cast<std::uint32_t>(restarts_));
    java_ = java.get();
    setJavaSide(std::move(java));
    engine::seedRandom(seed_ + static_cast<std::uint32_t>(restarts_));
    webClient_ = web_ ? web_->connect(seed_ * 104729 + static_cast<std::uint32_t>(restarts_), promptWeb_) : nullptr;
    game_ = std::make_unique<engine::Game>(engine::Platform{.visibleSize = visible_,
                                                            .graphics = &screen_->graphics(),
                                                            .storeFile = store_.get(),
                                                            .files = &files_,
                                                            .web = webClient_.get(),
                                                            .assets = AIRPORT_TEST_ASSETS,
                                                            .writable = writable_.string(),
                                                            .webHost = web_ ? web_->host() : ""});
    game_->events().setRecording(true);
    app_ = engine::makeApplication();
    game_->dispatch([&] { app_->launch(*game_); });
    endings_ = 0;
}

void Playground::stopGame() {
    // Taken down in the reverse of the order they were built: the application was launched on the
    // game, and the game holds a bare pointer to the web client. The settings file stays open for
    // the next start.
    app_.reset();
    game_.reset();
    webClient_.reset();
    setJavaSide(nullptr);
    java_ = nullptr;
    engine::unseedRandom();
}

void Playground::deliverJava() {
    // The clock is set before the answers go out, so a request made by one of them, or later in
    // this tick, counts its delay from this frame.
    java_->now = game_->frames();
    for (const std::string& method : java_->due(game_->frames())) {
        callFromJava(method);
    }
}

void Playground::callFromJava(const std::string& method) {
    javaThread_->perform([&method] { native::call(method); });
}

// The way back mirrors the way out: background then pause, resume then foreground. The calls in
// `meanwhile` reach the game while it is paused.
void Playground::tripToBackground(const std::vector<std::string>& meanwhile) {
    game_->dispatch([&] { app_->enterBackground(); });
    game_->pause();
    game_->tick();  // the system may still run a frame; a paused game does nothing with it
    for (const std::string& method : meanwhile) {
        callFromJava(method);
    }
    game_->resume();
    game_->dispatch([&] { app_->enterForeground(); });
}

void Playground::frame() {
    deliverJava();
    game_->tick();
    game_->draw(list_);
    ++frames_;
    // Looks before the quitting check, because the events of the last frame would be lost with the
    // game.
    watch();
    if (game_->quitting()) {
        // The child closed the app from the main menu: it is opened again, over the same files.
        ++restarts_;
        stopGame();
        startGame();
    }
}

void Playground::watch() {
    for (const engine::GameEvent& event : game_->events().take()) {
        if (event.kind == "scene") {
            endings_ = 0;
            ++reached_["scene " + event.name];
        } else if (event.kind == "effect" && event.name == "win_contest_music.mp3" && ++endings_ == 2) {
            find("the level ended twice in " + sceneName());
        }
    }
    if (!scene()) {
        return;
    }
    int popups = 0;
    for (engine::Node* node : scene()->inDrawingOrder(true)) {
        if (node->removed()) {
            continue;
        }
        // The order of the casts matters: a node is counted under the first type that fits and is
        // not tried against the later ones.
        if (auto* popup = dynamic_cast<RingAlertExtra*>(node)) {
            ++popups;
            sight("popup", std::to_string(static_cast<int>(popup->mode())), *node);
        } else if (auto* food = dynamic_cast<Cooking_Alert*>(node)) {
            constexpr std::array<const char*, 4> kRecipes = {"", "sandwich", "pasta", "juice"};
            sight("food popup", kRecipes.at(static_cast<std::size_t>(food->recipe())), *node);
        } else if (auto* poster = dynamic_cast<RingAlert*>(node);
                   poster && poster->poster() && poster->poster()->shown()) {
            sight("poster", "", *node);
        } else if (auto* list = dynamic_cast<RingAlert_MoreGame*>(node); list && list->scale() != 0) {
            sight("more-games list", "", *node);
        } else if (auto* icon = dynamic_cast<NewGameIcon*>(node); icon && icon->shown()) {
            sight("new-game icon", "", *node);
        }
    }
    // Popups that stay open together would make a find on every frame, so the count stops the
    // reports after three.
    if (popups > 1 && manyPopups_++ < 3) {
        find(std::to_string(popups) + " level popups open at once in " + sceneName());
    }
}

void Playground::sight(const std::string& kind, const std::string& which, engine::Node& node) {
    engine::Handle<engine::Node>& last = lastSeen_[kind];
    // A node is counted when it first appears, not on every frame: one popup open for 60 frames
    // counts once. The last node is kept by kind alone, so a food popup that changes its recipe is
    // not counted again.
    if (last.get() != &node) {
        last = node.handle<engine::Node>();
        ++reached_[which.empty() ? kind : kind + " " + which];
    }
}

void Playground::run(engine::Seconds time) {
    for (long frames = std::lround(time / engine::kFrame); frames > 0; --frames) {
        frame();
    }
}

// Asks before each frame and once more after the last, so a condition that already holds costs no
// frame, and one met by the final frame still counts.
bool Playground::runUntil(const std::function<bool()>& done, engine::Seconds limit) {
    for (long frames = std::lround(limit / engine::kFrame); frames > 0; --frames) {
        if (done()) {
            return true;
        }
        frame();
    }
    return done();
}

void Playground::settle() {
    runUntil([this] { return !game_->changingScene(); }, kLongestFade);
}

bool Playground::open(const std::string& sceneClass) {
    bool opened = false;
    game_->dispatch([&] { opened = app_->open(sceneClass); });
    settle();
    // The application's yes is not enough: after the fade the running scene must also bear the
    // name asked for.
    return opened && sceneName() == sceneClass;
}

std::string Playground::sceneName() const { return scene() ? scene()->name() : ""; }

engine::Node* Playground::layer() const {
    // Null while scenes change, so inputOn() is false then and no caller gets a layer that is on
    // its way out.
    engine::Scene* running = scene();
    if (!running || running->children().empty() || game_->changingScene()) {
        return nullptr;
    }
    return running->children().front().get();
}

bool Playground::inputOn() const {
    auto* layer = dynamic_cast<SceneWithInput*>(this->layer());
    return layer && layer->touchInputOn();
}

void Playground::tap(engine::Point at, int finger) {
    // A frame runs between press and lift, so the game ticks once with the finger down. A tap
    // takes two frames.
    press(finger, at);
    frame();
    lift(finger, at);
    frame();
}

// The finger must already be down. The start point is not sent again: from 0 to 100 in 4 steps
// goes to 25, 50, 75 and 100, the last exactly on the target.
void Playground::slide(engine::Point from, engine::Point to, int steps, int finger) {
    for (int step = 1; step <= steps; ++step) {
        move(finger, from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps)));
        frame();
    }
}

void Playground::drag(engine::Point from, engine::Point to, int steps, int finger) {
    press(finger, from);
    frame();
    slide(from, to, steps, finger);
    lift(finger, to);
    frame();
}

void Playground::liftAll() {
    for (int finger = 0; finger < 8; ++finger) {
        if (game_->input().fingerDown(finger)) {
            game_->input().cancel(finger);
        }
    }
    frame();
}

std::vector<engine::Node*> Playground::all(const std::string& name) const {
    return testing::nodesShowing(scene(), name);
}

engine::Node* Playground::shown(const std::string& name) const {
    engine::Node* top = nullptr;
    // The last visible match wins, while inPopup() takes the first match and does not ask whether
    // it is visible.
    for (engine::Node* node : all(name)) {
        if (node->shown() && node->opacity() > 0) {
            top = node;
        }
    }
    return top;
}

RingAlertExtra* Playground::popup() const {
    auto popups = allOf<RingAlertExtra>();
    return popups.empty() ? nullptr : popups.back();
}

engine::Node* Playground::inPopup(const std::string& name) const {
    RingAlertExtra* open = popup();
    if (!open) {
        return nullptr;
    }
    for (engine::Node* node : open->inDrawingOrder(true)) {
        if (node->describe() == name) {
            return node;
        }
    }
    return nullptr;
}

void Playground::find(const std::string& what) {
    finds_.push_back(what + " (seed " + std::to_string(seed_) + ", at " + std::to_string(seconds()) + " s)");
}

std::string Playground::recentLog() const {
    std::string lines;
    for (std::size_t k = logNext_ > kLogLines ? logNext_ - kLogLines : 0; k < logNext_; ++k) {
        lines += log_[k % kLogLines] + "\n";
    }
    return lines;
}

}  // namespace airport::monkey

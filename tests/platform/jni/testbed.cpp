// What the system's glue does on a device, played by the test: a game thread that runs frames of the game's own
// application, and native methods of the test driver (bridge.BridgeTest) that start and stop it, ask it to call into
// Java, and read what the game holds. Everything they read is read on the game thread, through the game's inbox.

#include <jni.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>

#include "engine/game.h"
#include "engine/log.h"
#include "platform/jni/java_vm.h"
#include "platform/jni/jni_java_side.h"
#include "platform/jni/library.h"
#include "shell/admob_helper.h"
#include "shell/game_inbox.h"
#include "shell/screen_manager.h"
#include "shell/state.h"

namespace {

using namespace std::chrono_literals;
using airport::AdmobHelper;

// The library's log from the first call of the test on; also passed on to standard error.
struct LogCapture {
    std::mutex lock;
    std::string lines;

    void install() {
        engine::setLogSink([this](const std::string& line) {
            std::fprintf(stderr, "%s\n", line.c_str());
            std::lock_guard guard(lock);
            lines += line + "\n";
        });
    }
    std::string take() {
        std::lock_guard guard(lock);
        return std::exchange(lines, {});
    }
};
LogCapture capture;

struct GameThread {
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<bool> running{true};
    std::atomic<long> frames{0};

    // A case that failed half-way exits with the thread still running: it cannot detach from a JVM that is going.
    ~GameThread() {
        if (thread.joinable()) {
            thread.detach();
        }
    }
};
std::unique_ptr<GameThread> theGame;

void runGame(GameThread& state, bool callJavaEveryFrame) {
    // A scene of nothing, so that the test does not hang on the main menu's pictures.
    airport::ScreenManager::buildWith("Splash", [] { return std::make_unique<engine::Scene>("Splash"); });
    {
        engine::Game game(engine::Platform{});
        platform::jni::application()->launch(game);
        while (!state.stop && !game.quitting()) {
            game.tick();
            ++state.frames;
            if (callJavaEveryFrame) {
                AdmobHelper::isInternetConnected();
                AdmobHelper::hideAd();
            }
            std::this_thread::sleep_for(1ms);
        }
    }
    state.running = false;
}

void fail(JNIEnv* env, const char* why) { env->ThrowNew(env->FindClass("java/lang/IllegalStateException"), why); }

// Work for the game thread, and its result once a frame has carried it out.
template <class Work>
auto onGameThread(JNIEnv* env, Work work) -> std::optional<decltype(work())> {
    using Result = decltype(work());
    auto promise = std::make_shared<std::promise<Result>>();
    auto future = promise->get_future();
    airport::inbox().post([promise, work] { promise->set_value(work()); });
    if (future.wait_for(10s) != std::future_status::ready) {
        fail(env, "the game thread did not answer");
        return std::nullopt;
    }
    return future.get();
}

std::string utf8(JNIEnv* env, jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string copy = chars ? chars : "";
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

// The link with every kind of byte that a web reply could hold: split literals, so that no escape runs into the next.
const std::string kOddLink = std::string(
                                 "a\xFF"
                                 "b\xED\xA0\x80"
                                 "c") +
                             '\0' + "d\xF0\x9F\x98";

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_bridge_BridgeTest_startGame(JNIEnv* env, jclass, jboolean callJavaEveryFrame) {
    if (!platform::jni::application()) {
        fail(env, "the library made no application");
        return;
    }
    capture.install();
    theGame = std::make_unique<GameThread>();
    theGame->thread = std::thread(runGame, std::ref(*theGame), callJavaEveryFrame == JNI_TRUE);
}

JNIEXPORT jlong JNICALL Java_bridge_BridgeTest_stopGame(JNIEnv*, jclass) {
    theGame->stop = true;
    theGame->thread.join();
    return theGame->frames;
}

JNIEXPORT jboolean JNICALL Java_bridge_BridgeTest_gameRunning(JNIEnv*, jclass) {
    return theGame->running ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jlong JNICALL Java_bridge_BridgeTest_frames(JNIEnv*, jclass) { return theGame->frames; }

JNIEXPORT jstring JNICALL Java_bridge_BridgeTest_logged(JNIEnv* env, jclass) {
    return env->NewStringUTF(capture.take().c_str());
}

// The entry point once more, as the loading of the library ran it: it logs its line and puts a new application in
// place of the old. Answers with what it logged, or nothing when no new application came.
JNIEXPORT jstring JNICALL Java_bridge_BridgeTest_enterAgain(JNIEnv* env, jclass) {
    capture.install();
    capture.take();
    engine::Application* before = platform::jni::application();
    airport_main(env);
    engine::Application* now = platform::jni::application();
    std::string lines = capture.take();
    return now && now != before ? env->NewStringUTF(lines.c_str()) : nullptr;
}

// Every call the game makes into Java, with strings of every kind; the answer is isConnected's.
JNIEXPORT jboolean JNICALL Java_bridge_BridgeTest_callEveryJavaMethod(JNIEnv* env, jclass) {
    auto connected = onGameThread(env, [] {
        AdmobHelper::hideAd();
        AdmobHelper::showAd();
        AdmobHelper::isAvailAd();
        AdmobHelper::loadAdmob();
        AdmobHelper::setValueForCheckScreen("closeApp");
        AdmobHelper::showMoreApps("https://example.org/caf\u00e9/\u2708/\U0001F600");
        AdmobHelper::showMoreApps(kOddLink);
        AdmobHelper::loadApp("first", "second", "third", "fourth", "fifth", "sixth");
        AdmobHelper::SaveImageAndroidJNI();
        AdmobHelper::ShareImageJNI();
        AdmobHelper::loadAdcolony_Reward();
        return AdmobHelper::isInternetConnected();
    });
    return connected.value_or(false) ? JNI_TRUE : JNI_FALSE;
}

// A Java side whose class is that one, looked up here as the library's loading would: 1 when isConnected answered
// true, 2 when an exception was left pending.
JNIEXPORT jint JNICALL Java_bridge_BridgeTest_askWithout(JNIEnv* env, jclass, jstring classPath) {
    auto side = std::make_shared<platform::JniJavaSide>(utf8(env, classPath));
    side->findClass(*env);
    auto answer = onGameThread(env, [side] {
        side->call("hideAd", "()V", {});
        side->call("showMoreApps", "(Ljava/lang/String;)V", {"https://example.org"});
        bool connected = side->ask("isConnected", "()Z");
        JNIEnv* game = platform::jni::environment();
        return game->ExceptionCheck() ? 2 : connected ? 1 : 0;
    });
    return answer.value_or(2);
}

// Calls that do not fit the activity's methods: the wrong number of strings, a void method asked for a boolean, a
// boolean method called as void. Answers as askWithout.
JNIEXPORT jint JNICALL Java_bridge_BridgeTest_callWrongly(JNIEnv* env, jclass) {
    auto answer = onGameThread(env, [] {
        platform::JniJavaSide side;
        side.call("showMoreApps", "(Ljava/lang/String;)V", {});
        side.call("loadApp", "(Ljava/lang/String;)V", {"one"});
        side.call("isConnected", "()V", {});
        bool connected = side.ask("hideAd", "()V") || side.ask("hideAd", "()Z");
        JNIEnv* game = platform::jni::environment();
        return game->ExceptionCheck() ? 2 : connected ? 1 : 0;
    });
    return answer.value_or(2);
}

// A global of the shared state by name (true is 1), or failing that a persistent key read as a boolean.
JNIEXPORT jint JNICALL Java_bridge_BridgeTest_state(JNIEnv* env, jclass, jstring name) {
    auto found = onGameThread(env, [key = utf8(env, name)] {
        for (const auto& [known, value] : airport::listGlobals()) {
            if (known == key) {
                return std::visit([](auto held) { return static_cast<int>(held); }, value);
            }
        }
        return engine::store().getBool(key) ? 1 : 0;
    });
    return found.value_or(-1);
}

JNIEXPORT void JNICALL Java_bridge_BridgeTest_offerVideo(JNIEnv* env, jclass, jint item) {
    onGameThread(env, [item] { return airport::requestVideoItemIndex = item; });
}

}  // extern "C"

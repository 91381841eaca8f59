/*
 * Checks both directions of the bridge between the game and its Java side. Incoming calls, made by
 * name through callFromJava or directly through native::, have their effects read after a tick,
 * because they wait for the game thread; a reward that comes in the background must instead reach
 * the store without a frame. Outgoing AdmobHelper calls are compared with what the Java side noted
 * in javaCalls_ and with the game's "java" events. Both records pile up, so tests empty them
 * before the call they look at.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <functional>
#include <thread>

#include "shell/config.h"
#include "shell/native_methods.h"
#include "shell_test.h"

namespace airport::testing {
namespace {

using ::testing::ElementsAre;

constexpr const char* kSixStrings =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// In the order loadApp receives them: JavaCall compares args element by element, so swapping two
// entries fails the initGameViaNative case.
const std::vector<std::string> kAdIdentifiers = {
    std::string(config::kAdAppId), std::string(config::kAdUnit1),       std::string(config::kAdUnit2),
    std::string(config::kAdUnit3), std::string(config::kSecondAdAppId), std::string(config::kSecondAdSignature),
};

class NativeMethods : public ShellTest {
protected:
    // The recording side goes in after start(), where it replaces the application's own. What the
    // launch recorded is then thrown away, so that tests see just their own events; start() itself
    // runs no frame.
    NativeMethods() {
        start();
        recordJava();
        game_->events().take();
    }
};

// Each method's effect arrives with the next frame, on the game thread, and not before.
TEST_F(NativeMethods, EachTakesEffectInTheNextFrame) {
    // Where the effect is a flag, `before` sets it to the opposite of the expected result, so that
    // `done` is false until the method has acted.
    struct Case {
        const char* method;
        std::function<void()> before;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {"AvailAd", [] { isAvail = false; }, [] { return isAvail; }},
        {"NotAvailAd", [] { isAvail = true; }, [] { return !isAvail; }},
        {"ShowBannerAd", [] { IsBannerShow = true; }, [] { return !IsBannerShow; }},
        {"HideBannerAd", [] { IsBannerShow = false; }, [] { return IsBannerShow; }},
        {"endGame", [] {}, [this] { return game_->quitting(); }},
        {"myInternetMessage", [] {},
         [this] {
             // events() empties the record, so each call of `done` sees what came since the one
             // before: nothing ahead of the frame, then the single message.
             auto shown = events("message");
             return shown.size() == 1 && shown[0].name == "No Ad to show" &&
                    std::get<std::string>(shown[0].more.at(0).second).empty();
         }},
        {"initGameViaNative", [] {},
         [this] {
             return javaCalls_.size() == 1 && javaCalls_[0] == JavaCall{"loadApp", kSixStrings, kAdIdentifiers};
         }},
    };
    for (const auto& [method, before, done] : cases) {
        before();
        javaCalls_.clear();
        game_->events().take();
        EXPECT_TRUE(application_->callFromJava(method));
        EXPECT_FALSE(done()) << method << " acted before the frame";
        frames(1);
        EXPECT_TRUE(done()) << method;
    }
    EXPECT_FALSE(application_->callFromJava("myCppFunctio"));
}

TEST_F(NativeMethods, ARewardUnlocksTheItemOnOfferAndNothingElse) {
    requestVideoItemIndex = 22;
    auto before = store().all();
    native::myCppFunction();
    frames(1);
    auto after = store().all();
    // The two keys a reward writes are removed from both snapshots, so equality of the rest shows
    // that no other key was added, changed or dropped.
    for (auto* values : {&before, &after}) {
        values->erase(keys::videoUnlock(22));
        values->erase(keys::kVideoAdd);
    }
    EXPECT_EQ(after, before);
    EXPECT_TRUE(store().getBool(keys::videoUnlock(22)));
    EXPECT_TRUE(store().getBool(keys::kVideoAdd));
}

// A real video sends the game to the background; its reward may come back before the game does, or never.
TEST_F(NativeMethods, ARewardInTheBackgroundIsKeptForTheItemThatWasOnOffer) {
    requestVideoItemIndex = 21;
    // Asking for the video ties the coming reward to item 21; the later offer of item 4 must not
    // redirect it.
    AdmobHelper::loadAdcolony_Reward();
    requestVideoItemIndex = 4;  // another offer meanwhile
    game_->dispatch([&] { application_->enterBackground(); });
    game_->pause();

    std::thread([] { native::myCppFunction(); }).join();
    // No frame runs between pause() and this check, so the unlock has to be in the stored bytes
    // already. A second Store opened on a copy shows what a new launch would load, not a value
    // held in the running game's memory.
    MemoryStore kept;
    kept.bytes = store_.bytes;
    engine::Store saved(&kept);
    EXPECT_TRUE(saved.getBool(keys::videoUnlock(21)));
    EXPECT_FALSE(saved.getBool(keys::videoUnlock(4)));

    game_->resume();
    game_->dispatch([&] { application_->enterForeground(); });
    // The next reward with no video asked for goes to what is on offer then.
    native::myCppFunction();
    frames(1);
    EXPECT_TRUE(store().getBool(keys::videoUnlock(4)));
}

// A second thread plays the Java side while the game runs frames and goes to the background and back: nothing is
// lost, and (under the thread sanitizer) nothing races.
TEST_F(NativeMethods, CallsFromAnotherThreadAreNeitherLostNorRacing) {
    constexpr int kCalls = 3000;
    std::atomic<bool> finished = false;
    std::thread java([&] {
        for (int call = 0; call < kCalls; ++call) {
            native::myInternetMessage();
            // Call 0 sends NotAvailAd and the last one, 2999, is odd and sends AvailAd, so isAvail
            // ends true if the calls keep their order.
            call % 2 ? native::AvailAd() : native::NotAvailAd();
            native::myCppFunction();
        }
        finished = true;
    });
    // Runs until the Java thread is done and at least 400 frames have passed, so that even a quick
    // thread leaves ten trips to the background, at frames 39, 79 and on to 399.
    for (int frame = 0; !finished || frame < 400; ++frame) {
        if (frame % 40 == 39) {
            game_->dispatch([&] { application_->enterBackground(); });
            game_->pause();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            game_->resume();
            game_->dispatch([&] { application_->enterForeground(); });
        }
        frames(1);
    }
    java.join();
    // The thread may make its last calls after the loop's last tick; one more frame delivers them.
    frames(1);
    EXPECT_EQ(events("message").size(), std::size_t{kCalls});
    EXPECT_TRUE(isAvail);
    EXPECT_TRUE(store().getBool(keys::videoUnlock(1)));
}

TEST_F(NativeMethods, MethodsAreKeptUntilTheFirstFrame) {
    native::initGameViaNative();
    native::HideBannerAd();
    EXPECT_TRUE(javaCalls_.empty());
    frames(1);
    EXPECT_EQ(javaCalls_.size(), 1U);
    EXPECT_TRUE(IsBannerShow);
}

class JavaCalls : public ShellTest {};

TEST_F(JavaCalls, AreRecordedWithTheirArgumentsAndReachTheJavaSide) {
    start();
    recordJava();
    game_->events().take();
    struct Case {
        std::function<void()> call;
        JavaCall expected;
    };
    const Case cases[] = {
        {AdmobHelper::hideAd, {"hideAd", "()V", {}}},
        {AdmobHelper::showAd, {"showAd", "()V", {}}},
        {AdmobHelper::isAvailAd, {"isAvailAd", "()V", {}}},
        {AdmobHelper::loadAdmob, {"loadAdmob", "()V", {}}},
        {[] { AdmobHelper::setValueForCheckScreen("closeApp"); },
         {"setValueForCheckScreen", "(Ljava/lang/String;)V", {"closeApp"}}},
        {[] { AdmobHelper::showMoreApps("https://store.test/dev"); },
         {"showMoreApps", "(Ljava/lang/String;)V", {"https://store.test/dev"}}},
        {[] { AdmobHelper::loadApp("a", "b", "c", "d", "e", "f"); },
         {"loadApp", kSixStrings, {"a", "b", "c", "d", "e", "f"}}},
        {AdmobHelper::SaveImageAndroidJNI, {"SaveImageAndroidJNI", "()V", {}}},
        {AdmobHelper::ShareImageJNI, {"ShareImageJNI", "()V", {}}},
        {AdmobHelper::loadAdcolony_Reward, {"loadAdcolony_Reward", "()V", {}}},
        {[] { EXPECT_TRUE(AdmobHelper::isInternetConnected()); }, {"isConnected", "()Z", {}}},
    };
    // Each call must show up twice: as the call the Java side received, and as one "java" event
    // whose args field carries the same arguments. Emptying both records in every round keeps the
    // cases apart.
    for (const auto& [call, expected] : cases) {
        javaCalls_.clear();
        call();
        EXPECT_THAT(javaCalls_, ElementsAre(expected)) << expected.method;
        auto recorded = events("java");
        ASSERT_EQ(recorded.size(), 1U) << expected.method;
        EXPECT_EQ(recorded[0].name, expected.method);
        ASSERT_EQ(recorded[0].more.size(), 1U);
        EXPECT_EQ(recorded[0].more[0].first, "args");
        EXPECT_EQ(std::get<std::vector<std::string>>(recorded[0].more[0].second), expected.args);
    }
    application_->setOnline(false);
    EXPECT_FALSE(AdmobHelper::isInternetConnected());
}

// The replay driver's Java side answers isConnected as the script says and never calls back.
TEST_F(JavaCalls, TheScriptedSideAnswersOnlyWhetherItIsOnline) {
    start();
    EXPECT_TRUE(AdmobHelper::isInternetConnected());
    application_->setOnline(false);
    EXPECT_FALSE(AdmobHelper::isInternetConnected());
    AdmobHelper::loadAdcolony_Reward();
    AdmobHelper::isAvailAd();
    // Set by hand so that a NotAvailAd coming back within the five frames would show as a cleared
    // flag.
    isAvail = true;
    frames(5);
    EXPECT_FALSE(store().getBool(keys::videoUnlock(1)));
    EXPECT_TRUE(isAvail);

    setJavaSide(nullptr);
    EXPECT_FALSE(AdmobHelper::isInternetConnected());
    AdmobHelper::showAd();  // nobody there: nothing happens
}

}  // namespace
}  // namespace airport::testing

/*
 * Each static call becomes one named call to the Java side: it is first recorded as an event of
 * the current game, then passed with its JNI signature to the one installed JavaSide. With none
 * installed the recording still happens and the call ends there. The connectivity check alone
 * returns an answer to its caller.
 */
#include "shell/admob_helper.h"

#include "engine/game.h"
#include "shell/state.h"

namespace airport {

namespace {

std::unique_ptr<JavaSide> installed;

// JNI finds a method by name and signature together, so the signature must match the number and
// type of the arguments sent with it.
constexpr const char* kNoArguments = "()V";
constexpr const char* kOneString = "(Ljava/lang/String;)V";
constexpr const char* kSixStrings =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// With no current game the event is dropped, but the call itself still goes on to the Java side.
void record(const std::string& method, const std::vector<std::string>& args) {
    if (engine::Game* game = engine::Game::current()) {
        game->events().record("java", method, {{"args", args}});
    }
}

void call(const std::string& method, const char* signature, const std::vector<std::string>& args = {}) {
    record(method, args);
    if (installed) {
        installed->call(method, signature, args);
    }
}

}  // namespace

// Takes ownership and destroys the side installed before, so a pointer kept from javaSide()
// dangles afterwards. Null uninstalls.
void setJavaSide(std::unique_ptr<JavaSide> side) { installed = std::move(side); }
JavaSide* javaSide() { return installed.get(); }

void AdmobHelper::hideAd() { call("hideAd", kNoArguments); }
void AdmobHelper::showAd() { call("showAd", kNoArguments); }
void AdmobHelper::isAvailAd() { call("isAvailAd", kNoArguments); }
void AdmobHelper::loadAdmob() { call("loadAdmob", kNoArguments); }
void AdmobHelper::setValueForCheckScreen(const std::string& tag) { call("setValueForCheckScreen", kOneString, {tag}); }
void AdmobHelper::showMoreApps(const std::string& link) { call("showMoreApps", kOneString, {link}); }

void AdmobHelper::loadApp(const std::string& appId, const std::string& unit1, const std::string& unit2,
                          const std::string& unit3, const std::string& secondAppId,
                          const std::string& secondSignature) {
    call("loadApp", kSixStrings, {appId, unit1, unit2, unit3, secondAppId, secondSignature});
}

void AdmobHelper::SaveImageAndroidJNI() { call("SaveImageAndroidJNI", kNoArguments); }
void AdmobHelper::ShareImageJNI() { call("ShareImageJNI", kNoArguments); }

void AdmobHelper::loadAdcolony_Reward() {
    // The reward comes back later, perhaps after the offer has changed; it belongs to the item on offer now.
    videoAskedFor = requestVideoItemIndex;
    call("loadAdcolony_Reward", kNoArguments);
}

// Recorded under the Java name, isConnected; without a Java side the answer is false.
bool AdmobHelper::isInternetConnected() {
    record("isConnected", {});
    return installed && installed->ask("isConnected", "()Z");
}

}  // namespace airport

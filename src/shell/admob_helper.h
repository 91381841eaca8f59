#pragma once
// Calls into the Java side of the app: ads, the photo, store pages and the connectivity check. On Android they reach
// the activity through JNI; on the desktop and in the replay driver a stand-in answers. Every call is recorded for
// the replay driver as a "java" event.

#include <memory>
#include <string>
#include <vector>

namespace airport {

// Whatever plays the Java side: the JNI bridge, the desktop stand-in, or a test's recorder.
class JavaSide {
public:
    virtual ~JavaSide() = default;
    // A static method of the activity with no result. Nothing happens when it cannot be called.
    virtual void call(const std::string& method, const std::string& signature,
                      const std::vector<std::string>& args) = 0;
    // A static method with a boolean result; false when it cannot be called.
    virtual bool ask(const std::string& method, const std::string& signature) = 0;
    // What a stand-in answers to isConnected from now on; the real Java side knows for itself.
    virtual void setOnline(bool) {}
};

// The Java side of a driver with no JVM: it does nothing when called, never calls back, and answers isConnected as it
// was told.
class ScriptedJava : public JavaSide {
public:
    void call(const std::string&, const std::string&, const std::vector<std::string>&) override {}
    bool ask(const std::string& method, const std::string&) override { return method == "isConnected" && online_; }
    void setOnline(bool online) override { online_ = online; }

private:
    bool online_ = true;
};

// Installs the Java side for the rest of the run (or for a test). Without one every call does nothing.
void setJavaSide(std::unique_ptr<JavaSide> side);
JavaSide* javaSide();

class AdmobHelper {
public:
    AdmobHelper() = delete;

    static void hideAd();
    static void showAd();
    static void isAvailAd();
    static void loadAdmob();
    static void setValueForCheckScreen(const std::string& tag);
    static void showMoreApps(const std::string& link);
    static void loadApp(const std::string& appId, const std::string& unit1, const std::string& unit2,
                        const std::string& unit3, const std::string& secondAppId, const std::string& secondSignature);
    static void SaveImageAndroidJNI();
    static void ShareImageJNI();
    static void loadAdcolony_Reward();
    static bool isInternetConnected();
};

}  // namespace airport

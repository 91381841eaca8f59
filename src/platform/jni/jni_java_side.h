#pragma once
// The Java side as it really is on a device: static methods of the activity class, called through JNI. A class or
// method that is not there makes the call do nothing and a question answer false; an exception that a method throws
// is cleared and logged, and the game carries on. Strings go over as UTF-16, whatever bytes they hold.

#include <jni.h>

#include <mutex>
#include <string>
#include <vector>

#include "shell/admob_helper.h"

namespace platform {

class JniJavaSide : public airport::JavaSide {
public:
    // The class by its JNI path, "org/example/Activity"; the game's activity unless told otherwise.
    JniJavaSide();
    explicit JniJavaSide(std::string classPath);
    ~JniJavaSide() override;
    JniJavaSide(const JniJavaSide&) = delete;
    JniJavaSide& operator=(const JniJavaSide&) = delete;

    // A method whose parameters are all strings, one for each argument, and that returns nothing.
    void call(const std::string& method, const std::string& signature, const std::vector<std::string>& args) override;
    // A method with no parameters that returns a boolean; true only for exactly JNI_TRUE.
    bool ask(const std::string& method, const std::string& signature) override;

    // Looks the class up now, on a thread whose class loader knows the application's classes (the one that loads the
    // library). A thread the game attached itself sees only the system's classes, so it relies on the class kept here.
    bool findClass(JNIEnv& env);

private:
    jclass activity(JNIEnv& env);
    jmethodID method(JNIEnv& env, jclass activity, const std::string& name, const std::string& signature);

    std::string classPath_;
    std::mutex lock_;
    jclass class_ = nullptr;  // a global reference, once found
};

}  // namespace platform

#pragma once
// The Java side as the desktop program plays it, with no JVM; the program hands it to the game when it starts. It is
// online unless told otherwise and has no ad network: it reports no banner and no interstitial, and a rewarded video
// asked for is watched at once, so that every lock can be opened. Store pages open in the system's browser; the photo
// is saved to the user's pictures folder or opened in the system's viewer, and a message box says how that went.

#include <functional>
#include <string>
#include <vector>

#include "shell/admob_helper.h"

namespace platform {

class DesktopJava : public airport::JavaSide {
public:
    // Saves photos to the user's pictures folder.
    DesktopJava();
    // Saves photos to the folder that `picturesFolder` names at the time of saving.
    explicit DesktopJava(std::function<std::string()> picturesFolder);

    void call(const std::string& method, const std::string& signature, const std::vector<std::string>& args) override;
    bool ask(const std::string& method, const std::string& signature) override;
    void setOnline(bool online) override { online_ = online; }

private:
    void savePhoto();
    void showPhoto();

    std::function<std::string()> picturesFolder_;
    bool online_ = true;
};

}  // namespace platform

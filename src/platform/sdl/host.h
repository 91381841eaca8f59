#pragma once
// The host system on SDL: its message box, and the system's browser for links.

#include <string>

#include "engine/services.h"

namespace platform {

class SdlHost : public engine::HostSystem {
public:
    // Logs the message and shows it in a box; with no display the log line is all.
    void showMessage(const std::string& title, const std::string& text) override;
    // Opens http and https addresses only, straight through the system's opener (no shell in between).
    void openUrl(const std::string& url) override;
};

}  // namespace platform

#pragma once
// The host system's message box and link opener, as the game calls them. Both are recorded for the replay driver.

#include <string>

#include "services.h"

namespace engine {

class EventLog;

class Host {
public:
    Host(HostSystem* system, EventLog& events) : system_(system), events_(events) {}
    void showMessage(const std::string& title, const std::string& text);
    // Opens an http or https address; anything else, the empty link included, opens nothing.
    void openUrl(const std::string& url);

private:
    HostSystem* system_;
    EventLog& events_;
};

// True for an address that starts with http:// or https://, whatever its case.
bool isWebAddress(const std::string& url);

}  // namespace engine

/*
 * Records message boxes and accepted links in the event log first, then passes them to the host
 * system; with no system the record is all that happens.
 */
#include "host.h"

#include <algorithm>
#include <cctype>

#include "events.h"
#include "log.h"

namespace engine {

bool isWebAddress(const std::string& url) {
    auto startsWith = [&url](std::string_view scheme) {
        return url.size() > scheme.size() && std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    return startsWith("http://") || startsWith("https://");
}

void Host::showMessage(const std::string& title, const std::string& text) {
    events_.record("message", title, {{"text", text}});
    if (system_) {
        system_->showMessage(title, text);
    }
}

void Host::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        if (!url.empty()) {
            log("not opened, since it is no web address: %s", url.c_str());
        }
        return;
    }
    events_.record("url", url);
    if (system_) {
        system_->openUrl(url);
    }
}

}  // namespace engine

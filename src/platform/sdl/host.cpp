#include "host.h"

#include <SDL.h>

#include "engine/host.h"
#include "engine/log.h"

namespace platform {

void SdlHost::showMessage(const std::string& title, const std::string& text) {
    engine::log("message: %s: %s", title.c_str(), text.c_str());
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) != 0) {
        engine::log("no message box: %s", SDL_GetError());
    }
}

void SdlHost::openUrl(const std::string& url) {
    // The address goes to the system's opener as one argument; only web addresses get that far.
    if (!engine::isWebAddress(url)) {
        engine::log("not opened, since it is no web address: %s", url.c_str());
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        engine::log("cannot open %s: %s", url.c_str(), SDL_GetError());
    }
}

}  // namespace platform

#pragma once
// Where the game keeps its files on the desktop and where it offers to save pictures, as the freedesktop base and user
// folders lay them out.

#include <string>
#include <string_view>

namespace platform {

// `$XDG_DATA_HOME/<app>`, or `~/.local/share/<app>` when that is unset or not absolute; created if missing. A folder
// that cannot be made is logged and named all the same, so that the game plays on and only its saves fail.
std::string userDataFolder(std::string_view app);

// `$XDG_PICTURES_DIR`; else the PICTURES entry of `user-dirs.dirs` in `$XDG_CONFIG_HOME` or `~/.config`, with `$HOME`
// expanded; else `~/Pictures`. It is not created here.
std::string userPicturesFolder();

}  // namespace platform

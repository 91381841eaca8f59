#pragma once
// Writing a file in one step: whoever reads it, and whenever the program dies, finds the old bytes or the new ones,
// never a mixture. The settings, the saved web replies and the posters are written this way.

#include <string>
#include <string_view>

namespace platform {

// Writes the bytes to a fresh file beside `path`, flushes them to the disk and renames it over `path`. False on any
// failure, and then the old file is left as it was.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace platform

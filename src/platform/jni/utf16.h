#pragma once
// Java strings are UTF-16, and the game's strings are UTF-8 from anywhere: assets, settings, links from the web. The
// JVM's own reader of UTF-8 expects its modified form and garbles four-byte characters, so the bridge converts here.

#include <string>
#include <string_view>

namespace platform::jni {

// Every well-formed character as itself, supplementary ones as surrogate pairs. Each maximal run of bytes that cannot
// begin or continue a character (a stray byte, an overlong or surrogate form, a cut-off sequence) becomes one U+FFFD,
// so a link with any bytes in it arrives readable and no longer than it was.
std::u16string utf16FromUtf8(std::string_view text);

}  // namespace platform::jni

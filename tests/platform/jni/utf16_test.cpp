/*
 * Runs utf16FromUtf8 over a table of byte strings, well-formed and not, and compares each result
 * with the exact UTF-16 expected.
 */
#include "platform/jni/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::jni::utf16FromUtf8;

struct Case {
    const char* what;
    // A std::string rather than a char pointer, so that the row with a zero byte keeps its full
    // length of 3.
    std::string utf8;
    // Above U+FFFF a character takes two units: U+1F600 less 0x10000 is 0xF600, whose upper ten
    // bits 0x3D give D83D and lower ten 0x200 give DE00.
    std::u16string utf16;
};

// Literals are split where a hex escape would run into the next character.
const Case kCases[] = {
    {"plain text", "hideAd", u"hideAd"},
    {"two- and three-byte characters", "caf\xC3\xA9 \xE2\x9C\x88", u"caf\u00E9 \u2708"},
    {"a four-byte character as a surrogate pair", "\xF0\x9F\x98\x80!", u"\xD83D\xDE00!"},
    {"the last code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
    {"a zero byte is kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    {"a stray continuation byte",
     "a\x80"
     "b",
     u"a\uFFFDb"},
    {"bytes that never begin a character", "\xC0\xC1\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"an overlong form: each byte", "\xC0\xAF", u"\uFFFD\uFFFD"},
    {"an overlong three-byte form", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
    {"an encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"a sequence cut off by the end: one replacement", "ok\xF0\x9F\x98", u"ok\uFFFD"},
    {"a sequence cut off by a letter, which is kept",
     "\xE2\x9C"
     "A",
     u"\uFFFDA"},
    {"a sequence cut off by the start of another", "\xE2\xF0\x9F\x98\x80", u"\uFFFD\xD83D\xDE00"},
};

TEST(Utf16, ConvertsEveryCharacterAndReplacesWhatIsIllFormed) {
    for (const Case& c : kCases) {
        EXPECT_EQ(utf16FromUtf8(c.utf8), c.utf16) << c.what;
    }
}

}  // namespace

#include "platform/jni/utf16.h"

namespace platform::jni {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// How many continuation bytes follow a lead byte, and the range allowed for the first of them, which rules out
// overlong forms, surrogates and code points past U+10FFFF. Zero for a byte that cannot lead.
struct Lead {
    int following = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

Lead leadOf(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) {
        return {1};
    }
    if (byte == 0xE0) {
        return {2, 0xA0, 0xBF};
    }
    if (byte == 0xED) {
        return {2, 0x80, 0x9F};
    }
    if (byte >= 0xE1 && byte <= 0xEF) {
        return {2};
    }
    if (byte == 0xF0) {
        return {3, 0x90, 0xBF};
    }
    if (byte == 0xF4) {
        return {3, 0x80, 0x8F};
    }
    if (byte >= 0xF1 && byte <= 0xF3) {
        return {3};
    }
    return {};
}

void append(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
    } else {
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    }
}

}  // namespace

std::u16string utf16FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        auto byte = static_cast<unsigned char>(text[at++]);
        if (byte < 0x80) {
            out.push_back(byte);
            continue;
        }
        Lead lead = leadOf(byte);
        if (lead.following == 0) {
            out.push_back(kReplacement);
            continue;
        }
        char32_t code = byte & (0x3F >> lead.following);
        int read = 0;
        for (; read < lead.following && at < text.size(); ++read) {
            auto next = static_cast<unsigned char>(text[at]);
            unsigned char low = read == 0 ? lead.low : 0x80;
            unsigned char high = read == 0 ? lead.high : 0xBF;
            if (next < low || next > high) {
                break;
            }
            code = (code << 6) | (next & 0x3F);
            ++at;
        }
        // A sequence cut short leaves the byte that cut it to be read afresh.
        if (read < lead.following) {
            out.push_back(kReplacement);
        } else {
            append(out, code);
        }
    }
    return out;
}

}  // namespace platform::jni

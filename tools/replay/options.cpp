/*
 * Turns the arguments into an Options value or an exit status. The text forms of the size and the
 * web host are judged by small parsers that run as validators during the parse, so a bad value is
 * reported like any other usage error. Only after the parse has succeeded are the size and the
 * seed converted to their final types.
 */
#include "options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

namespace replay {

namespace {

// A whole number from 1 to `largest`, with nothing around it.
std::optional<int> count(std::string_view text, int largest) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end must be checked too:
    // "80x" reads 80 but is refused. Empty text, a leading space or plus sign and overflow are
    // refused as well.
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > largest) {
        return std::nullopt;
    }
    return value;
}

// "WxH" in points, each side at most what a texture can hold.
std::optional<engine::Size> sizeFrom(std::string_view text) {
    constexpr int kLargest = 16384;
    // Splits at the first x: "1024x768" gives 1024 and 768, while "10x20x30" leaves "20x30" for
    // the height, which count refuses.
    auto cross = text.find('x');
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    auto width = count(text.substr(0, cross), kLargest), height = count(text.substr(cross + 1), kLargest);
    if (!width || !height) {
        return std::nullopt;
    }
    return engine::Size{static_cast<float>(*width), static_cast<float>(*height)};
}

// HOST[:PORT], where HOST is a name, an IPv4 address or a bracketed IPv6 address: nothing that could carry a path, a
// user or a query into the addresses made from it.
bool isHostAndPort(std::string_view text) {
    std::string_view host = text, port;
    if (text.starts_with('[')) {
        auto close = text.find(']');
        if (close == std::string_view::npos || close == 1) {
            return false;
        }
        host = text.substr(1, close - 1);
        std::string_view after = text.substr(close + 1);
        if (!after.empty() && !after.starts_with(':')) {
            return false;
        }
        // "[::1]:8080" gives host "::1" and port "8080"; a colon with nothing after it leaves an
        // empty port, which count refuses below.
        port = after.empty() ? after : after.substr(1);
        bool hex = std::all_of(host.begin(), host.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
        });
        return hex && (after.empty() || count(port, 65535));
    }
    // An unbracketed "::1" splits into host ":" and port "1" and fails the character test below,
    // so an IPv6 address needs its brackets.
    if (auto colon = text.rfind(':'); colon != std::string_view::npos) {
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
        if (!count(port, 65535)) {
            return false;
        }
    }
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
    });
}

}  // namespace

std::variant<Options, int> readOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& errors) {
    Options options;
    std::string size = "1024x768";
    // Held in 64 bits like the bounds of its range check; whatever passes that check fits the
    // 32-bit cast at the end.
    std::int64_t seed = options.seed;

    CLI::App cli{"Runs the game on a fixed clock with no window, one command a line from SCRIPT or standard input.",
                 "airport-replay"};
    cli.add_option("--size", size, "the visible size, WxH")
        ->check(CLI::Validator(
            [](std::string& text) { return sizeFrom(text) ? std::string{} : "expected WxH, such as 1024x768"; }, "WxH"))
        ->capture_default_str();
    cli.add_option("--seed", seed, "seeds the random choices")
        ->check(CLI::Range(std::int64_t{0}, std::int64_t{std::numeric_limits<std::uint32_t>::max()}))
        ->capture_default_str();
    cli.add_option("--data", options.data, "the writable folder (default: a new temporary one)");
    cli.add_flag("--offline", options.offline, "the device answers that it is offline");
    cli.add_option("--web-host", options.webHost, "the web service's HOST[:PORT] (default: requests fail)")
        ->check(CLI::Validator(
            [](std::string& text) { return isHostAndPort(text) ? std::string{} : "expected HOST or HOST:PORT"; },
            "HOST[:PORT]"));
    cli.add_option("--ca-file", options.caFile, "a certificate to trust for the web host")->check(CLI::ExistingFile);
    cli.add_option("SCRIPT", options.script, "the commands (default: standard input)")->check(CLI::ExistingFile);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help arrives here as an exception too, with status 0; the library's own
        // error codes are folded into 2.
        int status = cli.exit(error, out, errors);
        return status == 0 ? 0 : 2;
    }
    // Holds a value by now: the validator ran this same function on any given text, and the
    // default parses.
    options.size = *sizeFrom(size);
    options.seed = static_cast<std::uint32_t>(seed);
    return options;
}

}  // namespace replay

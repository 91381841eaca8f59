/*
 * Turns the command line into an Options value, or into an exit status once help or an error has
 * been printed. The size and host checks run inside the parse, so a malformed value is reported
 * the same way as an unknown option. The size is read as text and converted only after parsing
 * succeeds.
 */
#include "options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <optional>
#include <regex>
#include <string_view>

namespace desktop {

namespace {

// "WxH", each side a whole number of points from 1 to what a texture can hold.
std::optional<engine::Size> sizeFrom(std::string_view text) {
    constexpr int kLargest = 16384;
    auto side = [](std::string_view digits) -> std::optional<int> {
        int value = 0;
        // from_chars stops at the first character that is not part of the number, so "10a" yields
        // 10 with the end short of the text; comparing the end rejects it.
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        bool whole = error == std::errc{} && end == digits.data() + digits.size();
        return whole && value >= 1 && value <= kLargest ? std::optional(value) : std::nullopt;
    };
    // Split at the first x: "10x20x30" leaves "20x30" as the height, which side() refuses.
    auto cross = text.find('x');
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    auto width = side(text.substr(0, cross)), height = side(text.substr(cross + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return engine::Size{static_cast<float>(*width), static_cast<float>(*height)};
}

// HOST[:PORT]: a name, an IPv4 address or a bracketed IPv6 address, and a port from 1 to 65535; nothing that could
// carry a path, a user or a query into the addresses made from it.
bool isHostAndPort(const std::string& text) {
    static const std::regex kHost(R"(([A-Za-z0-9.-]+|\[[0-9A-Fa-f:.]+\])(:([0-9]{1,5}))?)");
    std::smatch parts;
    if (!std::regex_match(text, parts, kHost)) {
        return false;
    }
    // Five digits at most keep stoi within int; "host:70000" fits the pattern and fails here.
    return !parts[3].matched || (std::stoi(parts[3].str()) >= 1 && std::stoi(parts[3].str()) <= 65535);
}

}  // namespace

std::variant<Options, int> readOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& errors) {
    Options options;
    std::string size = "1024x768";

    CLI::App cli{"The airport game for young children.", "airport"};
    cli.add_option("--size", size, "the visible size in points, WxH")
        ->check(CLI::Validator(
            [](std::string& text) { return sizeFrom(text) ? std::string{} : "expected WxH, such as 1024x768"; }, "WxH"))
        ->capture_default_str();
    cli.add_flag("--fullscreen", options.fullscreen, "fills the screen");
    cli.add_option("--data", options.data, "the folder for the game's own files (default: the user's data folder)");
    cli.add_option("--assets", options.assets, "the folder of pictures and sounds (default: found from the program)")
        ->check(CLI::ExistingDirectory);
    cli.add_flag("--verbose", options.verbose, "logs every touch, and more");
    cli.add_flag("--offline", options.offline, "plays as if the device had no connection");
    // The range applies only to a value that is given, so leaving the option out keeps 0.
    cli.add_option("--level", options.level, "starts the level with this number on the map, 1 to 10")
        ->check(CLI::Range(1, 10));
    cli.add_option("--web-host", options.webHost, "the cross-promotion's web service, HOST[:PORT]")
        ->check(CLI::Validator(
            [](std::string& text) { return isHostAndPort(text) ? std::string{} : "expected HOST or HOST:PORT"; },
            "HOST[:PORT]"));
    cli.add_option("--ca-file", options.caFile, "a certificate to trust for the web service")->check(CLI::ExistingFile);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help arrives as a ParseError too, with status 0; the library's various error codes all
        // become 2.
        int status = cli.exit(error, out, errors);
        return status == 0 ? 0 : 2;
    }
    // Dereferenced unchecked: a given size has passed this same function, and the default text
    // must stay well formed.
    options.size = *sizeFrom(size);
    return options;
}

}  // namespace desktop

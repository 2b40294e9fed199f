#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Tarmavion {

/// What the command line asks for.
struct Options {
    std::filesystem::path dataFolder;
    std::string scene;
    int width = 1280;
    int height = 720;
    bool offscreen = false;
    std::optional<int> quality;
    std::optional<int> frames;
    std::filesystem::path screenshot;
    std::filesystem::path frameLog;
    /// A relay to play on, headless: quick play, or the room, and drive in circles.
    std::string relay;
    std::filesystem::path relayCertificate;
    std::string room;
};

/// Gives nothing once it has answered --help or --version. Throws `std::runtime_error` for a bad
/// option.
std::optional<Options> ParseOptions(int argc, const char* const* argv);

}  // namespace Tarmavion

/*
 * Turns the command line into an `Options`. Paths and the size are parsed into local strings, then
 * checked and converted once the whole line has been accepted. Bad input leaves as an exception
 * for `RunApplication` to print, while a help or version request gives an empty result.
 */
#include "game/options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>

#include "engine/core/version.h"
#include "engine/render/quality.h"

namespace Tarmavion {
namespace {

std::filesystem::path DefaultDataFolder() {
    // A relative `XDG_DATA_HOME` is passed over, as an unset one is, and the folder falls back to
    // the one under `HOME`.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/') return std::filesystem::path(data) / "tarmavion";
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        throw std::runtime_error("HOME is not set: name a folder with --data-dir.");
    return std::filesystem::path(home) / ".local/share/tarmavion";
}

void ReadSize(const std::string& text, Options& options) {
    constexpr int smallest = 64, largest = 8192;
    char extra = 0;
    // Exactly two matches are wanted: `1280x720` gives 2, `1280x720p` gives 3 through `extra`, and
    // `1280` gives 1. Five characters per number keep the values from overflowing.
    if (std::sscanf(text.c_str(), "%5dx%5d%c", &options.width, &options.height, &extra) != 2 ||
        std::min(options.width, options.height) < smallest ||
        std::max(options.width, options.height) > largest) {
        throw std::runtime_error(
            "--size: give a width and a height of 64 to 8192, such as 1280x720.");
    }
}

}  // namespace

std::optional<Options> ParseOptions(int argc, const char* const* argv) {
    Options options;
    std::string size, dataFolder, screenshot, relayCertificate;

    CLI::App app("Tarmavion, an open-city car game.", "tarmavion");
    app.set_version_flag("--version", "Tarmavion " + std::string(engine::ApplicationVersion()));
    app.add_option("--data-dir", dataFolder, "Where saves live (default: ~/.local/share/tarmavion)")
        ->option_text("DIR");
    app.add_option("--scene", options.scene, "Start in this scene")->option_text("NAME");
    app.add_option("--size", size, "The size of the window (default: 1280x720)")
        ->option_text("WxH");
    app.add_flag("--offscreen", options.offscreen, "Draw with no window, and make no sound");
    // The check follows `LevelCount`, but the help text states its range in words, so change them
    // together. Left out, `quality` stays empty and the saved setting stands.
    app.add_option("--quality", options.quality, "Graphics quality for this run, 0 to 4")
        ->check(CLI::Range(0, engine::Quality::LevelCount - 1))
        ->option_text("N");
    CLI::Option* frames =
        app.add_option("--frames", options.frames,
                       "Run N frames of 1/60 s unthrottled, print their times, quit")
            ->check(CLI::Range(1, 10'000'000))
            ->option_text("N");
    app.add_option("--screenshot", screenshot, "With --frames: save the last frame (.png or .jpg)")
        ->needs(frames)
        ->option_text("FILE");

    std::string frameLog;
    app.add_option("--frame-log", frameLog, "Write when each frame was shown, and what it showed")
        ->option_text("FILE");

    CLI::Option* relay =
        app.add_option("--relay", options.relay,
                       "Play online on this relay; with --frames, drive in circles there")
            ->option_text("URL");
    app.add_option("--relay-ca", relayCertificate, "The relay's own certificate (PEM)")
        ->needs(relay)
        ->option_text("FILE");
    app.add_option("--room", options.room, "With --frames: join this room instead of quick play")
        ->needs(frames)
        ->needs(relay)
        ->option_text("CODE");

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& answer) {
        app.exit(answer);
        return std::nullopt;
    }
    // Asks whether the option was given, not whether the text is empty, so that an empty size is
    // refused rather than taken as the default.
    if (app.count("--size")) ReadSize(size, options);
    // The default is worked out only when no folder is named, so `--data-dir` works without
    // `HOME`.
    options.dataFolder =
        dataFolder.empty() ? DefaultDataFolder() : std::filesystem::path(dataFolder);
    options.screenshot = screenshot;
    options.frameLog = frameLog;
    options.relayCertificate = relayCertificate;
    return options;
}

}  // namespace Tarmavion

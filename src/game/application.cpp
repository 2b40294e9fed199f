#include "game/application.h"

#include <fmt/format.h>

#include <csignal>
#include <numeric>
#include <random>
#include <thread>

#include "engine/audio/audio_output.h"
#include "engine/input/device.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/render/warm_up.h"
#include "engine/scene/scenes.h"
#include "game/game.h"
#include "game/online_player.h"
#include "game/options.h"
#include "shell/preferences/graphics_quality.h"
#include "shell/scenes/scene_transition.h"

namespace Tarmavion {
namespace {

using namespace engine;

volatile std::sig_atomic_t interrupted = 0;

/// The game with its window, its drawing and its sound.
class Application {
public:
    Application(const Options& options, Clock& clock, std::uint64_t seed)
        : game(options.dataFolder, clock, seed),
          window({"Tarmavion", options.width, options.height, options.offscreen, options.frameLog,
                  options.dataFolder / "shader cache"}) {
        if (!options.offscreen) sound.emplace();
        if (!options.relay.empty()) HeadlessOnlinePlayer::PointAtRelay(options);
        game.Start(options.scene);
        if (options.quality) GraphicsQualityButtons::UseForThisRun(*options.quality);
    }
    // The objects go while the devices that they use are still there.
    ~Application() { game.TheWorld().Quit(); }

    bool Running() { return !interrupted && !game.TheWorld().QuitRequested(); }

    void RunFrame() {
        window.PumpEvents();
        game.TheWorld().RunFrame();
        window.Present();
        loaded = game.FirstSceneLoaded();
        if (window.Frames().On()) window.Frames().Label(Showing());
    }

    /// What the frame log calls the frames from now on.
    std::string_view Showing() {
        using enum TarmavionSceneTransition::Phase;
        switch (TarmavionSceneTransition::CurrentPhase()) {
            case Unloading:
            case ReleasingAssets: return "loading screen, unloading";
            case Loading: return "loading screen, building";
            case Activating: return "loading screen, warming up";
            default: break;
        }
        if (!WarmUp::Uncovered()) return Scenes::Active().Name();
        // The scene's controls show while its views still come in.
        comingIn = fmt::format("{}, views coming in", Scenes::Active().Name());
        return comingIn;
    }

    Game game;
    Window window;
    Graphics graphics;
    std::optional<AudioOutput> sound;
    bool loaded = false;
    std::string comingIn;
};

void Play(const Options& options) {
    SystemClock clock;
    Application application(options, clock, std::random_device()());
    while (application.Running()) {
        application.RunFrame();
        application.window.WaitForNextFrame();
    }
}

void PrintFrameTimes(std::vector<double> milliseconds, int drawCalls, std::string_view extra) {
    const std::size_t count = milliseconds.size();
    std::ranges::sort(milliseconds);
    const double mean = count ? std::reduce(milliseconds.begin(), milliseconds.end()) / count : 0.0;
    const double p99 = count ? milliseconds[(count * 99 + 99) / 100 - 1] : 0.0;
    fmt::print(R"({{"frames":{},"mean_ms":{:.3f},"p99_ms":{:.3f},"draw_calls":{}{}{}}})"
               "\n",
               count, mean, p99, drawCalls, extra.empty() ? "" : ",", extra);
}

/// Plays a fixed number of equal frames as fast as they come, the same way each time.
void Measure(const Options& options) {
    const SystemClock stopwatch;
    ManualClock clock;
    clock.SetUtc(stopwatch.UtcNow());
    clock.utcOffset = std::chrono::round<std::chrono::minutes>(
        stopwatch.LocalNow().time_since_epoch() - stopwatch.UtcNow().time_since_epoch());

    // Online, the relay keeps real time: frames then never run ahead of it.
    std::optional<HeadlessOnlinePlayer> online;
    if (!options.relay.empty()) online.emplace(options);
    Application application(options, clock, online ? std::random_device()() : 1);
    std::vector<double> milliseconds;
    const auto playing = [&] {
        if (!application.Running()) return false;
        if (std::ssize(milliseconds) < *options.frames) return true;
        return online && !online->MayStop(stopwatch.RealSeconds());
    };
    while (playing()) {
        Device::Current().verticalSync = false;
        // Online, the frames that count are those played in the room: two players started
        // together then spend them together, however long each takes to get in.
        const bool counts = application.loaded && (!online || online->Arrived()) &&
                            std::ssize(milliseconds) < *options.frames;
        const double start = stopwatch.RealSeconds();
        clock.Advance(1.0 / 60.0);
        application.RunFrame();
        if (counts) milliseconds.push_back((stopwatch.RealSeconds() - start) * 1000.0);
        if (!online) continue;
        online->AfterFrame();
        const double ahead = clock.RealSeconds() - stopwatch.RealSeconds();
        if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
    }

    const int drawCalls = application.graphics.DrawCalls();
    if (!options.screenshot.empty() && !application.graphics.SaveScreenshot(options.screenshot)) {
        throw std::runtime_error(fmt::format("Cannot write {}.", options.screenshot.string()));
    }
    PrintFrameTimes(std::move(milliseconds), drawCalls, online ? online->Summary() : "");
}

}  // namespace

int RunApplication(int argc, const char* const* argv) {
    for (int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { interrupted = 1; });
    std::signal(SIGPIPE, SIG_IGN);
    bool windowed = false;
    try {
        if (const std::optional<Options> options = ParseOptions(argc, argv)) {
            windowed = !options->offscreen;
            options->frames ? Measure(*options) : Play(*options);
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "tarmavion: {}\n", failure.what());
        // Started from a menu, there is no terminal to read.
        if (windowed) ShowFailureWindow("Tarmavion", failure.what());
        return EXIT_FAILURE;
    }
}

}  // namespace Tarmavion

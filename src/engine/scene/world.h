#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/preferences.h"
#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "engine/scene/per_run.h"

namespace engine {

/// The points of a frame at which the engine's modules work, in the order they come.
enum class Phase {
    Input,  ///< then scenes load and unload, and newcomers start
    // For each physics step that is due:
    BeforeStep,  ///< then the step callbacks
    Solve,
    Contacts,
    AfterStep,  ///< then the routines that wait for a step
    // Once a frame again:
    Interpolate,
    Pointer,    ///< then the frame callbacks, then routines and timers
    Animation,  ///< then the late callbacks
    Camera,
    Effects,
    Layout,
    Sound,
    Draw,  ///< then the routines that wait for the end of the frame, then destruction
    Count,
};

/// What a World is handed. The clock and the preferences must outlive it.
struct WorldSetup {
    Clock& clock;
    Preferences& preferences;
    std::filesystem::path dataFolder;
    std::uint64_t seed = 1;
};

/// One run of the application: its scenes, its run-wide state and its frame loop. There is one at
/// a time, and all of it belongs to the thread that made it.
class World {
public:
    explicit World(WorldSetup setup);
    World(const World&) = delete;
    ~World();

    static World& Current();
    static bool Exists();

    /// Runs one frame, as long as the clock has moved since the last.
    void RunFrame();
    Signal<>& On(Phase phase) { return phases[static_cast<int>(phase)]; }

    /// Tells the components, and then raises `afterPause` or `afterFocus`.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    bool Focused() const { return isFocused; }

    /// Asks whoever runs the frames to stop.
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    /// Tells the components, raises `afterQuit`, destroys every object and flushes the
    /// preferences. The destructor does it if nobody has.
    void Quit();

    Signal<bool> afterPause;
    Signal<bool> afterFocus;
    Signal<> afterQuit;

    Clock& TheClock() const { return setup.clock; }
    Preferences& ThePreferences() const { return setup.preferences; }
    Random& TheRandom() { return random; }
    /// The folder that the application may write to.
    const std::filesystem::path& DataFolder() const { return setup.dataFolder; }

private:
    friend void* detail::FindRunState(std::size_t);
    friend void detail::KeepRunState(std::size_t, std::shared_ptr<void>);

    void Enter(Phase phase);
    void RunStep();

    WorldSetup setup;
    Random random;
    std::array<Signal<>, static_cast<int>(Phase::Count)> phases;
    std::vector<std::shared_ptr<void>> states;  ///< by slot
    std::vector<std::size_t> slotsInOrderOfMaking;
    bool isPaused = false;
    bool isFocused = true;
    bool quitRequested = false;
    bool hasQuit = false;
};

inline Preferences& Prefs() {
    return World::Current().ThePreferences();
}
/// The run's random source.
inline Random& Rng() {
    return World::Current().TheRandom();
}

}  // namespace engine

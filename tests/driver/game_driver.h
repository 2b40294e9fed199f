#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace engine {
class Graphics;
class Window;
}  // namespace engine

namespace Tarmavion {
class Game;
}

namespace support {

struct BootOptions {
    std::string scene;  ///< empty for the game's own first scene
    int width = 1280;
    int height = 720;
    /// Runs once the World, its scenes and its resources are named, before any service starts:
    /// the place to write old preferences, replace a resource or add a scene.
    std::function<void()> prepare;
};

/// Plays the real game with no window, on a manual clock and a temporary data folder.
class GameDriver {
public:
    GameDriver();
    ~GameDriver();

    /// Boots the game and runs it until its first scene has started.
    void Start(BootOptions options = {});
    void Quit();
    /// Ends the game as a crash would: only what it had already written is kept.
    void Kill();
    /// Quits, unless it is already over, and boots the same scene on the same data folder.
    void Restart();

    void Frames(int count = 1);
    /// Runs the frames of so many seconds of real time.
    void Advance(double seconds);
    /// Runs frames until `done`, and tells whether that came in time.
    [[nodiscard]] bool AdvanceUntil(const std::function<bool()>& done, double mostSeconds = 10.0);

    void Hold(engine::Key key);
    void Release(engine::Key key);
    /// Holds the key for one frame and lets go for one.
    void Press(engine::Key key);

    /// From now on every frame is drawn, offscreen, which is slow. Needs a "...Drawing" suite.
    engine::Graphics& StartDrawing();
    void StopDrawing();
    /// Saves what the player would see as a PNG. Needs a "...Drawing" suite.
    void Screenshot(const std::filesystem::path& file);
    void Resize(int width, int height);

    const std::filesystem::path& DataFolder() const { return folder.Path(); }

    engine::ManualClock clock;
    double frameSeconds = 1.0 / 60.0;

private:
    TempFolder folder;
    BootOptions boot;
    std::uint64_t runs = 0;
    std::unique_ptr<Tarmavion::Game> game;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Graphics> graphics;
};

}  // namespace support

#pragma once

#include <functional>

#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/render/quality.h"
#include "engine/scene/scenes.h"
#include "game/game.h"
#include "support/temp_folder.h"

namespace bench {

/// The real game in an offscreen window, in one scene, on a save folder of its own.
struct GameStage {
    /// Runs frames until the scene is active and `ready` holds.
    GameStage(
        engine::Clock& clock, const char* scene, int quality,
        const std::function<bool()>& ready = [] { return true; })
        : game(folder.Path(), clock, 1) {
        game.Start(scene);
        engine::Quality::SetLevel(quality);
        while (engine::Scenes::Active().Name() != scene || !ready()) Frame();
    }
    ~GameStage() { game.TheWorld().Quit(); }

    /// Tells how long the frame took, in milliseconds.
    double Frame() {
        const double start = stopwatch.RealSeconds();
        game.TheWorld().RunFrame();
        window.Present();
        return (stopwatch.RealSeconds() - start) * 1000.0;
    }

    support::TempFolder folder;
    engine::SystemClock stopwatch;
    Tarmavion::Game game;
    engine::Window window{{"", 1280, 720, true}};
    engine::Graphics graphics;
};

}  // namespace bench

/*
 * Boots and steps the game for tests: time moves only when Frames advances the manual clock and
 * runs the World, and the waits and key helpers build on that. Window and graphics are made on
 * demand and are dropped before the game they draw.
 */
#include "driver/game_driver.h"

#include "engine/input/screen.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "game/game.h"

namespace support {

using namespace engine;
namespace fs = std::filesystem;

GameDriver::GameDriver() = default;

GameDriver::~GameDriver() {
    Quit();
}

void GameDriver::Start(BootOptions options) {
    // A second Start must end the earlier game first, as both would share the clock and the data
    // folder.
    Quit();
    boot = std::move(options);
    game = std::make_unique<Tarmavion::Game>(folder.Path(), clock, ++runs);
    Screen::Resize(boot.width, boot.height);
    if (boot.prepare) boot.prepare();
    game->Start(boot.scene);
    while (!game->FirstSceneLoaded()) Frames();
}

void GameDriver::Quit() {
    if (game) game->TheWorld().Quit();
    graphics.reset();
    window.reset();
    game.reset();
}

// Quitting may still write to the data folder, so its files are copied before Quit and the copy
// then takes the folder's place.
void GameDriver::Kill() {
    const TempFolder asItWas;
    fs::copy(folder.Path(), asItWas.Path(), fs::copy_options::recursive);
    Quit();
    fs::remove_all(folder.Path());
    fs::rename(asItWas.Path(), folder.Path());
}

void GameDriver::Restart() {
    // The prepare step is left out, so what it wrote at the first boot is not written over what
    // the game has saved since.
    Start({boot.scene, boot.width, boot.height});
}

void GameDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        clock.Advance(frameSeconds);
        game->TheWorld().RunFrame();
    }
}

void GameDriver::Advance(double seconds) {
    // Rounds to whole frames: 0.25 s at 1/60 s a frame is 15 frames.
    Frames(RoundToInt(seconds / frameSeconds));
}

bool GameDriver::AdvanceUntil(const std::function<bool()>& done, double mostSeconds) {
    // The condition is tested before the first frame and again before the time limit, so success
    // on the last frame still counts.
    for (const double end = clock.RealSeconds() + mostSeconds; !done(); Frames()) {
        if (clock.RealSeconds() >= end) return false;
    }
    return true;
}

void GameDriver::Hold(Key key) {
    InputFeed::SetKey(key, true);
}

void GameDriver::Release(Key key) {
    InputFeed::SetKey(key, false);
}

void GameDriver::HoldFor(Key key, double seconds) {
    Hold(key);
    Advance(seconds);
    Release(key);
}

bool GameDriver::HoldUntil(Key key, const std::function<bool()>& done, double mostSeconds) {
    Hold(key);
    const bool reached = AdvanceUntil(done, mostSeconds);
    Release(key);
    return reached;
}

void GameDriver::Press(Key key) {
    Hold(key);
    Frames();
    Release(key);
    // The second frame lets the game see the key up, so that a following Press counts as a new
    // one.
    Frames();
}

Graphics& GameDriver::StartDrawing() {
    if (!window) {
        window =
            std::make_unique<Window>(WindowOptions{"", Screen::Width(), Screen::Height(), true});
    }
    if (!graphics) graphics = std::make_unique<Graphics>();
    return *graphics;
}

void GameDriver::StopDrawing() {
    graphics.reset();
}

void GameDriver::Screenshot(const fs::path& file) {
    const bool wasDrawing = graphics != nullptr;
    EXPECT_TRUE(StartDrawing().SaveScreenshot(file)) << file;
    if (!wasDrawing) StopDrawing();
}

void GameDriver::Resize(int width, int height) {
    const bool wasDrawing = graphics != nullptr;
    graphics.reset();
    window.reset();
    Screen::Resize(width, height);
    // Drawing resumes with a new window, since StartDrawing takes its size from Screen.
    if (wasDrawing) StartDrawing();
    Frames();
}

}  // namespace support

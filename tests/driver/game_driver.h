#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    void HoldFor(engine::Key key, double seconds);
    /// Holds the key until `done`, and tells whether that came in time.
    [[nodiscard]] bool HoldUntil(engine::Key key, const std::function<bool()>& done,
                                 double mostSeconds = 10.0);

    // A target is an object's name or path ("Garage/Buy"), or the text of a label. Of those on the
    // screen the topmost counts. A call that cannot do what it says fails the test.

    /// Taps the control through real hit testing: one that is covered, off the screen or not
    /// interactable fails. One in a list is first scrolled into view.
    void Tap(std::string_view target);
    void TapAt(engine::Vec2 screenPoint);
    /// Whether `Tap` would succeed without scrolling.
    bool CanTap(std::string_view target);
    /// Puts a finger on the control, at a place given in shares of its box, until `Lift`.
    void Touch(std::string_view target, int finger = 0, engine::Vec2 place = engine::Vec2(0.5f));
    void Lift(int finger = 0);
    /// Drags between two places on the target, in shares of its box, which may lie outside it.
    void Drag(std::string_view target, engine::Vec2 fromPlace, engine::Vec2 toPlace);
    void DragBetween(engine::Vec2 fromPoint, engine::Vec2 toPoint, int frames = 8);
    /// Types into the field that has the focus.
    void Type(std::string_view text);
    /// Taps an input field, erases what it holds and types.
    void Fill(std::string_view target, std::string_view text);

    /// Whether some of it is drawn.
    bool Sees(std::string_view target);
    /// The text, without its tags, of the first label at or below the target.
    std::string Read(std::string_view target);
    /// Every text that is drawn, from back to front.
    std::vector<std::string> Texts();
    /// The controls drawn where the target is, other than its own: a notice or a marker that
    /// lists any hides what a player may want to press.
    std::vector<std::string> ControlsUnder(std::string_view target);
    /// A line for each drawn label that overflows its box, is cut short, or is cut by the screen's
    /// edge or a mask. What scrolls, and what a player wrote, is excused.
    std::vector<std::string> ClippedLabels();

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

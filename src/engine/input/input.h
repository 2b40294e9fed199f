#pragma once

#include <span>
#include <string>

#include "engine/core/math.h"
#include "engine/input/keys.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class TouchSource { Finger, Mouse, Wheel };

/// A finger on the screen in this frame. A touch never begins and ends in the same frame.
struct Touch {
    /// The left mouse button's finger id. Real fingers count from 0.
    static constexpr int mouseFinger = 100;

    int fingerId = 0;
    Vec2 position;
    Vec2 delta;  ///< since the last frame
    TouchPhase phase = TouchPhase::Began;
    TouchSource source = TouchSource::Finger;

    bool Lifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// Something typed for a text field: either text, or a key such as Backspace, repeats included.
struct TextEdit {
    std::string text;
    Key key = Key::None;
};

/// What the player's hands do in this frame. Positions are screen pixels from the bottom left.
class Input {
public:
    /// Keys read as untouched while a text field has focus.
    static bool Held(Key key);
    static bool Pressed(Key key);
    static bool Released(Key key);
    static bool AnyKeyPressed();
    /// A press that one control has acted on: the rest of the frame reads it as not pressed.
    static void Consume(Key key);

    static bool Held(MouseButton button);
    static bool Pressed(MouseButton button);
    static bool Released(MouseButton button);
    static Vec2 MousePosition();
    static Vec2 MouseDelta();
    /// Notches of the wheel, positive away from the player.
    static float Scroll();

    /// Fingers in the order they came down. The left mouse button is one more, and the wheel plays
    /// a pinch of two around the cursor, which the UI ignores.
    static std::span<const Touch> Touches();
    /// The pull of gravity in the screen's axes, in g: x is positive with the right side down.
    static Vec3 Tilt();

    /// Set by a text field while it takes the keyboard.
    static void SetTextFocus(bool focused);
    static bool HasTextFocus();
    static std::span<const TextEdit> TextEdits();
};

/// Where a window, or a test, reports what happened. It shows from the next frame on.
class InputFeed {
public:
    /// Pressing a held key again is a repeat, which only text fields see.
    static void SetKey(Key key, bool down);
    static void Type(std::string text);

    static void MoveMouse(Vec2 position);
    /// For a locked cursor, which moves without getting anywhere.
    static void NudgeMouse(Vec2 delta);
    static void SetButton(MouseButton button, bool down);
    static void Scroll(float notches);

    /// Puts a finger down, or moves it.
    static void PlaceFinger(int fingerId, Vec2 position);
    static void LiftFinger(int fingerId);
    static void SetTilt(Vec3 gravity);

    /// Lets go of everything, as when focus is lost.
    static void ReleaseAll();
};

}  // namespace engine

/*
 * Turns what a window or a test reports into one state for each frame. Apart from the tilt,
 * InputFeed queues its reports through Post, and in the World's input phase InputState::BeginFrame
 * clears the last frame's changes, runs the queue in order and then plays the wheel as touches. A
 * report that comes too soon for its touch answers false, and it and all those behind it wait a
 * frame. Input reads the result; text focus and tilt skip the queue and change at once.
 */
#include "engine/input/input.h"

#include <bitset>
#include <deque>
#include <functional>
#include <vector>

#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr int firstWheelFinger = Touch::mouseFinger + 1;
constexpr float pinchHalfSpan = 150.0f;  // pixels from the cursor to each of the wheel's fingers
constexpr float pinchPerNotch = 20.0f;   // pixels that each of them moves

// Changes are kept beside the state, so a key that goes down and up between two frames still reads
// as pressed and released in the next, though `held` is false again. Repeats change nothing.
template <class Name>
struct Switches {
    using Bits = std::bitset<static_cast<std::size_t>(Name::Count)>;

    void Set(Name name, bool down) {
        const auto bit = static_cast<std::size_t>(name);
        if (held[bit] == down) return;
        held[bit] = down;
        (down ? pressed : released)[bit] = true;
    }
    void ReleaseAll() { released |= std::exchange(held, {}); }
    void BeginFrame() { pressed = released = {}; }

    Bits held, pressed, released;
};

struct InputState {
    /// Applies one report; false when it has to wait for the next frame.
    using Report = std::function<bool(InputState&)>;

    void BeginFrame();
    Touch* Find(int fingerId);
    bool Place(int fingerId, Vec2 position, TouchSource source);
    bool Lift(int fingerId, TouchPhase how = TouchPhase::Ended);
    void PlayWheelAsPinch();

    std::deque<Report> reports;
    Switches<Key> keys;
    Switches<MouseButton> buttons;
    Vec2 mouse, mouseDelta;
    float scroll = 0.0f;
    float unplayedScroll = 0.0f;
    std::vector<Touch> touches;
    Vec3 tilt;
    bool textFocus = false;
    std::vector<TextEdit> edits;
    Subscription frames = World::Current().On(Phase::Input).Subscribe([this] { BeginFrame(); });
};

InputState& State() {
    return PerRun<InputState>();
}

template <class Apply>
void Post(Apply apply) {
    State().reports.push_back([apply](InputState& state) {
        if constexpr (std::is_void_v<decltype(apply(state))>) {
            apply(state);
            return true;
        } else {
            return apply(state);
        }
    });
}

// A finger put down and lifted between two frames is spread over three: the first shows Began
// while the lift waits in the queue, the second shows Ended, and the third drops the touch.
void InputState::BeginFrame() {
    keys.BeginFrame();
    buttons.BeginFrame();
    mouseDelta = {};
    scroll = 0.0f;
    edits.clear();
    std::erase_if(touches, [](const Touch& touch) { return touch.Lifted(); });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }
    while (!reports.empty() && reports.front()(*this)) reports.pop_front();
    PlayWheelAsPinch();
}

Touch* InputState::Find(int fingerId) {
    const auto found = std::ranges::find(touches, fingerId, &Touch::fingerId);
    return found == touches.end() ? nullptr : &*found;
}

bool InputState::Place(int fingerId, Vec2 position, TouchSource source) {
    Touch* touch = Find(fingerId);
    if (!touch) {
        touches.push_back({.fingerId = fingerId, .position = position, .source = source});
        return true;
    }
    // A beginning or an end has to show for one frame, so a move right after the one, or a new
    // touch right after the other, waits.
    if (touch->Lifted() || touch->phase == TouchPhase::Began) return false;
    touch->delta += position - std::exchange(touch->position, position);
    if (touch->delta != Vec2(0.0f)) touch->phase = TouchPhase::Moved;
    return true;
}

bool InputState::Lift(int fingerId, TouchPhase how) {
    Touch* touch = Find(fingerId);
    if (touch && touch->phase == TouchPhase::Began) return false;
    // An unknown finger counts as lifted, since answering false would block the queue for good.
    if (touch) touch->phase = how;
    return true;
}

// Two fingers come down in one frame, part or close in the next, and lift when the wheel rests.
void InputState::PlayWheelAsPinch() {
    // Notches are saved up because the frame that puts the fingers down cannot move them too. Two
    // notches place them 150 pixels to each side of the cursor, and the next frame moves each out
    // to 150 + 2 * 20 = 190.
    unplayedScroll += scroll;
    const bool pinching = Find(firstWheelFinger) != nullptr;
    const bool alone = touches.size() == (pinching ? 2u : 0u);
    // Any other touch, a mouse drag included, discards the notches, which also lifts the wheel's
    // fingers below.
    if (!alone) unplayedScroll = 0.0f;
    const bool resting = unplayedScroll == 0.0f;

    for (int side = 0; side < 2; ++side) {
        const int finger = firstWheelFinger + side;
        const Vec2 outward(side == 0 ? -1.0f : 1.0f, 0.0f);
        if (resting) {
            Lift(finger);
        } else if (!pinching) {
            Place(finger, mouse + outward * pinchHalfSpan, TouchSource::Wheel);
        } else {
            const float span =
                Dot(Find(finger)->position - mouse, outward) + unplayedScroll * pinchPerNotch;
            // At least a pixel from the cursor, so that the fingers never cross: eight notches
            // back would give 150 - 160 = -10.
            Place(finger, mouse + outward * std::max(span, 1.0f), TouchSource::Wheel);
        }
    }
    if (pinching) unplayedScroll = 0.0f;
}

template <class Name>
std::size_t Bit(Name name) {
    return static_cast<std::size_t>(name);
}

}  // namespace

bool Input::Held(Key key) {
    return !HasTextFocus() && State().keys.held[Bit(key)];
}
bool Input::Pressed(Key key) {
    return !HasTextFocus() && State().keys.pressed[Bit(key)];
}
// Text focus does not hide this, so the releases that SetTextFocus causes can still be read.
bool Input::Released(Key key) {
    return State().keys.released[Bit(key)];
}
void Input::Consume(Key key) {
    State().keys.pressed[Bit(key)] = false;
}
bool Input::AnyKeyPressed() {
    return !HasTextFocus() && State().keys.pressed.any();
}
bool Input::Held(MouseButton button) {
    return State().buttons.held[Bit(button)];
}
bool Input::Pressed(MouseButton button) {
    return State().buttons.pressed[Bit(button)];
}
bool Input::Released(MouseButton button) {
    return State().buttons.released[Bit(button)];
}
Vec2 Input::MousePosition() {
    return State().mouse;
}
Vec2 Input::MouseDelta() {
    return State().mouseDelta;
}
float Input::Scroll() {
    return State().scroll;
}
// The span views the state's own vector, so it must not be kept past the frame.
std::span<const Touch> Input::Touches() {
    return State().touches;
}
Vec3 Input::Tilt() {
    return State().tilt;
}
bool Input::HasTextFocus() {
    return State().textFocus;
}
std::span<const TextEdit> Input::TextEdits() {
    return State().edits;
}

void Input::SetTextFocus(bool focused) {
    InputState& state = State();
    state.textFocus = focused;
    // While text has focus, reports of keys going up are ignored, so a key still down here would
    // stay held.
    if (focused) state.keys.ReleaseAll();
}

void InputFeed::SetKey(Key key, bool down) {
    if (key == Key::None) return;
    Post([=](InputState& state) {
        if (!state.textFocus) return state.keys.Set(key, down);
        if (down) state.edits.push_back({.key = key});
    });
}

void InputFeed::Type(std::string text) {
    Post([=](InputState& state) { state.edits.push_back({.text = text}); });
}

void InputFeed::MoveMouse(Vec2 position) {
    Post([=](InputState& state) {
        const bool dragging = state.buttons.held[Bit(MouseButton::Left)];
        // If the touch has to wait, so does the cursor: the whole report runs again next frame,
        // and no movement counts twice.
        if (dragging && !state.Place(Touch::mouseFinger, position, TouchSource::Mouse))
            return false;
        state.mouseDelta += position - std::exchange(state.mouse, position);
        return true;
    });
}

void InputFeed::NudgeMouse(Vec2 delta) {
    Post([=](InputState& state) { state.mouseDelta += delta; });
}

void InputFeed::SetButton(MouseButton button, bool down) {
    Post([=](InputState& state) {
        if (button == MouseButton::Left) {
            const bool taken =
                down ? state.Place(Touch::mouseFinger, state.mouse, TouchSource::Mouse)
                     : state.Lift(Touch::mouseFinger);
            // Leaving before Set makes the button and its touch change in the same frame.
            if (!taken) return false;
        }
        state.buttons.Set(button, down);
        return true;
    });
}

void InputFeed::Scroll(float notches) {
    Post([=](InputState& state) { state.scroll += notches; });
}

void InputFeed::PlaceFinger(int fingerId, Vec2 position) {
    Post([=](InputState& state) { return state.Place(fingerId, position, TouchSource::Finger); });
}

void InputFeed::LiftFinger(int fingerId) {
    Post([=](InputState& state) { return state.Lift(fingerId); });
}

void InputFeed::SetTilt(Vec3 gravity) {
    State().tilt = gravity;
}

void InputFeed::ReleaseAll() {
    Post([](InputState& state) {
        for (const Touch& touch : state.touches) {
            // A touch that has only just begun makes the report run again next frame. The touches
            // already canceled are gone by then, and keys and buttons are let go once the loop
            // gets through.
            if (!state.Lift(touch.fingerId, TouchPhase::Canceled)) return false;
        }
        state.keys.ReleaseAll();
        state.buttons.ReleaseAll();
        return true;
    });
}

}  // namespace engine

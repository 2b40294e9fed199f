/*
 * Drains SDL's event queue and passes each event on as a World life-cycle call or as input in the
 * engine's own keys, finger ids and pixels, with y pointing up. Pump runs the loop and Translate
 * picks a handler by type; types it does not list have no effect. The finger table is the state
 * kept between events: a finger holds its index from touch to lift, and losing focus empties the
 * table.
 */
#include "engine/platform/event_translator.h"

#include "engine/input/device.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// A stretch of consecutive scancodes that maps to equally consecutive keys, so the Key enumerators
// inside a run must keep SDL's order.
struct KeyRun {
    SDL_Scancode code;
    Key key;
    int length = 1;
};

constexpr KeyRun keyRuns[] = {
    {SDL_SCANCODE_A, Key::A, 26},
    {SDL_SCANCODE_0, Key::Digit0},
    {SDL_SCANCODE_1, Key::Digit1, 9},
    {SDL_SCANCODE_KP_0, Key::Keypad0},
    {SDL_SCANCODE_KP_1, Key::Keypad1, 9},
    {SDL_SCANCODE_F1, Key::F1, 12},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl},
    {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_MINUS, Key::Minus},
};

Key KeyOf(SDL_Scancode code) {
    for (const KeyRun& run : keyRuns) {
        // The scancode of C lies 2 after that of A, so it falls in the first run and becomes
        // Key::A + 2. A negative offset belongs to some other run.
        const int offset = code - run.code;
        if (offset >= 0 && offset < run.length) return Key(static_cast<int>(run.key) + offset);
    }
    return Key::None;
}

// The sensor reads the push that holds the device up, in the axes of its natural, upright hold.
Vec3 GravityOnScreen(const float* reading) {
    // In units of standard gravity: a device held upright and still reads about (0, 9.8, 0), which
    // becomes (0, -1, 0).
    const Vec3 pull = -Vec3(reading[0], reading[1], reading[2]) / SDL_STANDARD_GRAVITY;
    switch (SDL_GetDisplayOrientation(0)) {
        // Turns the pull into the axes of the picture as it is shown now. In landscape a pull of
        // (-1, 0, 0) becomes (0, -1, 0), which is down the screen.
        case SDL_ORIENTATION_LANDSCAPE: return {-pull.y, pull.x, pull.z};
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return {pull.y, -pull.x, pull.z};
        case SDL_ORIENTATION_PORTRAIT_FLIPPED: return {-pull.x, -pull.y, pull.z};
        default: return pull;
    }
}

}  // namespace

EventTranslator::EventTranslator(SDL_Window& window) : window(window) {
    // Stops at the first accelerometer that opens. SDL sends updates only for opened sensors,
    // which is why Translate can take a sensor update for a tilt without asking which sensor sent
    // it.
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL && SDL_SensorOpen(i)) break;
    }
}

void EventTranslator::Pump() {
    for (SDL_Event event; SDL_PollEvent(&event);) Translate(event);
}

void EventTranslator::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return World::Current().RequestQuit();
        case SDL_APP_WILLENTERBACKGROUND: return World::Current().SetPaused(true);
        case SDL_APP_DIDENTERFOREGROUND: return World::Current().SetPaused(false);
        case SDL_WINDOWEVENT: return OnWindow(event.window);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return OnKey(event.key);
        case SDL_TEXTINPUT: return InputFeed::Type(event.text.text);
        case SDL_MOUSEMOTION: return OnMouseMotion(event.motion);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return OnMouseButton(event.button);
        case SDL_MOUSEWHEEL: return InputFeed::Scroll(event.wheel.preciseY);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return OnFinger(event.tfinger);
        case SDL_SENSORUPDATE: return InputFeed::SetTilt(GravityOnScreen(event.sensor.data));
    }
}

void EventTranslator::OnKey(const SDL_KeyboardEvent& event) {
    const Key key = KeyOf(event.keysym.scancode);
    const bool down = event.state == SDL_PRESSED;
    // Repeats of a held key pass only while a text field has the focus, as for a held Backspace;
    // otherwise holding a key reports it once.
    if (event.repeat && !Input::HasTextFocus()) return;
    // This only flips the setting. Window::PumpEvents compares the settings before it pumps
    // events, so the window itself changes on the next call.
    if (key == Key::F11 && down) Device::Current().fullScreen ^= true;
    InputFeed::SetKey(key, down);
}

void EventTranslator::OnMouseMotion(const SDL_MouseMotionEvent& event) {
    // In relative mode only the movement counts, not the position. SDL's y grows downward, hence
    // the minus.
    if (SDL_GetRelativeMouseMode()) return InputFeed::NudgeMouse(Vec2(event.xrel, -event.yrel));
    InputFeed::MoveMouse(ToPixels(event.x, event.y));
}

void EventTranslator::OnMouseButton(const SDL_MouseButtonEvent& event) {
    const bool down = event.state == SDL_PRESSED;
    switch (event.button) {
        case SDL_BUTTON_LEFT: return InputFeed::SetButton(MouseButton::Left, down);
        case SDL_BUTTON_RIGHT: return InputFeed::SetButton(MouseButton::Right, down);
        case SDL_BUTTON_MIDDLE: return InputFeed::SetButton(MouseButton::Middle, down);
    }
}

void EventTranslator::OnFinger(const SDL_TouchFingerEvent& event) {
    // Trackpads can report fingers too; only touches on a screen, whose positions match the
    // picture, go further.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    auto finger = std::find(fingers.begin(), fingers.end(), event.fingerId);
    if (finger == fingers.end()) {
        // A move or lift of a finger that is not in the table, such as one still held when the
        // focus was lost, is dropped.
        if (event.type != SDL_FINGERDOWN) return;
        // The lowest free index is used again: with fingers 0 and 1 down, lifting 0 and touching
        // anew gives 0, while the other finger stays 1. Growing the vector may move its storage,
        // so the iterator is taken afresh from emplace.
        finger = std::find(fingers.begin(), fingers.end(), std::nullopt);
        if (finger == fingers.end()) finger = fingers.emplace(finger);
        *finger = event.fingerId;
    }
    const int id = static_cast<int>(finger - fingers.begin());
    if (event.type == SDL_FINGERUP) {
        // The slot is emptied, not erased, since erasing would shift the ids of the fingers after
        // it.
        finger->reset();
        InputFeed::LiftFinger(id);
    } else {
        // SDL gives touches as shares of the window from the top left: (0.25, 0.25) on an 800 by
        // 600 screen becomes (200, 450).
        InputFeed::PlaceFinger(id, Vec2(event.x, 1.0f - event.y) * Screen::Size());
    }
}

void EventTranslator::OnWindow(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) World::Current().SetFocused(true);
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        fingers.clear();
        InputFeed::ReleaseAll();
        World::Current().SetFocused(false);
    }
}

Vec2 EventTranslator::ToPixels(int x, int y) const {
    glm::ivec2 size;
    SDL_GetWindowSize(&window, &size.x, &size.y);
    // Mouse positions come in window units, which can be coarser than pixels on a dense display.
    // In a 640 by 360 window drawn at 1280 by 720, (320, 0) becomes (640, 718). The lower bound of
    // 1 avoids dividing by zero for a window without area.
    return Vec2(x, size.y - 1 - y) * Screen::Size() / Vec2(glm::max(size, 1));
}

}  // namespace engine

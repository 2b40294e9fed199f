/*
 * Polls keyboard and mouse once a frame, writes the result into one shared input record and raises
 * signals for keys that trigger actions. Continuous controls such as pedals and steering travel
 * through the record, while one-off actions travel through the static signals. When the settings
 * enable the mobile controller, touch values are merged over the device values last, which works
 * only because the record has already been filled for this frame.
 */
#include "vehicle_sim/input/input_manager.h"

#include "engine/input/input.h"
#include "vehicle_sim/core/settings.h"
#include "vehicle_sim/touch/mobile_buttons.h"

using namespace engine;

namespace Tarmavion {
namespace {

float Pedal(Key key, Key other = Key::None) {
    return Input::Held(key) || Input::Held(other) ? 1.0f : 0.0f;
}

void RaiseOn(const Signal<>& notice, Key key, Key other = Key::None) {
    // One raise per frame at most, even when both keys go down together.
    if (Input::Pressed(key) || Input::Pressed(other)) notice.Raise();
}

void RaiseOn(const Signal<bool>& notice, Key key) {
    // Both edges are reported, so a listener can hold a state for as long as the key is down.
    if (Input::Pressed(key)) notice.Raise(true);
    if (Input::Released(key)) notice.Raise(false);
}

void RaiseKeyNotices() {
    using Notices = Traxvel_InputManager;
    RaiseOn(Notices::ProcessOnStartStopEngine, Key::I);
    RaiseOn(Notices::OnLowBeamHeadlights, Key::L);
    RaiseOn(Notices::OnHighBeamHeadlights, Key::K);
    RaiseOn(Notices::OnInteriorlights, Key::M);
    RaiseOn(Notices::ProcessOnChangeCamera, Key::C);
    RaiseOn(Notices::ProcessOnIndicatorLeft, Key::Q);
    RaiseOn(Notices::ProcessOnIndicatorRight, Key::E);
    RaiseOn(Notices::ProcessOnIndicatorHazard, Key::Z);
    RaiseOn(Notices::ProcessOnGearShiftUp, Key::LeftShift, Key::RightShift);
    RaiseOn(Notices::ProcessOnGearShiftDown, Key::LeftControl, Key::RightControl);
    RaiseOn(Notices::ProcessOnNGear, Key::N);
    RaiseOn(Notices::ProcessOnSlowMotion, Key::G);
    RaiseOn(Notices::ProcessOnRecord, Key::R);
    RaiseOn(Notices::ProcessOnReplay, Key::P);
    RaiseOn(Notices::ProcessOnLookBack, Key::B);
    RaiseOn(Notices::ProcessOnTrailerDetach, Key::T);
}

}  // namespace

void Traxvel_InputManager::FetchInputs() {
    ReadDevices();
    RaiseKeyNotices();
    if (Traxvel_Settings::Instance().txMobileControllerEnabled) MergeTouchControls();
}

float Traxvel_InputManager::FetchDominantInput(float deviceInput, float uiInput) {
    // Magnitudes are compared but the signed value is returned: a device at -1 beats a touch value
    // of 0.4 and still steers left.
    return std::abs(uiInput) > std::abs(deviceInput) ? uiInput : deviceInput;
}

void Traxvel_InputManager::ReadDevices() {
    const Vec2 mouse = Input::MousePosition();
    // The exchange stores this frame's position and hands back the previous one, so the difference
    // is the movement since the last read. Reading it twice in a frame would leave the second
    // result without movement. The assignment below replaces the record's contents, not the
    // record, so holders of the pointer see the new values. Fields it does not name, such as the
    // clutch, return to their defaults. Opposite steering keys held together cancel to 0.
    const Vec2 orbit = mouse - std::exchange(prevMousePosition, mouse);
    *inputs = {.throttleSignal = Pedal(Key::W, Key::Up),
               .brakeSignal = Pedal(Key::S, Key::Down),
               .steerSignal = Pedal(Key::D, Key::Right) - Pedal(Key::A, Key::Left),
               .handbrakeSignal = Pedal(Key::Space),
               .boostSignal = Pedal(Key::F),
               .gearInput = deviceGear,
               .orbitX = orbit.x,
               .orbitY = orbit.y,
               .scroll = {0.0f, Input::Scroll()}};
}

void Traxvel_InputManager::MergeTouchControls() {
    const Traxvel_Inputs& touch = Traxvel_MobileButtons::mobileInputs();
    Traxvel_Inputs& record = *inputs;
    for (const auto pedal : {&Traxvel_Inputs::throttleSignal, &Traxvel_Inputs::brakeSignal,
                             &Traxvel_Inputs::handbrakeSignal, &Traxvel_Inputs::boostSignal}) {
        // The stronger of the two wins instead of their sum: no key and a touch value of 0.6 give
        // 0.6, while a held key gives 1.
        record.*pedal = Clamp01(std::max(record.*pedal, touch.*pedal));
    }
    // Taken from the touch value alone, so the brake key does not set it.
    record.touchBrakePressed = touch.brakeSignal > 0.0f;
    record.steerSignal =
        Clamp(FetchDominantInput(record.steerSignal, touch.steerSignal), -1.0f, 1.0f);

    // The pointer works the controls, so it must not also swing the camera.
    record.orbitX = record.orbitY = 0.0f;
    record.scroll = {};
}

}  // namespace Tarmavion

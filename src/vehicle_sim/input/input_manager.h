#pragma once

#include <memory>

#include "engine/core/signal.h"
#include "vehicle_sim/core/singleton.h"
#include "vehicle_sim/input/inputs.h"

namespace Tarmavion {

/// Turns each frame's keys, mouse and touch controls into the shared input record and into notices.
class Traxvel_InputManager final : public Traxvel_Singleton<Traxvel_InputManager> {
public:
    static constexpr int ReverseGear = -1, NeutralGear = -2;

    // Those with a flag are raised when their key goes down (true) and when it comes up (false).
    static inline engine::Signal<> ProcessOnStartStopEngine;
    static inline engine::Signal<> OnLowBeamHeadlights;
    static inline engine::Signal<> OnHighBeamHeadlights;
    static inline engine::Signal<> OnInteriorlights;
    static inline engine::Signal<> ProcessOnChangeCamera;
    static inline engine::Signal<> ProcessOnIndicatorLeft;
    static inline engine::Signal<> ProcessOnIndicatorRight;
    static inline engine::Signal<> ProcessOnIndicatorHazard;
    static inline engine::Signal<> ProcessOnGearShiftUp;
    static inline engine::Signal<> ProcessOnGearShiftDown;
    static inline engine::Signal<bool> ProcessOnNGear;
    static inline engine::Signal<bool> ProcessOnSlowMotion;
    static inline engine::Signal<> ProcessOnRecord;
    static inline engine::Signal<> ProcessOnReplay;
    static inline engine::Signal<bool> ProcessOnLookBack;
    static inline engine::Signal<> ProcessOnTrailerDetach;

    const std::shared_ptr<Traxvel_Inputs> inputs = std::make_shared<Traxvel_Inputs>();
    bool gyroUsed = false;            ///< the touch controls steer by tilt
    bool deviceSteeringUsed = false;  ///< a real steering wheel needs no steering aids
    bool deviceHShifterUsed = false;  ///< `deviceGear` selects the gear
    int deviceGear = NeutralGear;

    /// Fills the record and raises the notices. The manager calls it once a frame.
    void FetchInputs();
    /// The one that asks for more; the device wins a tie.
    static float FetchDominantInput(float deviceInput, float uiInput);

private:
    /// Ahead of the cars, which would otherwise answer a frame late.
    int ExecutionOrder() const override { return -60; }
    void OnFrame() override { FetchInputs(); }

    void ReadDevices();
    void MergeTouchControls();

    engine::Vec2 prevMousePosition;
};

}  // namespace Tarmavion

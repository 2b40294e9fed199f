#pragma once

namespace Tarmavion {

/// What a car is doing at this moment.
struct CarState {
    enum class IndicatorsOn { Off, Right, Left, All };

    static constexpr float MaxTurboBoost = 30.0f;

    /// Switches these indicators on in place of any others, or off if they are on.
    void ToggleIndicators(IndicatorsOn which) {
        indicatorsOn = indicatorsOn == which ? IndicatorsOn::Off : which;
    }

    // Who drives
    bool canControl = true;  ///< without it, and with no other driver, the handbrake is held
    bool externalController = false;  ///< an AI, a replay or a remote player writes the signals
    bool overrideInputs = false;      ///< the car reads a record of its own, not the player's

    // The driver's wishes after shaping, 0..1
    float throttleSignal = 0.0f;
    float brakeSignal = 0.0f;
    float steerSignal = 0.0f;  ///< -1..1, negative to the left
    float counterSteerSignal = 0.0f;
    float clutchSignal = 0.0f;  ///< 1 is fully open
    float handbrakeSignal = 0.0f;
    float boostSignal = 0.0f;
    float fuelSignal = 0.0f;  ///< 1 while the engine is on

    // Motion
    float speed = 0.0f;  ///< km/h, whichever way
    bool isGrounded = false;
    int poweredWheels = 0;
    float txOrgSteerAngle = 0.0f;  ///< `steerAngle` as the template had it
    float resetDuration = 0.0f;    ///< seconds spent overturned

    // Engine and gearbox
    bool engineRunning = false;
    float engineRPM = 0.0f;
    float engineRPMRaw = 0.0f;  ///< before the last filter
    bool txCutGas = false;      ///< the rev limiter is cutting
    int currentGear = 0;        ///< counts from 0, and is 0 in reverse too
    int direction = 1;          ///< 1 forward, -1 reverse, 0 neutral
    bool NGear = false;         ///< neutral is held
    bool changingGear = false;
    bool txCanGoReverseNow = false;
    float launched = 0.0f;  ///< 0..1, grows while the throttle is held

    // Extras
    float txTurboBoost = 0.0f;            ///< up to MaxTurboBoost
    float TxNoS = 100.0f;                 ///< nitrous left, of 100
    float NoSRegenerateDuration = 10.0f;  ///< seconds since it was last used
    float fuelTank = 62.0f;               ///< litres
    float engineHeat = 15.0f;             ///< °C

    // Aids
    bool TxABSAct = false;  ///< these three: the aid is stepping in
    bool TxTCSAct = false;
    bool TxESPAct = false;
    bool TxESPBroken = false;
    float foreSlip = 0.0f;  ///< the summed sideways slip of the front axle
    float aftSlip = 0.0f;
    bool underTurning = false;
    bool overTurning = false;
    bool txDriftingNow = false;
    float txDriftAngle = 0.0f;  ///< the mean sideways slip of the rear wheels

    // Lamps
    bool lowBeamHeadLightsOn = false;
    bool highBeamHeadLightsOn = false;
    bool interiorLightsOn = false;
    IndicatorsOn indicatorsOn = IndicatorsOn::Off;
    float indicatorTimer = 0.0f;  ///< seconds; the lamps wind it back
};

}  // namespace Tarmavion

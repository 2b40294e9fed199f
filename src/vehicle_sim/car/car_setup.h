#pragma once

#include <string_view>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"

namespace engine {
class Sheet;
}

namespace Tarmavion {

/// The values that make one car drive unlike another. Speeds are km/h, torques N·m, angles degrees.
struct CarSetup {
    enum class WheelType { FWD, RWD, AWD, BIASED };
    enum class SteeringType { Curve, Simple, Constant };
    enum class COMAssisterTypes { Off, Slight, Medium, Opposite };

    struct Gear {
        float txMaxRatio = 0.0f;
        int maxSpeed = 0;
        int targetRateForNextGear = 0;  ///< the speed from which the automatic gearbox shifts up

        void AssignGear(float ratio, int speed, int targetSpeed) {
            *this = {ratio, speed, targetSpeed};
        }
        bool operator==(const Gear&) const = default;
    };

    bool txOverrideBehavior = false;  ///< the car ignores the handling preset

    // Chassis
    WheelType tyreTypeChoise = WheelType::RWD;
    bool overrideAllWheels = false;  ///< the wheels keep the roles they were given
    COMAssisterTypes COMAid = COMAssisterTypes::Off;
    float antiRollFrontHorizontal = 1000.0f;  ///< newtons for a whole travel's difference
    float antiRollRearHorizontal = 1000.0f;
    float antiRollVertical = 0.0f;  ///< between the axles
    float brakeTorque = 2000.0f;    ///< for each wheel
    float downForce = 25.0f;        ///< newtons per m/s
    float maxspeed = 240.0f;

    // Steering
    SteeringType turningType = SteeringType::Curve;
    engine::SharedCurve steerAngleCurve = engine::MakeCurve();  ///< full lock over speed
    float steerAngle = 40.0f;                                   ///< full lock; follows the speed
    float highspeedsteerAngle = 5.0f;                           ///< for Simple
    float highspeedsteerAngleAtspeed = 120.0f;
    bool useSteeringLimiter = true;  ///< narrows the steering while the wheels slide
    bool useCounterSteering = true;
    bool useSteeringSensitivity = true;  ///< limits how fast the steering moves
    float counterSteeringFactor = 0.5f;
    float steeringSensitivityFactor = 1.0f;

    // Engine
    engine::SharedCurve engineTorqueCurve = engine::MakeCurve();  ///< torque over rpm
    bool autoGenerateEngineRPMCurve = true;  ///< a new peak torque rebuilds the curve
    float maxEngineTorque = 300.0f;
    float maxEngineTorqueAtRPM = 5500.0f;
    float minEngineRPM = 800.0f;
    float maxEngineRPM = 7000.0f;
    float engineInertia = 0.15f;  ///< seconds, 0.02..0.4
    float engineBraking = 0.4f;   ///< the closed engine's drag at its maximum rpm, by peak torque
    bool useRevLimiter = true;
    bool useExhaustFlame = true;
    bool RunEngineAtAwake = true;

    // Gearbox
    std::vector<Gear> gears;
    int totalGears = 6;  ///< forward gears, 1..8
    float finalRatio = 3.23f;
    float gearShiftingDelay = 0.35f;      ///< seconds
    float gearShiftingThreshold = 0.75f;  ///< the share of a gear's top speed, 0.25..1
    float clutchInertia = 0.25f;          ///< how far the clutch slips when pulling away
    float gearShiftUpRPM = 6500.0f;
    float gearShiftDownRPM = 3500.0f;
    float maxReverseSpeed = 40.0f;  ///< km/h
    bool AutoReverse = true;        ///< a held brake engages reverse without being released first
    bool AutomaticGear = true;
    bool txSemiAutomaticGear = false;  ///< forward gears shift themselves; reverse is by hand
    bool TxUseAutomaticClutch = true;

    // Driving aids
    bool ABS = true;
    bool TCS = true;
    bool ESP = true;
    bool steeringHelper = true;
    bool tractionAid = true;
    bool angularDragAid = false;
    float ABSThreshold = 0.35f;  ///< forward slip
    float TxTCSStrength = 0.5f;
    float ESPThreshold = 0.5f;  ///< the summed sideways slip of an axle
    float TxESPStrength = 0.25f;
    float steerAidLinearVelStrength = 0.1f;
    float steerAidAngularVelStrength = 0.1f;
    float tractionAidStrength = 0.1f;
    float angularDragAidStrength = 0.1f;

    // Extras
    bool txUseTurbo = false;
    bool txUseNOS = false;
    float NoSDrain = 25.0f;  ///< of 100, each second
    bool useFuelConsumption = false;
    float fuelTankCapacity = 62.0f;    ///< litres
    float fuelConsumptionRate = 0.1f;  ///< litres a second at 10,000 rpm
    bool useEngineHeat = false;
    float engineCoolingWaterThreshold = 90.0f;  ///< °C
    float engineHeatRate = 1.0f;                ///< °C a second at 10,000 rpm
    float engineCoolRate = 1.0f;                ///< °C a second

    // Collisions
    bool useDamage = true;
    bool useCollisionParticles = true;
    bool useCollisionAudio = true;
    int maximumContactSparkle = 5;  ///< the size of each pool of sparks
};

/// Reads the fields by their own names; an absent key keeps its value.
void ReadSheet(const engine::Sheet& sheet, CarSetup& setup);
/// As [ratio, top speed, speed from which to shift up].
void ReadSheet(const engine::Sheet& sheet, CarSetup::Gear& gear);
void ReadSheet(const engine::Sheet& sheet, CarSetup::WheelType& type);
void ReadSheet(const engine::Sheet& sheet, CarSetup::SteeringType& type);
void ReadSheet(const engine::Sheet& sheet, CarSetup::COMAssisterTypes& type);
/// Reads a list of [time, value] or [time, value, in-tangent, out-tangent], when the key is there.
void ReadCurve(const engine::Sheet& sheet, std::string_view key, engine::SharedCurve& curve);

}  // namespace Tarmavion

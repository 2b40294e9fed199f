#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player_data/document/user_data_values.h"

namespace Tarmavion {

enum class VehicleRegistrationCountry { Russia, Azerbaijan, Armenia, Kazakhstan };

/// The index into the arrays of `UserDataVehicleUpgrades`.
enum class VehicleUpgradePart { Engine, Ecu, Turbo, IntakeExhaust, Brakes, Tires, Suspension };

}  // namespace Tarmavion

namespace QRX::UserData {

/// Where one decorative plate sits on the car.
struct UserDataPlateData {
    int styleIndex = 0;
    UserDataVector3 localPosition;
    UserDataVector3 localEulerAngles;  ///< degrees

    bool operator==(const UserDataPlateData&) const = default;
};

struct UserDataDecalData {
    std::string decalId;
    std::string surface;
    UserDataVector3 localPosition;
    UserDataVector3 localEulerAngles;  ///< degrees
    UserDataVector3 localScale = UserDataVector3::One();
    UserDataColor color = UserDataColor::White();

    bool operator==(const UserDataDecalData&) const = default;
};

/// The registration number bought for a car.
struct UserDataRegistration {
    std::string number;
    std::string region;
    /// As it was read: a save or another player may name a country that does not exist.
    Tarmavion::VehicleRegistrationCountry country = Tarmavion::VehicleRegistrationCountry::Russia;
    bool showFront = true;
    bool showRear = true;

    bool operator==(const UserDataRegistration&) const = default;
};

/// How a car looks.
struct UserDataVehicleCosmetics {
    std::string paintMode;  ///< the name of the paint finish
    float paintMetallic = 0.0f;
    float paintSmoothness = 1.0f;
    bool hasPaintColor = false;
    UserDataColor paintColor = UserDataColor::White();
    bool hasWheelColor = false;
    UserDataColor wheelColor = UserDataColor::White();
    int wheelSetIndex = -1;      ///< -1: none
    int upgradeWheelIndex = -1;  ///< the wheel chosen through the loadout; -1: none
    bool hasTint = false;
    float tint = 0.0f;
    UserDataMap<UserDataPlateData> plates;  ///< by plate type
    std::optional<UserDataRegistration> registration;
    std::vector<UserDataDecalData> decals;
    UserDataMap<int> bodyPartVariants;  ///< by body-kit slot

    void EnsureDefaults();

    bool operator==(const UserDataVehicleCosmetics&) const = default;
};

/// The levels of a car's performance parts.
struct UserDataVehicleUpgrades {
    static constexpr int PartCount = 7;
    static constexpr int MaxLevel = 5;
    static constexpr int RewardedAdsRequired = 2;

    using PerPart = std::array<int, PartCount>;

    int version = 0;      ///< a repaired record holds at least 1
    PerPart owned{};      ///< the highest level bought
    PerPart installed{};  ///< the level in use
    PerPart rewarded{};   ///< rewarded views collected toward the next level

    /// Brings every level into its range.
    void Sanitize();
    /// A sanitised copy.
    UserDataVehicleUpgrades Copy() const;

    bool operator==(const UserDataVehicleUpgrades&) const = default;
};

/// The engine and the gearbox as set in the performance editor.
struct UserDataPowertrainTuning {
    bool hasEngine = false;        ///< torque to inertia are in force
    bool hasTransmission = false;  ///< final drive to ratios are in force
    float torque = 0.0f;           ///< N m
    float peakRpm = 0.0f;
    float redline = 0.0f;  ///< rpm
    float inertia = 0.0f;
    float finalDrive = 0.0f;
    float shiftRpm = 0.0f;
    float shiftDelay = 0.0f;    ///< seconds
    std::vector<float> ratios;  ///< empty: none stored

    bool operator==(const UserDataPowertrainTuning&) const = default;
};

/// A copy of the car controller's loadout. An index of -1 means none.
struct UserDataVehicleLoadout {
    bool hasLoadout = false;
    UserDataColor paint = UserDataColor::TransparentWhite();
    int spoiler = -1;
    int siren = -1;
    int wheel = -1;
    int engineLevel = 0;
    int handlingLevel = 0;
    int brakeLevel = 0;

    void EnsureDefaults();

    bool operator==(const UserDataVehicleLoadout&) const = default;
};

/// Suspension and handling values captured from the car controller, in the controller's units.
struct UserDataPhysicsTuning {
    bool hasValues = false;
    bool hasSuspensionPanelValues = false;
    float frontCamber = 0.0f;
    float rearCamber = 0.0f;
    float frontSuspensionDistance = 0.0f;
    float rearSuspensionDistance = 0.0f;
    float frontSuspensionSpring = 0.0f;
    float rearSuspensionSpring = 0.0f;
    float frontSuspensionDamper = 0.0f;
    float rearSuspensionDamper = 0.0f;
    float frontWheelOffset = 0.0f;
    float rearWheelOffset = 0.0f;
    float steeringAngle = 0.0f;
    float maximumSpeed = 0.0f;
    float maximumBrake = 0.0f;
    float maximumTorque = 0.0f;
    std::string drivetrainMode;
    float gearShiftingThreshold = 0.0f;
    float clutchingThreshold = 0.0f;
    bool counterSteering = false;
    bool abs = false;
    bool esp = false;
    bool tcs = false;
    bool steeringHelper = false;
    bool nos = false;
    bool turbo = false;
    bool exhaustFlame = false;
    bool revLimiter = false;

    bool operator==(const UserDataPhysicsTuning&) const = default;
};

/// How a car drives.
struct UserDataVehicleTuning {
    UserDataVehicleUpgrades upgrades;
    UserDataPowertrainTuning powertrain;
    UserDataVehicleLoadout vehicleLoadout;
    UserDataPhysicsTuning physics;

    /// Upgrades without a version predate the upgrade shop, and are wiped with all that they gave.
    void EnsureDefaults();

    bool operator==(const UserDataVehicleTuning&) const = default;
};

/// Everything the player has changed on one car; other players receive it as it is.
struct UserDataVehicleProfile {
    std::string carId = "vehicle_0";
    int carIndex = 0;
    UserDataVehicleCosmetics cosmetics;
    UserDataVehicleTuning tuning;

    /// Repairs the profile in place. An empty id takes the fallback, or else follows the index.
    void EnsureDefaults(std::string_view fallbackCarId = {});

    bool operator==(const UserDataVehicleProfile&) const = default;
};

}  // namespace QRX::UserData

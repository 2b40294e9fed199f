#pragma once

#include <optional>
#include <string>

#include "player_data/document/vehicle_profile.h"
#include "tuning/customization/traxvel_customization_loadout.h"
#include "vehicle_sim/car/car_setup.h"

namespace Tarmavion {
class Traxvel_CarControllerV3;
class Traxvel_CustomizationApplier;
}  // namespace Tarmavion

namespace QRX::UserData {

/// Moves a car's customization between its components and the player document, and gives every
/// player car that spawns what was saved for it: its physics tuning, then its upgrades and
/// gearbox, then its registration. It holds nothing itself.
class VehicleCustomizationDataAdapter {
public:
    /// Start-up, before the first scene: from then on each player car that spawns gets its saved
    /// tuning back. Calling it again keeps a single subscription.
    static void RegisterAutomaticPhysicsLoad();

    /// Applies the car's saved physics tuning; false, leaving the car, when none was saved.
    static bool ApplyPhysicsTuning(Tarmavion::Traxvel_CarControllerV3* vehicle);
    /// Stores the car's current physics tuning under its id.
    static void CapturePhysicsTuning(Tarmavion::Traxvel_CarControllerV3* vehicle);
    /// A record of the car's current values, suspension screen's included.
    static UserDataPhysicsTuning CapturePhysics(const Tarmavion::Traxvel_CarControllerV3& vehicle);
    /// Applies a record to a car and never writes the document. A record without values does
    /// nothing. For a car driven from elsewhere, such as another player's, a value that is not a
    /// number is skipped and the rest are held to what the suspension screen allows.
    static void ApplyPhysics(Tarmavion::Traxvel_CarControllerV3* vehicle,
                             const UserDataPhysicsTuning* tuning);

    /// The car id under which a kit's picks are kept: its save name, else its car's id, else the
    /// selected car's.
    static std::string ResolveVehicleId(const Tarmavion::Traxvel_CustomizationApplier* applier);
    /// Keeps the kit's picks in the document; a car driven from elsewhere writes nothing.
    static void SaveLoadout(const Tarmavion::Traxvel_CustomizationApplier* applier);
    /// The kit's saved picks: the document's, else those of the older preference (moved into the
    /// document once), else none.
    static Tarmavion::Traxvel_CustomizationLoadout LoadLoadout(
        const Tarmavion::Traxvel_CustomizationApplier* applier);

    static UserDataVehicleLoadout FromControllerLoadout(
        const Tarmavion::Traxvel_CustomizationLoadout* source);
    /// Converts as stored, without range checks; callers look at `hasLoadout` first.
    static Tarmavion::Traxvel_CustomizationLoadout ToControllerLoadout(
        const UserDataVehicleLoadout* source);

    /// "FWD", "RWD", "AWD" or "BIASED", exactly; any other text gives none.
    static std::optional<Tarmavion::CarSetup::WheelType> ParseDrivetrain(std::string_view name);

private:
    static void ApplySavedPhysicsOnSpawn(Tarmavion::Traxvel_CarControllerV3& vehicle);
};

}  // namespace QRX::UserData

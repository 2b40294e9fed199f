#pragma once

namespace Tarmavion {
class Traxvel_CarControllerV3;
}

namespace QRX::UserData {

/// Moves a car's customization between its components and the player document, and gives every
/// player car that spawns what was saved for it.
class VehicleCustomizationDataAdapter {
public:
    /// Start-up, before the first scene: from then on each player car that spawns gets its saved
    /// tuning back. Calling it again keeps a single subscription.
    static void RegisterAutomaticPhysicsLoad();

private:
    static void ApplySavedPhysicsOnSpawn(Tarmavion::Traxvel_CarControllerV3& vehicle);
};

}  // namespace QRX::UserData

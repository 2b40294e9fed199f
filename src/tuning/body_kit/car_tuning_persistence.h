#pragma once

#include <map>
#include <string>

#include "engine/scene/component.h"

namespace Tarmavion {

class CarTuningAnchors;

/// Restores the body-kit variants that the player chose for this car when it wakes, taking over
/// the older stores once, and saves the choices when the body-kit screen asks.
class CarTuningPersistence final : public engine::Component {
public:
    static constexpr const char* LegacyDefaultCarId = "PlayerCar_01";
    static constexpr const char* LegacyPreferencePrefix = "CarTuning_PlayerCar_01_";

    /// Optional fixed vehicle ID. Leave empty to use the ID of this vehicle.
    std::string carId;

    void LoadTuning();
    /// Refused for another player's car and for an AI driver's.
    void SaveTuning();
    std::string GetVehicleId() const;

private:
    void OnCreate() override;
    CarTuningAnchors* Anchors();

    engine::Ref<CarTuningAnchors> anchors;
};

/// Dresses a car with another player's body kit without saving anything: each slot shows the
/// peer's variant, and a slot that the peer's profile does not name shows the car's stock part.
void ApplyProfileBodyKit(CarTuningAnchors& anchors,
                         const std::map<std::string, int, std::less<>>& variants);

}  // namespace Tarmavion

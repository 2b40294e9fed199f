#pragma once

#include <optional>
#include <string>
#include <vector>

#include "appearance/plates/vehicle_registration_plate.h"
#include "player_data/document/vehicle_profile.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// Shows a car's registration on all of its plates, each shown or hidden as the record says. The
/// player's car shows its own record; another player's car the one of that player's profile.
class VehicleRegistrationView final : public engine::Component {
public:
    using Registration = QRX::UserData::UserDataRegistration;

    /// The car's view, made and bound on first use.
    static VehicleRegistrationView& Bind(engine::Object& vehicle);
    /// Shows the saved registration of a roster car; other cars keep what they show.
    static void ApplySaved(Traxvel_CarControllerV3& car);
    /// Until the run ends, every player car that spawns shows its saved registration.
    static void ApplySavedOnEverySpawn();

    /// None shows the stock registration on both plates. A record that does not validate shows
    /// the stock texts, with the record's visibility. Showing the same record again does nothing.
    void Apply(const std::optional<Registration>& registration);

    bool HasPlates() const { return !plates.empty(); }
    const std::vector<engine::Ref<VehicleRegistrationPlate>>& Plates() const { return plates; }
    const std::string& StockNumber() const { return stockNumber; }
    const std::string& StockRegion() const { return stockRegion; }

private:
    std::vector<engine::Ref<VehicleRegistrationPlate>> plates;
    bool bound = false;
    bool hasApplied = false;
    std::optional<Registration> applied;
    std::string stockNumber, stockRegion;
};

}  // namespace Tarmavion

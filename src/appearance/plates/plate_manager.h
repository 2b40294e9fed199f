#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/template.h"

namespace Tarmavion {

/// Marks where a car's decorative plates go.
class PlateZones final : public engine::Component {
public:
    engine::Ref<engine::Object> frontZone, rearZone;
    std::string carID = "Car_01";  ///< under which its plates are saved
};

/// Shows the decorative plates that are saved for the car it is attached to. Until it is attached
/// to one it does nothing.
class PlateManager final : public engine::Component {
public:
    enum class PlateType { Front, Rear };

    std::vector<engine::TemplatePtr> plateTemplates;  ///< by style

    /// Attaches the scene's manager to a car that has zones on its root. Needs neither.
    static void ConnectSceneManager(engine::Object& car);

    /// Attaches the manager to the zones' car, and loads its plates.
    void SetCurrentCarByZones(PlateZones* carZones);
    /// A plate found only in the older preferences is taken over into the player document.
    void LoadPlateIfExists();
    /// Replaces a plate. The pose is relative to the car, with the angles in degrees.
    void ApplyPlateFromProfile(PlateType type, int styleIndex, engine::Vec3 localPos,
                               engine::Vec3 localRot, bool persist);

private:
    void LoadPlate(PlateType type);

    engine::Ref<PlateZones> zones;
    std::array<engine::Ref<engine::Object>, 2> shownPlates;  ///< by type
};

}  // namespace Tarmavion

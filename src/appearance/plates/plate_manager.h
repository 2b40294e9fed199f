#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/template.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// Marks where a car's decorative plates go.
class PlateZones final : public engine::Component {
public:
    engine::Ref<engine::Object> frontZone, rearZone;
    std::string carID = "Car_01";  ///< under which its plates are saved
};

/// Shows, moves, turns and removes the decorative plates of the car it is attached to, and keeps
/// each plate's style and pose in the player document. The scene's manager follows the player's
/// car; one under another player's car shows that player's plates without saving them.
class PlateManager final : public engine::Component {
public:
    enum class PlateType { Front, Rear };

    std::vector<engine::TemplatePtr> plateTemplates;  ///< by style

    /// Attaches the scene's manager to a car that has zones on its root. Needs neither.
    static void ConnectSceneManager(engine::Object& car);

    /// Attaches the manager to the zones' car, and loads its plates.
    void SetCurrentCarByZones(PlateZones* carZones, int style = 0);
    /// Shows the saved plates. One found only in the older preferences is taken over.
    void LoadPlateIfExists();
    /// Puts a plate of a style at its zone, and saves it.
    void SpawnPlate(PlateType type, int styleIndex);
    /// Replaces a plate. The pose is relative to the car, with the angles in degrees.
    void ApplyPlateFromProfile(PlateType type, int styleIndex, engine::Vec3 localPos,
                               engine::Vec3 localRot, bool persist);
    /// Both shown plates move together, in metres along the car's axes.
    void MovePlate(engine::Vec3 offset);
    void RotatePlate(engine::Vec3 degrees);
    void DeletePlate(PlateType type);
    void DeletePlate();
    /// Takes a plate off the car and leaves what was saved for it alone.
    void RemovePlateFromProfile(PlateType type);

    engine::Object* ShownPlate(PlateType type) const;
    engine::Object* TargetCar() const { return targetCar.Get(); }

private:
    void OnEnable() override;
    void OnDisable() override;

    void AssignZones(PlateZones& carZones, int style);
    bool EnsureTargetCar();
    void LoadPlate(PlateType type);
    void SavePlateData(PlateType type, int styleIndex, engine::Vec3 position, engine::Vec3 angles);
    void SaveTransformStates();
    engine::Object* Zone(PlateType type) const;
    /// The registration plate at a decorative plate's end is not drawn while that one is shown,
    /// so that two plates never stand in one place.
    void CoverRegistration(PlateType type);

    engine::Ref<engine::Object> targetCar, frontZone, rearZone;
    std::string carID;
    int currentStyle = 0;
    std::array<engine::Ref<engine::Object>, 2> shownPlates;  ///< by type
    std::array<int, 2> shownStyles{};                        ///< the style of each shown plate
    engine::Subscription spawns;
};

}  // namespace Tarmavion

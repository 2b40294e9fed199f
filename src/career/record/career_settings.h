#pragma once

#include <memory>
#include <string>
#include <vector>

#include "career/rules/career_mission.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/template.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion::Career {

/// How a mission car is handed over.
enum class CareerStartMode { WalkToCar = 0, StartInCar = 1 };

/// A car that the career lends for its missions.
struct CareerVehicleChoice {
    std::string label;
    std::string description;
    engine::TemplatePtr vehicleTemplate;
    engine::ui::SpritePtr thumbnail;
};

/// The settings of the career: its missions, cars and HUD. Without this resource the game has
/// no career.
struct CareerSettings {
    static constexpr const char* ResourcePath = "CareerSettings";

    bool careerEnabled = true;
    CareerStartMode startMode = CareerStartMode::WalkToCar;
    std::string menuScene = "MainMenu11";  ///< left to for the menu and the garage shortcut
    std::string gameplayScene = "MapSceneDay";
    CareerMissionPtr openingMission;
    CareerMissionPtr supplyRunMission;
    CareerMissionPtr parkingMission;
    CareerMissionPtr taxiMission;
    engine::TemplatePtr parkingObstacleTemplate;  ///< a parked car either side of the bay
    engine::MaterialPtr parkingLineMaterial;
    std::vector<CareerVehicleChoice> starterCars;
    engine::TemplatePtr hudTemplate;

    /// Null when the resource is missing. The first answer holds for the whole run.
    static const CareerSettings* Load();
    /// Start-up: the next Load asks the resources again.
    static void ResetCache();
};

}  // namespace Tarmavion::Career

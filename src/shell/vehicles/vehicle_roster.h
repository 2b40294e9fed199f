#pragma once

#include <span>
#include <vector>

#include "engine/scene/template.h"
#include "vehicle_sim/core/settings_asset.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// The drivable cars. Saves, analytics and other players know a car by its place here, so the
/// order must never change: a withdrawn car leaves an empty slot.
struct TarmavionVehicleRosterAsset : SettingsAsset<TarmavionVehicleRosterAsset> {
    static constexpr const char* ResourceName = "TarmavionVehicleRoster";
    static constexpr const char* ResourcePath = ResourceName;

    /// Each has a car controller on its root, and a name of its own.
    std::vector<engine::TemplatePtr> vehicles;
};

/// The roster by index. A missing roster reads as an empty one.
class TarmavionVehicleRoster {
public:
    static std::span<const engine::TemplatePtr> Vehicles();
    static int Count();
    /// Null for an empty slot and for an index outside the roster.
    static engine::TemplatePtr TryGet(int index);
    /// The nearest index inside the roster; 0 when it is empty.
    static int ClampIndex(int index);
    /// The first slot of the same name, or -1.
    static int FindIndex(const Traxvel_CarControllerV3* vehicle);
    static int FindIndex(const engine::Template& vehicle);
};

}  // namespace Tarmavion

/*
 * Looks cars up in the roster asset by index or by name. Every lookup goes through the same span,
 * so a missing asset gives a count of 0, null templates and -1 for names.
 */
#include "shell/vehicles/vehicle_roster.h"

#include "engine/core/text.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

using namespace engine;

namespace {

// Drops the mark of a spawned copy, so that "Sedan (Clone)" and "Sedan" compare equal.
std::string NormalizeName(std::string_view name) {
    return std::string(Trim(ReplaceAll(name, "(Clone)", "")));
}

int IndexOfName(std::string_view name) {
    const std::string wanted = NormalizeName(name);
    const std::span<const TemplatePtr> vehicles = TarmavionVehicleRoster::Vehicles();
    const auto found = std::ranges::find_if(vehicles, [&](const TemplatePtr& slot) {
        // An empty slot matches no name but still counts, so later cars keep their index.
        return slot && NormalizeName(slot->Name()) == wanted;
    });
    return found == vehicles.end() ? -1 : static_cast<int>(found - vehicles.begin());
}

}  // namespace

std::span<const TemplatePtr> TarmavionVehicleRoster::Vehicles() {
    if (const auto* asset = TarmavionVehicleRosterAsset::Find()) return asset->vehicles;
    return {};
}

int TarmavionVehicleRoster::Count() {
    return static_cast<int>(Vehicles().size());
}

TemplatePtr TarmavionVehicleRoster::TryGet(int index) {
    return index >= 0 && index < Count() ? Vehicles()[index] : nullptr;
}

int TarmavionVehicleRoster::ClampIndex(int index) {
    // With an empty roster Count() - 1 is -1; the max keeps the range at 0 to 0.
    return Clamp(index, 0, std::max(Count() - 1, 0));
}

int TarmavionVehicleRoster::FindIndex(const Traxvel_CarControllerV3* vehicle) {
    return vehicle ? IndexOfName(vehicle->Owner().Name()) : -1;
}

int TarmavionVehicleRoster::FindIndex(const Template& vehicle) {
    return IndexOfName(vehicle.Name());
}

}  // namespace Tarmavion

/*
 * Gives access to one shared wheel catalogue and looks up its models by index.
 */
#include "tuning/customization/kit/traxvel_changable_wheels.h"

#include "vehicle_sim/core/settings_asset.h"

namespace Tarmavion {

namespace {

struct Catalogue : SettingsAsset<Traxvel_ChangableWheels> {};

}  // namespace

const Traxvel_ChangableWheels* Traxvel_ChangableWheels::Instance() {
    return Catalogue::Find();
}

const engine::TemplatePtr* Traxvel_ChangableWheels::Find(int index) const {
    // An entry within range but without a model also gives null.
    if (index < 0 || index >= std::ssize(wheels) || !wheels[index].wheel) return nullptr;
    return &wheels[index].wheel;
}

}  // namespace Tarmavion

/*
 * Loads the starting values for a new car template from a sheet, first the inherited tyre curves
 * and then the members listed in Fields.
 */
#include "vehicle_sim/core/initial_settings.h"

#include "engine/core/sheet.h"

namespace Tarmavion {

// The tyre curve members are absent here because the base's own table covers them.
constexpr auto Fields(std::type_identity<Traxvel_InitialSettings>) {
    using engine::Member;
    using R = Traxvel_InitialSettings;
    return std::tuple{
        Member("forwardStiffness", &R::forwardStiffness),
        Member("sidewaysStiffness", &R::sidewaysStiffness),
        Member("suspensionSpring", &R::suspensionSpring),
        Member("suspensionDamping", &R::suspensionDamping),
        Member("suspensionDistance", &R::suspensionDistance),
        Member("forceAppPoint", &R::forceAppPoint),
        Member("mass", &R::mass),
        Member("drag", &R::drag),
        Member("angularResist", &R::angularResist),
        Member("interpolation", &R::interpolation),
    };
}

void ReadSheet(const engine::Sheet& sheet, Traxvel_InitialSettings& settings) {
    // Uncast, the argument would select this very overload and recurse without end.
    ReadSheet(sheet, static_cast<TyreCurves&>(settings));
    sheet.ReadFields(settings);
}

}  // namespace Tarmavion

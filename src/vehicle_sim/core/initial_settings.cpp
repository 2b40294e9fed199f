#include "vehicle_sim/core/initial_settings.h"

#include "engine/core/sheet.h"

namespace Tarmavion {

void ReadSheet(const engine::Sheet& sheet, Traxvel_InitialSettings& settings) {
    ReadSheet(sheet, static_cast<TyreCurves&>(settings));
    sheet.Read("forwardStiffness", settings.forwardStiffness);
    sheet.Read("sidewaysStiffness", settings.sidewaysStiffness);
    sheet.Read("suspensionSpring", settings.suspensionSpring);
    sheet.Read("suspensionDamping", settings.suspensionDamping);
    sheet.Read("suspensionDistance", settings.suspensionDistance);
    sheet.Read("forceAppPoint", settings.forceAppPoint);
    sheet.Read("mass", settings.mass);
    sheet.Read("drag", settings.drag);
    sheet.Read("angularResist", settings.angularResist);
    sheet.Read("interpolation", settings.interpolation);
}

}  // namespace Tarmavion

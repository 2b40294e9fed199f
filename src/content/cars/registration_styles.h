#pragma once

#include "appearance/plates/vehicle_registration_styles.h"

namespace Tarmavion::Content {

/// The plates of the four countries, painted by code: each face has its border, its flag and its
/// country code, and room for the number and the region.
std::shared_ptr<VehicleRegistrationStyles> MakeRegistrationStyles();

}  // namespace Tarmavion::Content

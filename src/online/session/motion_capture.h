#pragma once

#include "wire/motion/motion_sample.h"

namespace Tarmavion {
class Traxvel_CarControllerV3;
}

namespace QRX::Multiplayer::QrxVehicleMotionCapture {

/// The car as it is now; an empty sample for none. The character is the caller's to add.
VehicleMotionSample Capture(std::int32_t sequence,
                            const Tarmavion::Traxvel_CarControllerV3* vehicle, bool isTeleport);

}  // namespace QRX::Multiplayer::QrxVehicleMotionCapture

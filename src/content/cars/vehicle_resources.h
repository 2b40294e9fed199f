#pragma once

namespace Tarmavion::Content {

/// Names the resources under "Traxvel Assets/". Their figures are in assets/vehicles/.
void AddVehicleResources();

}  // namespace Tarmavion::Content

#pragma once

#include "content/screens/tuning_hub.h"

namespace Tarmavion {
class VehiclePerformancePanel;
}

namespace Tarmavion::Content {

/// The tuning hub's engine and gearbox screen.
void AddPerformanceScreen(const TuningPage& page);

/// The editor alone, in a region: both pages, and the chart. Its component goes on `host`, which
/// it hides when it closes.
VehiclePerformancePanel& AddPerformanceEditor(Node host, Node region);

}  // namespace Tarmavion::Content

#pragma once

#include "content/screens/tuning_hub.h"

namespace Tarmavion {
class SourceSuspensionPanelBridge;
}

namespace Tarmavion::Content {

/// The tuning screen's suspension page: travel, stiffness, camber and track of both axles or one,
/// and the steering lock.
void AddSuspensionScreen(const TuningPage& page);
/// The screen's card alone, for wherever else it is wanted.
Widget<SourceSuspensionPanelBridge> AddSuspensionCard(Node parent);

}  // namespace Tarmavion::Content

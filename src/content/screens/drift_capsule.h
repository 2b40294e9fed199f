#pragma once

#include "content/screens/widgets.h"

namespace Tarmavion::Content {

/// Puts the drift capsule and the drift reward controller in a HUD, the controller following the
/// car of whatever the on-foot HUD gets bound to.
void AddDriftRewards(Node screen, engine::Object& root);

}  // namespace Tarmavion::Content

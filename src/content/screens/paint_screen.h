#pragma once

#include "content/screens/tuning_hub.h"

namespace Tarmavion::Content {

/// The tuning screen's paint page: the colour of the body or the rims, the finish and the tint.
void AddPaintScreen(const TuningPage& page);

}  // namespace Tarmavion::Content

#pragma once

#include "content/screens/tuning_hub.h"

namespace Tarmavion::Content {

/// The tuning page of the body kit: the car's slots down the left, the chosen slot's variants
/// along the bottom, and the car in the middle.
void AddBodyKitPage(const TuningPage& page);

}  // namespace Tarmavion::Content

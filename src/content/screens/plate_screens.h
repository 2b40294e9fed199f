#pragma once

#include "content/screens/tuning_hub.h"

namespace Tarmavion::Content {

/// The tuning page of registration numbers: a live plate, the four countries, a typed or a random
/// number with its price, and either plate shown or hidden.
void AddRegistrationPage(const TuningPage& page);

/// The tuning page of decorative plates: a style, a plate at either end, and buttons that nudge
/// and turn both plates.
void AddDecorativePlatesPage(const TuningPage& page);

}  // namespace Tarmavion::Content

#pragma once

#include "content/screens/tuning_hub.h"

namespace Tarmavion::Content {

/// The tuning screen's suspension page: travel, stiffness, camber and track of both axles or one,
/// and the steering lock.
void AddSuspensionScreen(const TuningPage& page);

}  // namespace Tarmavion::Content

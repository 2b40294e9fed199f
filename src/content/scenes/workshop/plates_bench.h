#pragma once

#include "engine/scene/object.h"

namespace Tarmavion::Content {

/// A bench of the developer workshop: roster cars whose plates show each country's style, with a
/// decorative plate, seen from up close.
void BuildPlatesBench(engine::Object& top);

}  // namespace Tarmavion::Content

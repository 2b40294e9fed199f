#pragma once

#include "content/city/kit/scenery.h"
#include "content/city/plan/layout.h"

namespace Tarmavion::Content::City {

/// 1 on dry land outside the ring road, falling to 0 in the sea and the river.
float Dryness(const Plan& plan, Vec2 point);

/// All that lies outside the ring road: the wall that keeps cars in, wooded hills and the sea.
void BuildOutskirts(Scenery& scenery, const Layout& layout, engine::Random& random);

}  // namespace Tarmavion::Content::City

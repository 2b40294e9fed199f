#pragma once

#include "procedural/city/kit/scenery.h"
#include "procedural/city/plan/layout.h"

namespace Tarmavion::Content::City {

/// All that lies outside the ring road: the wall that keeps cars in, wooded hills and the sea.
void BuildOutskirts(Scenery& scenery, const Layout& layout, engine::Random& random);

}  // namespace Tarmavion::Content::City

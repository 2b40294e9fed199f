#pragma once

#include "procedural/city/kit/model.h"
#include "procedural/city/plan/layout.h"

namespace Tarmavion::Content::City {

/// A stretch's markings and median, and what stands along it.
void BuildStreet(Model& model, const Stretch& stretch, const Layout& layout,
                 engine::Random& random);

}  // namespace Tarmavion::Content::City

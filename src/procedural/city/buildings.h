#pragma once

#include "procedural/city/kit/model.h"
#include "procedural/city/plan/layout.h"

namespace Tarmavion::Content::City {

/// A building in the manner of its district, in the axes of its lot: the street lies toward +z.
void BuildOnLot(Model& model, const Lot& lot, LandUse use, const Plan& plan,
                engine::Random& random);

}  // namespace Tarmavion::Content::City

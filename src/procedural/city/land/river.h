#pragma once

#include "procedural/city/kit/model.h"
#include "procedural/city/plan/layout.h"

namespace Tarmavion::Content::City {

/// The water of a block, its embankments, and the near side of the bridge at each end.
void BuildRiver(Model& model, const Block& block, const Plan& plan, engine::Random& random);

/// A wall on the left of an outline, with an unseen one above it that no car can jump. Round the
/// city that one is a `fence`, which the drone meets too; along the river a `barrier`, which it
/// flies past.
void AddParapet(Model& model, const Outline& outline, bool fence = false);

}  // namespace Tarmavion::Content::City

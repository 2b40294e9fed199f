#pragma once

#include <memory>

#include "engine/animation/animator.h"

namespace Tarmavion::Content {

/// The proportions that every person shares.
const engine::Skeleton& PersonSkeleton();

std::shared_ptr<const engine::AnimatorController> OnFootMotions();
std::shared_ptr<const engine::AnimatorController> SeatedMotions();

}  // namespace Tarmavion::Content

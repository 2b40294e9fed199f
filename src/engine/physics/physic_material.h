#pragma once

#include <memory>
#include <string>

namespace engine {

/// How the values of two touching materials become one. Where they differ the later mode wins.
enum class CombineMode { Average, Minimum, Multiply, Maximum };

/// How a surface grips and bounces. Two materials are the same only when they are one object.
struct PhysicMaterial {
    std::string name;
    float staticFriction = 0.6f;
    float dynamicFriction = 0.6f;
    float bounciness = 0.0f;  ///< 0..1
    CombineMode frictionCombine = CombineMode::Average;
    CombineMode bounceCombine = CombineMode::Average;
};

using PhysicMaterialPtr = std::shared_ptr<const PhysicMaterial>;

}  // namespace engine

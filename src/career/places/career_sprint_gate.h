#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Tarmavion::Career {

/// One arch of the city sprint. Its own +z runs along the route.
class CareerSprintGate final : public engine::Component {
public:
    static constexpr float HalfWidth = 8.7f;  ///< metres at the road
    static constexpr float Height = 5.8f;     ///< metres in the middle

    /// Whether a car moving between two world points drove through the arch, forwards.
    bool Crossed(engine::Vec3 previous, engine::Vec3 current) const;
};

}  // namespace Tarmavion::Career

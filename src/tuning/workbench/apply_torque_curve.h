#pragma once

#include "engine/scene/object.h"

namespace Tarmavion {

/// A developer's aid: gives the car controller beside it a torque curve of seven fixed points,
/// rising to 1170 N·m between 4500 and 5500 rpm, as soon as it starts.
class ApplyTorqueCurve final : public engine::Component {
private:
    void OnStart() override;
};

}  // namespace Tarmavion

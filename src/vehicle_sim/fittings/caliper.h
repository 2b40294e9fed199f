#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Tarmavion {

class Traxvel_WheelCollider;

/// A brake caliper: follows its wheel's travel, steering and lean, but does not spin.
class Traxvel_Caliper final : public engine::Component {
public:
    engine::Ref<Traxvel_WheelCollider> wheelCollider;

private:
    void OnStart() override;
    void OnLateFrame() override;

    engine::Ref<engine::Object> txNewPivot;
};

}  // namespace Tarmavion

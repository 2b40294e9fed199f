#pragma once

#include "engine/scene/component.h"

namespace Tarmavion {

/// Keeps a car's blob shadow flat on the ground, turning only with the car's heading.
class Traxvel_ShadowRotConst final : public engine::Component {
    void OnCreate() override;
    void OnFrame() override;

    engine::Ref<engine::Object> root;
};

}  // namespace Tarmavion

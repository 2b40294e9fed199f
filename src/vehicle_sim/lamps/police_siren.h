#pragma once

#include <vector>

#include "engine/render/render_fwd.h"
#include "engine/scene/component.h"

namespace Tarmavion {

class Traxvel_AICarController;

/// Flashes a police car's lights: red in even seconds, blue in odd ones.
class Traxvel_PoliceSiren final : public engine::Component {
public:
    enum class SirenMode { Off, On };

    SirenMode sirenMode = SirenMode::Off;
    std::vector<engine::Ref<engine::Light>> redLights;
    std::vector<engine::Ref<engine::Light>> blueLights;

    /// An AI driver overrules this: its lights flash while it has someone to chase.
    void AssignSiren(bool state) { sirenMode = state ? SirenMode::On : SirenMode::Off; }

private:
    void OnCreate() override;
    void OnFrame() override;

    engine::Ref<Traxvel_AICarController> AI;
};

}  // namespace Tarmavion

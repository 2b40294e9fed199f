#pragma once

#include "engine/scene/component.h"

namespace Tarmavion {

/// Makes the drop-down on its object start on the current value of a setting.
class Traxvel_Useless final : public engine::Component {
public:
    enum class Useless { MainController, MobileControllers, Behavior, Graphics };

    Useless useless = Useless::MainController;  ///< which setting

private:
    void OnCreate() override;

    int CurrentValue() const;
};

}  // namespace Tarmavion

#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Tarmavion {

/// Puts its object on a named layer whenever it is enabled.
class Traxvel_SetLayer final : public engine::Component {
public:
    std::string layer = "Default";
    bool setChildren = false;  ///< the direct children too, but nothing deeper

private:
    void OnEnable() override;
};

}  // namespace Tarmavion

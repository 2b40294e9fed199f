#pragma once

#include <string_view>

#include "vehicle_sim/core/singleton.h"

namespace engine::ui {
class Label;
}

namespace Tarmavion {

/// Shows a short message for a moment, in the label on its own object.
class Traxvel_InfoLabel final : public Traxvel_Singleton<Traxvel_InfoLabel> {
public:
    void RevealInfo(std::string_view info);

private:
    static constexpr float ShowSeconds = 1.5f;

    void OnCreate() override;
    void OnEnable() override { Clear(); }
    void OnDisable() override { Clear(); }
    void OnFrame() override;
    void Clear();

    engine::Ref<engine::ui::Label> text;
    float timer = ShowSeconds;  ///< seconds since the last message
};

}  // namespace Tarmavion

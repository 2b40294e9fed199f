#pragma once

#include <array>
#include <vector>

#include "engine/scene/object.h"

namespace engine {
class Renderer;
}

namespace Tarmavion {

/// Shows one of a level's display cars with one of its wheel designs, as the plain preferences
/// "SaveCar" and "SaveWheels" have them.
class SaveForLevel final : public engine::Component {
public:
    static constexpr int CarCount = 9;
    /// Where each wheel's seven designs begin in a car's list.
    static constexpr std::array WheelOffsets{0, 7, 14, 21};

    struct DisplayCar {
        engine::Ref<engine::Object> object;
        std::vector<engine::Ref<engine::Renderer>> wheels;
    };

    std::array<DisplayCar, CarCount> cars;  ///< a slot may be empty

private:
    void OnStart() override;
};

}  // namespace Tarmavion

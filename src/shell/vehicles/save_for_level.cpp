/*
 * Switches on one display car and, within its list, one wheel design.
 */
#include "shell/vehicles/save_for_level.h"

#include "engine/render/renderer.h"
#include "engine/scene/world.h"

namespace Tarmavion {

using namespace engine;

void SaveForLevel::OnStart() {
    int chosen = Prefs().GetInt("SaveCar");
    if (chosen < 0 || chosen >= CarCount) chosen = 0;
    for (int i = 0; i < CarCount; ++i) {
        if (cars[i].object) cars[i].object->SetActive(i == chosen);
    }

    const std::int64_t design = Prefs().GetInt("SaveWheels");
    const std::vector<Ref<Renderer>>& wheels = cars[chosen].wheels;
    for (std::int64_t i = 0; i < std::ssize(wheels); ++i) {
        // A renderer shows when i - design is 0, 7, 14 or 21, so design 2 shows entries 2, 9, 16
        // and 23.
        if (wheels[i]) wheels[i]->SetEnabled(std::ranges::count(WheelOffsets, i - design) > 0);
    }
}

}  // namespace Tarmavion

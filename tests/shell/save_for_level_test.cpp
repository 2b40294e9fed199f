/*
 * Checks which car and which wheels a display shows for stored choices, when the stored car is one
 * it doesn't know.
 */
#include "shell/vehicles/save_for_level.h"

#include <gmock/gmock.h>

#include "engine/render/mesh_renderer.h"
#include "support/world_test.h"

namespace Tarmavion {
namespace {

using namespace engine;
using LevelDisplay = support::WorldTest;

TEST_F(LevelDisplay, ShowsTheFirstCarForAnUnknownOneWithOneDesignOnEachWheel) {
    Prefs().SetInt("SaveCar", 9);
    Prefs().SetInt("SaveWheels", 3);
    auto& display = Object::Create("Display").Add<SaveForLevel>();
    for (auto& car : display.cars) car.object = display.Owner().AddChild("Car");
    auto& first = display.cars[0];
    for (int i = 0; i < 24; ++i) {
        first.wheels.emplace_back(first.object->AddChild("Wheel").Add<MeshRenderer>());
    }
    Frames();

    // Compared by address, so the loop must take the cars by reference.
    for (auto& car : display.cars) EXPECT_EQ(car.object->ActiveSelf(), &car == &first);
    std::vector<int> shown;
    for (int i = 0; i < 24; ++i) {
        if (first.wheels[i]->Enabled()) shown.push_back(i);
    }
    // Wheels of design 3 are 7 apart: 3, 3 + 7 and 3 + 14; the next, 24, would lie past the last
    // index, 23.
    EXPECT_THAT(shown, testing::ElementsAre(3, 10, 17));
}

}  // namespace
}  // namespace Tarmavion

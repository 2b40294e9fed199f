#include <malloc.h>

#include "engine/render/graphics.h"
#include "scenarios/shell/shell_test.h"

namespace Tarmavion {
namespace {

using namespace engine;

/// What the game holds at one moment.
struct Holdings {
    std::size_t objects = 0;
    std::size_t components = 0;
    int deviceAssets = 0;
    std::size_t heapBytes = 0;
};

class RoundTripDrawing : public ShellTest {
protected:
    static constexpr const char* Menu = SceneNames::MainMenu;
    static constexpr const char* City = SceneNames::City;
    static constexpr int Width = 160, Height = 90;

    void DriveAndReturn() {
        // The same spawn point each time: another would show shared props not yet seen.
        Rng() = Random(1);
        GoTo(City);
        game.HoldFor(Key::W, 0.5);
        GoTo(Menu);
        game.Frames(3);
    }

    Holdings Count() {
        Holdings held{.components = Scenes::FindAll<Component>(Inactive::Include).size(),
                      .deviceAssets = Graphics::Current()->ResidentAssets()};
        for (const Object* top : Scenes::Tops()) {
            top->Search(Inactive::Include, [&](const Object&) { return ++held.objects == 0; });
        }
        // A software driver's buffers come and go by the megabyte, so it is closed for weighing.
        game.StopDrawing();
        game.Resize(Width, Height);
        const struct mallinfo2 heap = mallinfo2();
        held.heapBytes = heap.uordblks + heap.hblkhd;
        game.StartDrawing();
        return held;
    }
};

TEST_F(RoundTripDrawing, TwentyBetweenMenuAndCityLeaveNothingBehind) {
    Start(Menu);
    game.frameSeconds = 0.1;
    game.Resize(Width, Height);
    game.StartDrawing();

    // The first trips fill the caches of shared meshes, sounds and shaders.
    for (int trip = 0; trip < 3; ++trip) DriveAndReturn();
    const Holdings before = Count();
    for (int trip = 0; trip < 20; ++trip) DriveAndReturn();
    const Holdings after = Count();

    EXPECT_EQ(after.objects, before.objects);
    EXPECT_EQ(after.components, before.components);
    EXPECT_EQ(after.deviceAssets, before.deviceAssets);
    EXPECT_LT(after.heapBytes, before.heapBytes + 256 * 1024);
}

}  // namespace
}  // namespace Tarmavion

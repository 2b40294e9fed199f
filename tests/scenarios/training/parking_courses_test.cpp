/*
 * Drives each parking level from start to result with simulated key presses, one test per level.
 * The level's index picks its way from Ways, Drive follows that way into the bay, and the car then
 * stands still until the level ends. Setting TARMAVION_SHOTS to a folder also saves pictures of
 * the start, the bay and the result, or of the place where the drive failed.
 */
#include <cstdlib>

#include "scenarios/training/parking_school.h"

namespace Tarmavion {
namespace {

using namespace engine;

/// The line a careful driver takes through each level, before its bay.
const std::vector<ParkingSchool::Way>& Ways() {
    // The position in the list is the level's index from zero, so order matters. An empty entry
    // heads straight for the bay, and the one with `true` backs in.
    static const std::vector<ParkingSchool::Way> ways = {
        {},
        {{{-6, -5}, {6, 1}}},
        {{{-6, 4}, {-5.2f, 9}, {-3, 11.2f}}},
        {{{25.65f, -6}, {18, 0}}},
        {},
        {{{51.15f, -8}, {43, 0}}},
        {{{40, 3.8f}, {31.0f, 11.3f}, {23.3f, 23.3f}, {11.3f, 31.0f}, {5.65f, 45}}},
        {{{7, -20}, {7, -6}, {2, 0}}},
        {{{20, 39}}},
        {},
        {},
        {},
        {{{36, 4}, {41.9f, 6}, {43.5f, 8.6f}}},
        {{}, true},
        {{{-24, -3},
          {-17, 3},
          {-17, 9},
          {-22, 11},
          {-30, 11},
          {-36, 13},
          {-37, 18},
          {-37, 22},
          {-33, 25}}},
        {},
        {},
        {},
        {{{-50.7f, 60}}},
        {},
    };
    return ways;
}

class ParkingLevelsDrawing : public ParkingSchool, public testing::WithParamInterface<int> {};

TEST_P(ParkingLevelsDrawing, APlayerAtTheKeyboardParksInTheBay) {
    const int level = GetParam();
    ASSERT_LT(level, static_cast<int>(Ways().size())) << "a new level needs its way here";
    // Marks every level as completed, so whichever one is launched is already open.
    OpenSchool(LevelCount());
    Launch(level);
    ASSERT_EQ(Mode()->CourseIndex(), level);
    const char* shots = std::getenv("TARMAVION_SHOTS");
    const std::string name =
        std::string(shots ? shots : "") + "/level_" + std::to_string(level + 1);
    game.Tap("Parking Training HUD/Safe Area/Driving/Corner/Camera");
    game.Advance(1.0);
    if (shots) game.Screenshot(name + "_start.png");
    const bool drove = Drive(Ways()[level], 80.0, [&] {
        if (shots) game.Screenshot(name + "_bay.png");
    });
    // Measured from the layout's middle like the points in Ways, so a reported spot can be
    // compared with them directly.
    const Vec3 stop = Car().Owner().Position() - Course().layout->Position();
    if (shots && !drove) game.Screenshot(name + "_failed.png");
    ASSERT_TRUE(drove) << "hits " << Mode()->Hits() << " at " << stop.x << ", " << stop.z;
    HoldStill();
    game.Advance(1.0);
    EXPECT_EQ(Mode()->CurrentPhase(), ParkingTrainingMode::Phase::Result);
    const Vec3 at = Car().Owner().Position() - Course().layout->Position();
    // One star is enough here: the test shows that the level can be passed, not that it can be
    // done perfectly.
    EXPECT_GE(Mode()->Rating(), 1) << "hits " << Mode()->Hits() << " at " << at.x << ", " << at.z
                                   << " heading " << Car().Owner().EulerAngles().y;
    if (shots) game.Screenshot(name + "_result.png");
}

// Range leaves out its end, so the last index is one below the count; index 0 is reported as
// Level1.
INSTANTIATE_TEST_SUITE_P(EveryLevel, ParkingLevelsDrawing,
                         testing::Range(0, ParkingSchool::LevelCount()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param + 1);
                         });

}  // namespace
}  // namespace Tarmavion

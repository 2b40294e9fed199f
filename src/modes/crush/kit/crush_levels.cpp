#include "modes/crush/kit/crush_levels.h"

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/scene/object.h"
#include "modes/crush/crush_level.h"
#include "modes/crush/crush_level_catalog.h"
#include "modes/crush/kit/crush_course_kit.h"

namespace Tarmavion::Content {

using namespace engine;
using namespace CrushKit;

namespace {

// The car starts near one end of the 250 m lot; the line leaves room to stop beyond it.
constexpr float StartZ = -110.0f;
constexpr float FinishZ = 60.0f;

using Layout = std::function<void(Object& course, CrushLevel& level)>;

TemplatePtr Course(int number, int timeLimit, Layout layout) {
    return MakeTemplate("Crush Level " + std::to_string(number),
                        [timeLimit, layout = std::move(layout)](Object& root) {
                            auto& level = root.Add<CrushLevel>();
                            level.timeLimit = timeLimit;
                            AddStartAndFinish(root, level, StartZ, FinishZ);
                            layout(root, level);
                        });
}

void AddMannequins(Object& course, CrushLevel& level, std::initializer_list<Vec3> places) {
    for (const Vec3& at : places) AddMannequin(course, level, at);
}

/// One stack in the way and two mannequins beyond it.
void FirstSmash(Object& course, CrushLevel& level) {
    AddCrateStack(course, level, {0, 0, -60}, 4);
    AddMannequins(course, level, {{-2.5f, 0, -35}, {2.5f, 0, 0}});
}

/// A board fence across the way, then a stack.
void FenceLine(Object& course, CrushLevel& level) {
    AddPalisade(course, level, {0, 0, -70}, 16);
    AddCrateStack(course, level, {3, 0, -25}, 3);
    AddMannequins(course, level, {{-3, 0, -45}, {0, 0, 5}, {4, 0, 35}});
}

/// Two walls to either side, to be taken in turn.
void BrickSlalom(Object& course, CrushLevel& level) {
    AddBrickWall(course, level, {-5, 0, -70}, 6, 3);
    AddBrickWall(course, level, {6, 0, -30}, 6, 3);
    AddCrateStack(course, level, {-4, 0, 15}, 3);
    AddMannequins(course, level, {{0, 0, -50}, {2, 0, -5}, {-6, 0, 40}});
}

/// The first ramp and its ring; the stack waits beyond the landing.
void FirstJump(Object& course, CrushLevel& level) {
    const Vec3 ramp{0, 0, -80};
    AddBoostRamp(course, level, ramp);
    AddAirRing(course, level, ramp);
    AddCrateStack(course, level, {0, 0, -10}, 4);
    AddMannequins(course, level, {{-3, 0, 15}, {3, 0, 40}});
}

/// Three towers in a staggered row.
void TowerRow(Object& course, CrushLevel& level) {
    AddTower(course, level, {-7, 0, -70}, 4);
    AddTower(course, level, {0, 0, -35}, 5);
    AddTower(course, level, {7, 0, 0}, 4);
    AddMannequins(course, level, {{-3, 0, -52}, {4, 0, -18}, {3, 0, 20}, {-2, 0, 42}});
}

/// Two jumps, the second off to the other side, with a wall between.
void DoubleJump(Object& course, CrushLevel& level) {
    const Vec3 first{-5, 0, -80}, second{5, 0, 0};
    AddBoostRamp(course, level, first);
    AddAirRing(course, level, first);
    AddBrickWall(course, level, {-3, 0, -22}, 5, 3);
    AddBoostRamp(course, level, second);
    AddAirRing(course, level, second);
    AddPalisade(course, level, {4, 0, 50}, 14);
    AddMannequins(course, level, {{1, 0, -32}, {6, 0, 45}, {-2, 0, 56}});
}

/// A fence, a wall and towers on a shorter clock.
void Barricade(Object& course, CrushLevel& level) {
    AddPalisade(course, level, {-3, 0, -80}, 18);
    AddBrickWall(course, level, {4, 0, -50}, 7, 4);
    AddTower(course, level, {-5, 0, -20}, 5);
    AddTower(course, level, {5, 0, 10}, 5);
    AddCrateStack(course, level, {0, 0, 40}, 3);
    AddMannequins(course, level, {{0, 0, -65}, {-7, 0, -35}, {8, 0, -5}, {0, 0, 25}, {-4, 0, 52}});
}

/// Everything at once.
void GrandFinale(Object& course, CrushLevel& level) {
    const Vec3 first{0, 0, -85}, second{-6, 0, 5};
    AddBoostRamp(course, level, first);
    AddAirRing(course, level, first);
    AddBrickWall(course, level, {5, 0, -32}, 6, 4);
    AddTower(course, level, {-5, 0, -14}, 5);
    AddBoostRamp(course, level, second);
    AddAirRing(course, level, second);
    AddPalisade(course, level, {0, 0, 50}, 16);
    AddMannequins(course, level,
                  {{3, 0, -40}, {9, 0, -24}, {-1, 0, -22}, {-9, 0, -4}, {-6, 0, 42}, {2, 0, 56}});
}

}  // namespace

std::shared_ptr<const CrushLevelCatalog> CrushCatalog() {
    static const auto catalog = [] {
        auto made = std::make_shared<CrushLevelCatalog>();
        made->levels = {Course(1, 60, FirstSmash),  Course(2, 60, FenceLine),
                        Course(3, 60, BrickSlalom), Course(4, 60, FirstJump),
                        Course(5, 55, TowerRow),    Course(6, 55, DoubleJump),
                        Course(7, 50, Barricade),   Course(8, 50, GrandFinale)};
        return made;
    }();
    return catalog;
}

}  // namespace Tarmavion::Content

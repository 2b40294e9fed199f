/*
 * Starts the city by night and by day and judges its lamps by the instanced copies found under the
 * scene's lights. At night there must be more than twenty heads, as many pools as heads, and
 * ground close to the height of each pool; by day the same lookup must find no heads.
 */
#include <gtest/gtest.h>

#include "driver/game_driver.h"
#include "engine/physics/physics.h"
#include "engine/render/instanced_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"

namespace {

using namespace engine;

/// The copies that the lamps of the active city show lit, by what they are.
std::vector<Mat4> Lit(const char* part) {
    const Object* lights = Scenes::Active().Top().FindDescendant("Street Lights");
    std::vector<Mat4> all;
    if (!lights) return all;
    for (const Object& child : lights->Children()) {
        if (child.Name() != part) continue;
        const auto& copies = child.Get<InstancedRenderer>()->Placements();
        all.insert(all.end(), copies.begin(), copies.end());
    }
    return all;
}

TEST(NightCity, EveryLampGlowsAndLightsTheGroundRightBelowIt) {
    support::GameDriver game;
    game.Start({.scene = "MapSceneNight"});
    game.Advance(0.5);
    const std::vector<Mat4> heads = Lit("Heads"), pools = Lit("Pools");
    ASSERT_GT(heads.size(), 20u);
    EXPECT_EQ(pools.size(), heads.size());
    const QueryFilter solids{Layers::All, Triggers::Ignore};
    for (const Mat4& pool : pools) {
        const Vec3 at(pool[3]);
        // The ray starts 1 m above the pool and is 3 m long, so it finds ground from 1 m above to
        // 2 m below it.
        const auto ground = Physics::Raycast(at + Axis::Up, Axis::Down, 3.0f, solids);
        ASSERT_TRUE(ground) << at.x << ", " << at.z;
        EXPECT_NEAR(at.y, ground->point.y, 0.1f) << at.x << ", " << at.z;
    }
}

TEST(DayCity, HasNoLampsLit) {
    support::GameDriver game;
    game.Start({.scene = "MapSceneDay"});
    game.Advance(0.5);
    EXPECT_TRUE(Lit("Heads").empty());
}

}  // namespace

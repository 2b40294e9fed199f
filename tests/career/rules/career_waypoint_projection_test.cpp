#include "career/rules/career_waypoint_projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tarmavion::Career {
namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

const Rect Whole{0.0f, 0.0f, 1.0f, 1.0f};
const Rect Inset = Rect::FromMinMax({0.1f, 0.1f}, {0.9f, 0.9f});

// A camera-space point (z forward) as a simple projection with w = depth would clip it.
Vec4 Clip(Vec3 direction) {
    return {direction.x * 2.0f, direction.y * 2.0f, 0.0f, direction.z};
}

Vec2 SideEdge(CareerWaypointProjection& memory, Vec3 direction, bool& offscreen) {
    return memory.Project(Clip(direction), direction, Inset, 1.0f / 60.0f, true, 55.0f, offscreen);
}

TEST(CareerWaypointProjection, TheUsableAreaKeepsTheMarkerInsideTheSafeArea) {
    const Rect pixels{0, 0, 1000, 500};
    const Rect safe = Rect::FromMinMax({100, 20}, {950, 500});
    const Rect bounds = CareerWaypointProjection::ViewportBounds(pixels, safe, {60, 40}, {12, 12});
    EXPECT_NEAR(bounds.Min().x, 0.142f, 1e-5f);  // (100 + 30 + 12) / 1000
    EXPECT_NEAR(bounds.Min().y, 0.104f, 1e-5f);  // (20 + 20 + 12) / 500
    EXPECT_NEAR(bounds.Max().x, 0.908f, 1e-5f);  // (950 - 42) / 1000
    EXPECT_NEAR(bounds.Max().y, 0.936f, 1e-5f);  // (500 - 20 - 12) / 500
    // A marker larger than the screen still leaves the centre between the edges.
    const Rect huge =
        CareerWaypointProjection::ViewportBounds(pixels, pixels, {5000, 5000}, {-3, 0});
    EXPECT_FLOAT_EQ(huge.Min().x, 0.49f);
    EXPECT_FLOAT_EQ(huge.Max().y, 0.51f);
}

TEST(CareerWaypointProjection, ATargetInViewSitsOnItsProjectedPoint) {
    CareerWaypointProjection memory;
    bool offscreen = true;
    const Vec2 at = SideEdge(memory, {0.5f, -0.25f, 2.0f}, offscreen);
    EXPECT_FALSE(offscreen);
    EXPECT_NEAR(at.x, 0.75f, 1e-6f);
    EXPECT_NEAR(at.y, 0.375f, 1e-6f);
    EXPECT_EQ(memory.turnSide, 1.0f);
}

TEST(CareerWaypointProjection, ATargetBehindKeepsItsSideUntilClearlyOnTheOther) {
    CareerWaypointProjection memory;
    bool offscreen = false;
    SideEdge(memory, {-1.0f, 0.0f, 3.0f}, offscreen);  // seen ahead on the left
    ASSERT_EQ(memory.turnSide, -1.0f);
    // Swinging through straight behind: within 5 % of behind the side holds.
    for (const float x : {-0.2f, -0.03f, 0.0f, 0.04f}) {
        const Vec2 at = SideEdge(memory, {x, 0.3f, -1.0f}, offscreen);
        EXPECT_TRUE(offscreen);
        EXPECT_FLOAT_EQ(at.x, Inset.Min().x) << x;
    }
    const Vec2 at = SideEdge(memory, {0.2f, 0.3f, -1.0f}, offscreen);
    EXPECT_FLOAT_EQ(at.x, Inset.Max().x);
    EXPECT_EQ(memory.turnSide, 1.0f);
}

TEST(CareerWaypointProjection, AHighTargetBlendsTowardTheTopEdge) {
    const auto at = [](float elevationDegrees) {
        CareerWaypointProjection memory;
        bool offscreen = false;
        const float e = elevationDegrees / 57.29578f;
        const Vec3 direction{0.3f * std::cos(e), std::sin(e), 0.954f * std::cos(e)};
        Vec2 point = SideEdge(memory, direction, offscreen);
        EXPECT_TRUE(offscreen) << elevationDegrees;
        return point;
    };
    const Vec2 top = at(70.0f), half = at(60.0f), side = at(50.0f);
    EXPECT_FLOAT_EQ(top.y, Inset.Max().y);  // the natural edge point
    EXPECT_LT(top.x, Inset.Max().x);
    EXPECT_FLOAT_EQ(side.x, Inset.Max().x);
    // s(0.5) = 0.5: halfway between the side point and the natural edge point.
    CareerWaypointProjection memory;
    const float e = 60.0f / 57.29578f;
    const Vec4 clip = Clip({0.3f * std::cos(e), std::sin(e), 0.954f * std::cos(e)});
    const Vec2 h = Vec2(clip.x, clip.y) * 0.5f;
    const float d = std::max(h.x / 0.4f, h.y / 0.4f);
    const Vec2 edge = h / d + 0.5f;
    EXPECT_NEAR(half.x, (Inset.Max().x + edge.x) * 0.5f, 1e-3f);
    EXPECT_NEAR(half.y, edge.y, 1e-5f);
}

TEST(CareerWaypointProjection, WithoutSideEdgesTheBearingTurnsAtMost36DegreesAFrame) {
    CareerWaypointProjection memory;
    bool offscreen = false;
    memory.Project(Clip({2.0f, 0.0f, 1.0f}), {2.0f, 0.0f, 1.0f}, Whole, 0.5f, false, 55.0f,
                   offscreen);
    EXPECT_TRUE(offscreen);
    EXPECT_FLOAT_EQ(memory.bearing, 0.0f);
    // Behind and to the left: the projected direction points right-up, 135 degrees away.
    memory.Project(Vec4(-0.5f, 0.5f, 0.0f, -1.0f), Whole, 0.5f);
    EXPECT_FLOAT_EQ(memory.bearing, 36.0f);
    const Vec2 at = memory.Project(Vec4(-0.5f, 0.5f, 0.0f, -1.0f), Whole, 0.5f);
    EXPECT_FLOAT_EQ(memory.bearing, 72.0f);
    EXPECT_FLOAT_EQ(std::max(std::abs(at.x - 0.5f), std::abs(at.y - 0.5f)), 0.5f);  // on the edge
    for (int i = 0; i < 5; ++i) memory.Project(Vec4(-0.5f, 0.5f, 0.0f, -1.0f), Whole, 0.5f);
    EXPECT_FLOAT_EQ(memory.bearing, 135.0f);  // the last step is taken whole
    // Clearing forgets the bearing; a target straight behind then points up.
    memory.Clear();
    memory.Project(Vec4(0.0f, 0.0f, 0.0f, -1.0f), Whole, 0.5f);
    EXPECT_FLOAT_EQ(memory.bearing, 90.0f);
}

}  // namespace
}  // namespace Tarmavion::Career

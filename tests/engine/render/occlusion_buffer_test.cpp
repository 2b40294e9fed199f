#include "engine/render/occlusion_buffer.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/occluders.h"
#include "engine/scene/object.h"
#include "support/world_test.h"

namespace engine {
namespace {

constexpr float NearClip = 0.3f;

/// A view from `eye` along +z, 60 degrees high and 16:9.
OcclusionBuffer ViewFrom(Vec3 eye) {
    const Mat4 view = glm::inverse(Compose(eye, Quat(), {1, 1, -1}));
    OcclusionBuffer buffer;
    buffer.Begin(PerspectiveProjection(60.0f, 16.0f / 9.0f, NearClip, 1000.0f) * view, eye,
                 16.0f / 9.0f, NearClip);
    return buffer;
}

Mat4 Box(Vec3 center, Vec3 half) {
    return Compose(center, Quat(), half);
}

struct Case {
    const char* what;
    Bounds thing;
    bool hidden;
};

TEST(OcclusionBuffer, AWallHidesWhatStandsWhollyBehindItAndNothingThatPeepsOut) {
    OcclusionBuffer buffer = ViewFrom(Vec3(0.0f));
    // 20 m wide and high, 19 to 21 m ahead: its top and ends are seen 10 m off for 19 m ahead.
    buffer.AddOccluder(Box({0, 0, 20}, {10, 10, 1}));
    const Case cases[] = {
        {"a box behind its middle", {{0, 0, 40}, {2, 2, 2}}, true},
        {"a tall box that stays below its top", {{0, 8, 40}, {2, 10, 2}}, true},
        {"a taller box that shows over its top", {{0, 11, 40}, {2, 12, 2}}, false},
        {"a box in front of it", {{0, 0, 15}, {1, 1, 1}}, false},
        {"a box that reaches past its end", {{24, 0, 40}, {2, 2, 2}}, false},
        {"a box in it that stays behind its front", {{0, 0, 21}, {1, 1, 1.5f}}, true},
        {"a box in it that stands out in front", {{0, 0, 20}, {1, 1, 2}}, false},
        {"a box that the near plane cuts", {{0, 0, 0}, {1, 1, 1}}, false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(buffer.Hides(test.thing), test.hidden) << test.what;
    }
}

TEST(OcclusionBuffer, AWallThatTheNearPlaneCutsHidesOnlyWhereItIsDrawn) {
    // A wall 0.2 m to the right runs 50 m on each way: the near plane's right end cuts into it.
    OcclusionBuffer buffer = ViewFrom({2.3f, 0, 0});
    buffer.AddOccluder(Box({3.0f, 0, 0}, {0.5f, 5, 50}));
    // Seen through the wall where it begins, within the near plane's depth.
    EXPECT_FALSE(buffer.Hides({{12.3f, 0, 10.2f}, {0.1f, 0.1f, 0.1f}}));
    // Seen through it metres ahead, where it is drawn.
    EXPECT_TRUE(buffer.Hides({{5.3f, 0, 30}, {1, 1, 1}}));
}

TEST(OcclusionBuffer, ABoxHidesNothingFromAnEyeInsideIt) {
    OcclusionBuffer buffer = ViewFrom(Vec3(0.0f));
    buffer.AddOccluder(Box({0, 0, 5}, {10, 10, 10}));
    EXPECT_FALSE(buffer.Hides({{0, 0, 40}, {1, 1, 1}}));
}

TEST(OcclusionBuffer, ABoxSeenOnItsCornerHidesAlongTheEdgeBetweenItsFaces) {
    // Turned half a right angle, it shows two faces that meet straight ahead.
    OcclusionBuffer buffer = ViewFrom({0, 5, -42});
    buffer.AddOccluder(Compose({0, 0, 0}, Euler(0, 45, 0), {10, 10, 10}));
    EXPECT_TRUE(buffer.Hides({{0, 0, 60}, {3, 3, 3}}));
    EXPECT_FALSE(buffer.Hides({{0, 0, 60}, {3, 40, 3}}));
}

using KeptOcclusion = support::WorldTest;

TEST_F(KeptOcclusion, APictureIsKeptOnlyWhileTheViewAndItsBoxesStayAsTheyWere) {
    Occluders& town = Object::Create("Town").Add<Occluders>();
    town.SetBoxes({Box({0, 0, 20}, {10, 10, 1})});
    const std::vector<Occluders*> sets{&town};
    OcclusionBuffer buffer;
    const auto drawFrom = [&](Vec3 eye, std::span<Occluders* const> drawn) {
        const Mat4 view = glm::inverse(Compose(eye, Quat(), {1, 1, -1}));
        const Mat4 worldToClip =
            PerspectiveProjection(60.0f, 16.0f / 9.0f, NearClip, 1000.0f) * view;
        return buffer.Draw(worldToClip, eye, 16.0f / 9.0f, NearClip, drawn, Frustum(worldToClip),
                           Layers::All);
    };
    const Bounds behind{{0, 0, 40}, {2, 2, 2}};

    EXPECT_FALSE(drawFrom(Vec3(0.0f), sets));
    EXPECT_TRUE(drawFrom(Vec3(0.0f), sets));
    EXPECT_TRUE(buffer.Hides(behind));

    // The wall is set 30 m to the side: what stood behind it is in sight.
    town.SetBoxes({Box({30, 0, 20}, {10, 10, 1})});
    EXPECT_FALSE(drawFrom(Vec3(0.0f), sets));
    EXPECT_FALSE(buffer.Hides(behind));

    // From 30 m to the side it stands in front again; and then a view without the set.
    EXPECT_FALSE(drawFrom({30, 0, 0}, sets));
    EXPECT_TRUE(buffer.Hides({{30, 0, 40}, {2, 2, 2}}));
    EXPECT_FALSE(drawFrom({30, 0, 0}, {}));
    EXPECT_FALSE(buffer.Hides({{30, 0, 40}, {2, 2, 2}}));

    // A picture drawn on by hand is not taken for the kept one.
    EXPECT_FALSE(drawFrom({30, 0, 0}, sets));
    buffer.Begin(Mat4(1.0f), Vec3(0.0f), 1.0f, NearClip);
    EXPECT_FALSE(drawFrom({30, 0, 0}, sets));
    EXPECT_TRUE(buffer.Hides({{30, 0, 40}, {2, 2, 2}}));
}

}  // namespace
}  // namespace engine

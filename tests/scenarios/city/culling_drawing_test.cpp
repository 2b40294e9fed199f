#include <fmt/format.h>

#include <cstdlib>

#include "city_test.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/detail_switch.h"
#include "engine/render/graphics.h"
#include "engine/render/quality.h"
#include "engine/render/render_scene.h"
#include "engine/render/texture.h"

namespace {

using namespace engine;
using namespace Tarmavion;
using Tarmavion::Content::City::AtHeight;

/// Within this distance nothing may go missing, in metres.
constexpr float NearDistance = 150.0f;
/// Of the pixels that show something farther, the share that may change, as where two far surfaces
/// meet at one depth and the order of the calls picks the one that shows.
constexpr float FarPixelBudget = 0.002f;
/// How far apart two pixels may lie in any channel and still count as the same.
constexpr float SameColour = 3.0f / 255.0f;
/// With the far levels of detail too, of the whole picture: they leave out cornices, roof plant,
/// kerbs' rounded corners and a tree's finer faces, a few pixels each, most of them from the drone
/// high over the roofs (5.5 % at 135 m, 2.4 % at 105 m, at most 1.7 % from a street).
constexpr float FarDetailBudget = 0.06f;

struct Spot {
    std::string name;
    Vec3 eye;
    Vec3 target;
};

float GroundHeight(Vec2 point) {
    const auto hit = Physics::Raycast(AtHeight(point, 140.0f), Axis::Down, 400.0f,
                                      {DefaultRaycastLayers, Triggers::Ignore});
    return hit ? hit->point.y : 0.0f;
}

Vec3 AboveGround(Vec2 point, float height) {
    return AtHeight(point, GroundHeight(point) + height);
}

class CullingDrawing : public support::CityTest {
protected:
    void SetUp() override {
        game.Start({.scene = SceneNames::City, .width = 320, .height = 180});
        game.Advance(1.0);
        game.StartDrawing();
        game.Frames(2);
    }

    void TearDown() override {
        RenderScene::Current().occlusionCulling = true;
        RenderScene::Current().shadowCasterCulling = true;
        DetailSwitch::SetEnabled(true);
        Camera::Main()->ResetWorldToCamera();
    }

    /// A driver's view along each road from its middle, a walker's from the squares, the park and
    /// the quays, and the drone's from high over each district.
    static std::vector<Spot> Spots() {
        std::vector<Spot> spots;
        const CityMap& map = Map();
        for (const CityRoad& road : map.roads) {
            const size_t middle = road.points.size() / 2;
            const Vec2 from(road.points[middle - 1].x, road.points[middle - 1].z),
                to(road.points[middle].x, road.points[middle].z);
            const Vec2 along = Normalized(to - from), right(along.y, -along.x);
            const Vec2 at = Lerp(from, to, 0.3f) + right * road.lanes[0];
            spots.push_back({"street " + road.id, AboveGround(at, 1.2f),
                             AboveGround(at + along * 60.0f, 1.2f)});
        }
        for (const char* id :
             {"cathedral_steps", "market", "park", "monument", "dock", "lighthouse", "lot_downtown",
              "lot_old_town", "garage", "building_site", "container_yard", "pit", "drag_arena",
              "cache_river"}) {
            const CityPlace& place = *map.FindPlace(id);
            const Vec2 at(place.pose.position.x, place.pose.position.z);
            const Vec2 ahead = Normalized(Vec2(-at.x, -at.y) + Vec2(1.0f, 0.5f));
            spots.push_back({fmt::format("on foot at {}", id), AboveGround(at, 1.7f),
                             AboveGround(at + ahead * 40.0f, 1.7f)});
        }
        const Vec2 drones[] = {{-100, 0},   {-300, 200},  {-300, -150}, {300, 0},
                               {350, -450}, {-550, -300}, {0, -500},    {450, 300}};
        for (size_t i = 0; i < std::size(drones); ++i) {
            const float height = 30.0f + 15.0f * i;
            spots.push_back(
                {fmt::format("drone {} m over ({}, {})", height, drones[i].x, drones[i].y),
                 AboveGround(drones[i], height), AboveGround(drones[i] * 0.4f, 0.0f)});
        }
        spots.push_back({"highway", {623, 2.2f, -30}, {620, 6, 200}});
        spots.push_back({"dock from the water", {235, 12, -745}, {335, 14, -670}});
        return spots;
    }

    static void LookFrom(const Spot& spot) {
        const Quat facing = LookRotation(spot.target - spot.eye);
        Camera::Main()->SetWorldToCamera(glm::inverse(Compose(spot.eye, facing, {1, 1, -1})));
    }

    /// Adds the triangles of its solid things to `triangles`.
    static TexturePtr Picture(bool culling, int& triangles) {
        RenderScene::Current().occlusionCulling = culling;
        TexturePtr picture = Graphics::Current()->ReadScreen();
        triangles += Graphics::Current()->Figures(RenderPass::Solid).triangles;
        return picture;
    }

    /// Whether the pixel's ray meets something solid within `NearDistance` of the eye.
    static bool ShowsNearThing(int x, int y, const Texture& picture) {
        const Camera& camera = *Camera::Main();
        const Ray ray =
            camera.ViewportToRay({(x + 0.5f) / picture.Width(), (y + 0.5f) / picture.Height()});
        const QueryFilter solids{DefaultRaycastLayers, Triggers::Ignore};
        return Physics::Raycast(ray.origin, ray.direction, NearDistance, solids).has_value();
    }

    struct Differences {
        int near = 0;
        int far = 0;
    };

    static Differences Compare(const Texture& culled, const Texture& whole) {
        Differences found;
        for (int y = 0; y < whole.Height(); ++y) {
            for (int x = 0; x < whole.Width(); ++x) {
                const Color a = culled.GetPixel(x, y), b = whole.GetPixel(x, y);
                const float apart =
                    std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                if (apart <= SameColour) continue;
                ++(ShowsNearThing(x, y, whole) ? found.near : found.far);
            }
        }
        return found;
    }
};

TEST_F(CullingDrawing, LeavesOutNothingThatIsSeenFromAnyWhereThePlayerGoes) {
    const std::vector<Spot> spots = Spots();
    ASSERT_GE(spots.size(), 40u);
    const char* shots = std::getenv("TARMAVION_SHOTS");
    int culledTriangles = 0, allTriangles = 0;
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.name);
        LookFrom(spot);
        const TexturePtr culled = Picture(true, culledTriangles);
        const TexturePtr whole = Picture(false, allTriangles);
        const Differences found = Compare(*culled, *whole);
        EXPECT_EQ(found.near, 0);
        EXPECT_LE(found.far, FarPixelBudget * whole->Width() * whole->Height());
        if (shots && (found.near > 0 || found.far > 0)) {
            culled->SavePng(fmt::format("{}/{}-culled.png", shots, spot.name));
            whole->SavePng(fmt::format("{}/{}-whole.png", shots, spot.name));
        }
    }
    // Culling that left everything in would pass the above too.
    EXPECT_LT(culledTriangles, allTriangles * 0.8f);
}

TEST_F(CullingDrawing, WithTheFarLevelsOfDetailTooNothingNearChangesAndFarOnlyDetailDoes) {
    // Drawn only to 150 m, the pictures are the same to the pixel; to the horizon, the far levels
    // leave out cornices, roof plant and a tree's finer faces, a few pixels each.
    Camera& camera = *Camera::Main();
    const float horizon = camera.farClip;
    const char* shots = std::getenv("TARMAVION_SHOTS");
    std::string name;
    const auto share = [&](float farClip, int& leanTriangles, int& allTriangles) {
        camera.farClip = farClip;
        DetailSwitch::SetEnabled(true);
        const TexturePtr lean = Picture(true, leanTriangles);
        DetailSwitch::SetEnabled(false);
        const TexturePtr whole = Picture(false, allTriangles);
        int changed = 0;
        for (int y = 0; y < whole->Height(); ++y) {
            for (int x = 0; x < whole->Width(); ++x) {
                const Color a = lean->GetPixel(x, y), b = whole->GetPixel(x, y);
                changed += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g),
                                     std::abs(a.b - b.b)}) > SameColour;
            }
        }
        if (shots && changed > 0) {
            lean->SavePng(fmt::format("{}/{}-{}-lean.png", shots, name, farClip));
            whole->SavePng(fmt::format("{}/{}-{}-whole.png", shots, name, farClip));
        }
        return static_cast<float>(changed) / (whole->Width() * whole->Height());
    };
    int leanTriangles = 0, allTriangles = 0, nearTriangles = 0;
    for (const Spot& spot : Spots()) {
        SCOPED_TRACE(spot.name);
        name = spot.name;
        LookFrom(spot);
        EXPECT_EQ(share(NearDistance, nearTriangles, nearTriangles), 0.0f);
        EXPECT_LE(share(horizon, leanTriangles, allTriangles), FarDetailBudget);
    }
    camera.farClip = horizon;
    EXPECT_LT(leanTriangles, allTriangles * 0.8f);
}

TEST_F(CullingDrawing, TheShadowsInSightAreTheSameWhenTheShadowMapTakesOnlyWhatCastsIntoTheView) {
    Quality::SetLevel(2);
    ASSERT_GT(Quality::Current().shadowMapSize, 0);
    int culledTriangles = 0, allTriangles = 0;
    const auto picture = [](bool culling, int& triangles) {
        // Switching redraws the kept map, so both pictures draw their casters afresh.
        RenderScene::Current().shadowCasterCulling = culling;
        TexturePtr seen = Graphics::Current()->ReadScreen();
        triangles += Graphics::Current()->Figures(RenderPass::Shadows).triangles;
        return seen;
    };
    const std::vector<Spot> spots = Spots();
    for (size_t i = 0; i < spots.size(); i += 2) {
        SCOPED_TRACE(spots[i].name);
        LookFrom(spots[i]);
        const TexturePtr culled = picture(true, culledTriangles);
        const TexturePtr whole = picture(false, allTriangles);
        const Differences found = Compare(*culled, *whole);
        EXPECT_EQ(found.near + found.far, 0);
    }
    // Pieces of merged meshes count one by one: a new kept map takes well under half.
    EXPECT_LT(culledTriangles, allTriangles * 0.6f);
}

}  // namespace

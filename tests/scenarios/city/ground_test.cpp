/*
 * Probes the city with rays, boxes and spheres and compares what they meet with the map and the
 * plan that describe it. The fixture first hides the player's car, so that the probes meet only
 * the city. Lanes, places and the map picture are checked against the scene's CityMap, land and
 * shores against a Layout made from the plan sheet. The last two tests build the city twice to
 * compare the results, and feed the plan reader a spoiled plan without starting the game.
 */
#include <fmt/format.h>

#include "city_test.h"
#include "engine/core/assets.h"
#include "engine/core/sheet.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/instanced_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "procedural/cars/ground_material.h"
#include "procedural/city/city.h"
#include "procedural/city/plan/layout.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/scene_manager.h"

namespace {

using namespace engine;
using namespace Tarmavion;
using namespace Tarmavion::Content;
using namespace Tarmavion::Content::City;

constexpr QueryFilter Solids{Layers::All, Triggers::Ignore};

std::string Where(Vec2 point) {
    return fmt::format(" at {:.1f}, {:.1f}", point.x, point.y);
}

// Empty when nothing lies below. The start height decides what can be met: from the usual 3 m,
// anything wholly above that is passed over.
std::optional<RaycastHit> GroundAt(Vec2 point, float from = 3.0f) {
    return Physics::Raycast(AtHeight(point, from), Axis::Down);
}

class CityGround : public support::CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        Traxvel_SceneManager::Instance().activePlayerVehicle->Owner().SetActive(false);
    }

    /// Whether the rectangle is level and nothing stands on it.
    static bool IsClear(const Pose& pose, Vec2 size) {
        // Room for one collider is enough, since only a count of zero matters.
        std::array<Collider*, 1> found;
        // Half the box's size: {60, 250} gives 30, 1.5 and 125. Centred 1.56 m up, the box spans
        // 0.06 to 3.06 m, so it misses level ground but meets ground that rises by more than 6 cm.
        // The height itself is measured at the centre.
        const Vec3 half = AtHeight(size / 2.0f, 1.5f);
        return Physics::OverlapBox(pose.position + Axis::Up * 1.56f, half, pose.rotation, found,
                                   Solids) == 0 &&
               std::abs(GroundAt(OnGround(pose.position))->point.y - pose.position.y) < 0.05f;
    }
};

TEST_F(CityGround, NoLaneHasAHoleAStepOrAWall) {
    for (const CityRoad& road : Map().roads) {
        const Path line = CentreLine(road);
        for (float offset : road.lanes) {
            // Offsets are given for one direction of travel; the negative ones cover the oncoming
            // lanes.
            for (float side : {-offset, offset}) {
                for (const Station& at : StationsAlong(Shifted(line, side), 1.5f)) {
                    const auto ground = GroundAt(at.point);
                    ASSERT_TRUE(ground) << road.id << Where(at.point);
                    ASSERT_NEAR(ground->point.y, 0.0f, 0.001f) << road.id << Where(at.point);
                    ASSERT_EQ(ground->collider->Material(), GroundMaterial("Asphalt"));
                    // The sphere reaches from 5 cm to 2.55 m above the road. Being 2.5 m across
                    // and set 1.5 m apart, neighbours overlap, so an obstacle on the lane's line
                    // can't slip between them.
                    std::array<Collider*, 1> found;
                    ASSERT_EQ(
                        Physics::OverlapSphere(AtHeight(at.point, 1.3f), 1.25f, found, Solids), 0)
                        << road.id << Where(at.point);
                }
            }
        }
    }
}

TEST_F(CityGround, AllLandHasGroundAndEveryShoreIsFenced) {
    const auto plan = Sheet::Load(CityPlanSheet).As<Plan>();
    const Layout layout(plan);
    // In the outskirts only the inside of the inner outline is land. Elsewhere all is land but the
    // inside of a river's inner outline, so its banks count as land, and so does a point that
    // belongs to no block.
    const auto isLand = [&](Vec2 point) {
        const Block* block = layout.BlockAt(point);
        if (block == &layout.outskirts) return Contains(block->inner, point);
        return !block || block->use != LandUse::River || !Contains(block->inner, point);
    };
    constexpr float step = 5.3f;
    constexpr Vec2 ways[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (float x = -plan.size / 2; x < plan.size / 2; x += step) {
        for (float z = -plan.size / 2; z < plan.size / 2; z += step) {
            const Vec2 point(x, z);
            if (!isLand(point)) continue;
            // Cast from high up, so a roof over the point counts as ground too.
            ASSERT_TRUE(GroundAt(point, 200.0f)) << Where(point);
            for (Vec2 way : ways) {
                // A point may lie in the thickness of the wall, so the shore must be met squarely.
                const Vec2 beyond = point + way * step;
                if (isLand(beyond) || isLand(beyond + RightOf(way) * 3.0f) ||
                    isLand(beyond - RightOf(way) * 3.0f))
                    continue;
                // Starts 3 m inland, so that it doesn't begin inside the wall, and runs 3 + 5.3 =
                // 8.3 m out over the water. At 12 m up, a lower fence wouldn't be met.
                ASSERT_TRUE(Physics::Linecast(AtHeight(point - way * 3.0f, 12.0f),
                                              AtHeight(beyond, 12.0f), Solids))
                    << Where(point);
            }
        }
    }
    EXPECT_EQ(GroundAt({-300, -180}, 0.5f)->collider->Material(), GroundMaterial("Grass"));
    EXPECT_EQ(GroundAt({429, 480})->collider->Material(), GroundMaterial("Sand"));
}

TEST_F(CityGround, ThePlacesOfTheModesAreThereAndHaveRoom) {
    for (const char* id :
         {"monument", "park", "cathedral", "market", "petrol_station", "container_yard", "dock",
          "garage", "building_site", "pit", "forest_fork", "east_highway", "drift_pad"}) {
        ASSERT_TRUE(Map().FindPlace(id)) << id;
    }
    // An unknown id gives null, so a caller has to check before using the place.
    EXPECT_FALSE(Map().FindPlace("nowhere"));
    EXPECT_TRUE(IsClear(Map().FindPlace("flat_lot")->pose, {60, 250}));
    // The drag strip's two lanes, either side of the start tree on the centre line.
    const Pose arena = Map().FindPlace("drag_arena")->pose;
    for (float side : {-4.5f, 4.5f})
        EXPECT_TRUE(IsClear(arena * Pose{{side, 0, 0}, {}}, {7, 402 + 300})) << side;
    for (const Ref<Object>& point : Map().spawnPoints) {
        // The spawn point's own height is dropped, because IsClear measures from a pose on the
        // ground.
        EXPECT_TRUE(IsClear({Flat(point->Position()), point->Rotation()}, {3, 40}));
    }

    std::vector<Vec3> lots;
    for (const CityPlace& place : Map().places) {
        if (!place.id.starts_with("lot_")) continue;
        EXPECT_TRUE(IsClear(place.pose, {20, 30})) << place.id;
        // Compares each lot with those already kept, so every pair is measured once.
        for (Vec3 other : lots) EXPECT_GT(Distance(other, place.pose.position), 150.0f) << place.id;
        lots.push_back(place.pose.position);
    }
    EXPECT_GE(lots.size(), 6u);
}

TEST_F(CityGround, TheMapShowsRoadsAndWaterWhereTheyAre) {
    const auto colorAt = [](Vec3 point) {
        // ToPicture gives shares of the picture, so 0.5 in a width of 1024 is pixel 512. Both axes
        // are scaled by the width, which takes a square picture.
        const Vec2 pixel = Map().ToPicture(point) * static_cast<float>(Map().picture->Width());
        return Map().picture->GetPixel(FloorToInt(pixel.x), FloorToInt(pixel.y));
    };
    // The colour under the first spawn point serves as the reference, so the test needs no fixed
    // value for paving.
    const Color paved = colorAt(Map().spawnPoints[0]->Position());
    for (const CityRoad& road : Map().roads) {
        for (Vec3 point : road.points) EXPECT_EQ(colorAt(point), paved) << road.id;
    }
    const Color river = colorAt({155, 0, 55});
    EXPECT_GT(river.b, river.r + 0.2f);
}

TEST_F(CityGround, TheSamePlanGivesTheSameCity) {
    // Lists points in the order the scene gives them, so the comparison below also fails if the
    // same things come in another order.
    const auto survey = [] {
        std::vector<Vec3> points;
        for (const MeshRenderer* renderer : Scenery().GetAllInChildren<MeshRenderer>()) {
            for (const Vertex& vertex : renderer->mesh->Vertices())
                points.push_back(vertex.position);
        }
        for (const InstancedRenderer* renderer : Scenery().GetAllInChildren<InstancedRenderer>()) {
            // Transforming (1, 1, 1) rather than the origin lets turn and scale count as well as
            // place: an unturned instance at x = 10 with scale 2 gives 12.
            for (const Mat4& placement : renderer->Placements())
                points.push_back(TransformPoint(placement, Vec3(1.0f)));
        }
        return points;
    };
    const std::vector<Vec3> first = survey();
    game.Restart();
    // Two empty surveys would be equal too, so the city must have yielded a good number of points.
    EXPECT_GT(first.size(), 10'000u);
    EXPECT_TRUE(survey() == first);
}

TEST(CityPlan, ARoadThatEndsNowhereIsRefusedByItsKey) {
    Json plan = Json::parse(ReadAsset(CityPlanSheet));
    // Moves the second point of the sixth road, counted from zero as `roads[5]`, and leaves the
    // rest of the plan as it was.
    plan["roads"][5]["points"][1] = {430, 0};
    try {
        Sheet::Parse(plan.dump(), "plan.json").As<Plan>();
        FAIL() << "The plan was accepted.";
    } catch (const AssetError& error) {
        // The message has to name the key, so that whoever edits the plan can find the road at
        // fault.
        EXPECT_NE(std::string(error.what()).find("roads[5].points"), std::string::npos)
            << error.what();
    }
}

}  // namespace

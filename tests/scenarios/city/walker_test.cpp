#include <fmt/format.h>

#include "city_test.h"
#include "engine/physics/physics.h"
#include "engine/render/instanced_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "procedural/city/plan/layout.h"
#include "vehicle_views/drone/drone_controller.h"
#include "vehicle_views/drone/drone_manager.h"
#include "vehicle_views/on_foot/access_controller.h"
#include "vehicle_views/on_foot/character.h"

namespace {

using namespace engine;
using namespace Tarmavion;
using namespace Tarmavion::Content::City;

constexpr float Girth = 0.32f;  ///< metres from the walker's middle to what stops it

struct Triangle {
    Vec3 a, b, c;
};

/// How far along the ray the triangle is, if the ray meets it.
std::optional<float> Meet(const Triangle& t, Vec3 origin, Vec3 direction) {
    const Vec3 ab = t.b - t.a, ac = t.c - t.a, p = Cross(direction, ac);
    const float det = Dot(ab, p);
    if (std::abs(det) < 1e-8f) return std::nullopt;
    const Vec3 s = (origin - t.a) / det, q = Cross(s, ab);
    const float u = Dot(s, p), v = Dot(direction, q), distance = Dot(ac, q);
    if (u < 0 || v < 0 || u + v > 1 || distance < 0) return std::nullopt;
    return distance;
}

/// The faces that the city draws within `reach` of a point, taken from its renderers.
class Drawn {
public:
    Drawn(Vec3 around, float reach, std::initializer_list<const char*> layers) {
        const auto keep = [&](const Mesh& mesh, const Mat4& placement) {
            const Bounds bounds = mesh.LocalBounds().Transformed(placement);
            if (Distance(bounds.ClosestPoint(around), around) > reach) return;
            const auto& vertices = mesh.Vertices();
            const auto& indices = mesh.Indices();
            const auto at = [&](size_t i) {
                return TransformPoint(placement, vertices[indices[i]].position);
            };
            for (size_t i = 0; i + 2 < indices.size(); i += 3)
                faces.push_back({at(i), at(i + 1), at(i + 2)});
        };
        Object& city = *Scenes::Active().Top().Find("City");
        for (const char* layer : layers) {
            for (const MeshRenderer* renderer : city.Find(layer)->GetAllInChildren<MeshRenderer>())
                keep(*renderer->mesh, renderer->Owner().LocalToWorld());
        }
        for (const InstancedRenderer* renderer :
             city.Find("Props")->GetAllInChildren<InstancedRenderer>()) {
            for (const Mat4& placement : renderer->Placements()) keep(*renderer->Mesh(), placement);
        }
    }

    std::optional<float> Nearest(Vec3 origin, Vec3 direction) const {
        std::optional<float> nearest;
        for (const Triangle& face : faces) {
            if (const auto distance = Meet(face, origin, direction))
                nearest = std::min(nearest.value_or(*distance), *distance);
        }
        return nearest;
    }

private:
    std::vector<Triangle> faces;
};

/// A walk from one point toward another, in the axes of a place of the plan.
struct Approach {
    const char* place;
    Vec2 from, toward;
    float height = 0.0f;  ///< metres above the place at which it ends, jumping if need be
};

class CityWalker : public support::CityTest {
protected:
    static VehicleAccessController& Access() { return *VehicleAccessController::Instance(); }
    static Vec3 Feet() { return Access().CharacterTransform()->Position(); }

    void Walk(Vec3 from, Vec3 way, bool jumping) {
        Access().StartOnFoot(from, LookRotation(way, Axis::Up));
        game.Advance(0.5);
        game.Hold(Key::W);
        for (int jump = 0; jump < 16; ++jump) {
            if (jumping) game.Tap("Jump");
            game.Advance(0.5);
        }
        game.Release(Key::W);
        game.Advance(1.0);
    }
};

/// Whatever it walks into, it stops at the face that is drawn, and stands on what is drawn.
TEST_F(CityWalker, StopsAtWhatItSeesAndStandsOnIt) {
    const Approach approaches[] = {
        {"monument", {0, -15}, {0, 0}},
        {"monument", {-15, 0}, {0, 0}, 1.35f},
        {"market", {0, -6}, {0, 10}},
        {"park", {0, -22}, {0, 0}},
        {"park", {32.8f, 35.1f}, {29.3f, 31.5f}},  // the bin beside a bench
        {"cathedral", {24, 7.5f}, {0, 7.5f}},      // a buttress
        {"cathedral", {20, -33}, {0, -33}},
        {"petrol_station", {-10, 16}, {-10, 6}, 0.2f},
        {"building_site", {35.4f, 21.2f}, {37.9f, 16.8f}},  // the excavator's bucket
    };
    for (const Approach& approach : approaches) {
        const Pose place = Map().FindPlace(approach.place)->pose;
        const auto world = [&](Vec2 point) {
            return place.position + place.rotation * Vec3(point.x, 0, point.y);
        };
        const Vec3 from = world(approach.from) + Axis::Up * 0.1f;
        const Vec3 way = Normalized(Flat(world(approach.toward) - from));
        Walk(from, way, approach.height > 0.25f);

        const std::string where =
            fmt::format("{} from {}, {}", approach.place, approach.from.x, approach.from.y);
        const Vec3 feet = Feet();
        const Drawn faces(feet, 25.0f, {"Bodies", "Facades", "Details"});
        const Drawn floors(feet, 3.0f, {"Bodies", "Details", "Ground"});
        std::optional<float> face;
        for (float up = 0.3f; up < 1.6f; up += 0.15f) {
            const auto ahead = faces.Nearest(AtHeight(OnGround(from), feet.y + up), way);
            if (ahead) face = std::min(face.value_or(*ahead), *ahead);
        }
        ASSERT_TRUE(face) << where;
        EXPECT_NEAR(Dot(feet - from, way), *face - Girth, 0.12f) << where;
        EXPECT_NEAR(feet.y - place.position.y, approach.height, 0.1f) << where;
        const auto floor = floors.Nearest(feet + Axis::Up * 0.5f, Axis::Down);
        ASSERT_TRUE(floor) << where;
        EXPECT_NEAR(*floor, 0.5f, 0.06f) << where;
        EXPECT_TRUE(Access().Character()->Grounded()) << where;
    }
}

/// The walls that keep walkers out of the river let the drone fly over it, and dive no deeper than
/// the water's top, but not out of the city nor through a wall or barrier that it sees.
TEST_F(CityWalker, TheDroneFliesOverTheRiverButNotThroughWhatItSeesNorOutOfTheCity) {
    struct Flight {
        Vec2 from;
        float heading;      ///< degrees from north
        bool low;           ///< whether it starts just above the ground, ahead of the walker
        float least, most;  ///< where along x it is after 3 s of full stick
        float floor;        ///< metres, what it then comes down on
    };
    // The river's parapet is at x = 120.1, the city's west wall at x = -633.6, and the east
    // highway's barrier at x = 619.7.
    const Flight flights[] = {{{118.0f, -30.0f}, 90.0f, false, 140.0f, 150.0f, WaterLevel},
                              {{118.0f, -26.0f}, 90.0f, true, 119.4f, 119.9f, 0.12f},
                              {{-620.0f, 0.0f}, 270.0f, false, -634.0f, -632.0f, 0.12f},
                              {{610.0f, -160.0f}, 90.0f, true, 619.0f, 619.5f, 0.0f}};
    const auto hold = [this](const char* stick, Vec2 place) {
        game.Touch(stick, 1, place);
        game.Advance(3.0);
        game.Lift(1);
    };
    for (const Flight& flight : flights) {
        const Vec3 feet = Physics::Raycast(AtHeight(flight.from, 100.0f), Axis::Down)->point;
        Access().StartOnFoot(feet, Quat());
        game.Advance(0.5);
        game.Tap("Drone");
        auto& drone = *Norvexa::Drone::DroneManager::instance()->drone;
        const Vec3 ahead = Euler(0.0f, flight.heading, 0.0f) * Axis::Forward;
        if (flight.low) Norvexa::Drone::DroneManager::Enable(feet + ahead + Axis::Up * 0.6f);
        drone.Rotate({DeltaAngle(drone.cameraRig->EulerAngles().y, flight.heading), 0.0f});
        game.Advance(1.0);
        hold("Movement", {0.5f, 0.95f});
        const float x = drone.Owner().Position().x;
        EXPECT_GT(x, flight.least) << flight.heading << ' ' << flight.low;
        EXPECT_LT(x, flight.most) << flight.heading << ' ' << flight.low;
        hold("Height", {0.5f, 0.05f});
        EXPECT_NEAR(drone.Owner().Position().y, flight.floor + 0.4f, 0.1f) << flight.heading;
        game.Tap("Recall");
    }
}

/// However high it climbs, the drone stays under the sky's unseen lid and inside the city's wall.
TEST_F(CityWalker, TheDroneNeitherClimbsForEverNorLeavesTheCityHigh) {
    const Vec3 feet = Physics::Raycast(Vec3(-620.0f, 100.0f, 0.0f), Axis::Down)->point;
    Access().StartOnFoot(feet, Quat());
    game.Advance(0.5);
    game.Tap("Drone");
    auto& drone = *Norvexa::Drone::DroneManager::instance()->drone;
    drone.Rotate({DeltaAngle(drone.cameraRig->EulerAngles().y, 270.0f), 0.0f});
    game.Touch("Height", 1, {0.5f, 0.95f});
    game.Advance(25.0);
    game.Lift(1);
    const float top = drone.Owner().Position().y;
    EXPECT_GT(top, 120.0f);
    EXPECT_LT(top, 150.0f);

    game.Touch("Movement", 1, {0.5f, 0.95f});
    game.Advance(4.0);
    game.Lift(1);
    EXPECT_GT(drone.Owner().Position().x, -634.0f);
}

}  // namespace

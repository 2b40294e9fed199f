#include <cstdlib>

#include "engine/physics/character_capsule.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "scenarios/career/career_test.h"
#include "shell/city_map.h"

namespace Tarmavion::Career {
namespace {

using namespace engine;

Vec3 Flat(Vec3 point) {
    return {point.x, 0.0f, point.z};
}

/// Who must get somewhere, by the room they take: half across, half high, half along, metres.
struct Visitor {
    const char* name;
    Vec3 half;
};
constexpr Visitor ByCar{"a car", {1.0f, 0.7f, 2.3f}};
constexpr Visitor OnFoot{"a walker", {0.35f, 0.85f, 0.35f}};

/// A point that the career sends the player to.
struct Visit {
    std::string name;
    Vec3 point;
    Visitor visitor;
};

/// The places of the career, and the car parks that its jobs send cars to, in the built city.
class CareerPlaces : public CareerTest {
protected:
    static const CityMap& Map() { return *Scenes::Active().Top().Find("City")->Get<CityMap>(); }

    /// Every point that a job, a board or the garage sends the player to, with who goes there.
    static std::vector<Visit> Visits() {
        std::vector<Visit> visits;
        for (const Ref<CareerLocation>& place : Director().locations) {
            if (!place) continue;
            // The pin stands over a supplier's parts, so a car heads for them; the garage's door
            // and the caches are walked to.
            visits.push_back({place->id, place->Position(),
                              place->Checkpoint() && place->supplyDestination ? ByCar : OnFoot});
            if (const Object* checkpoint = place->Checkpoint())
                visits.push_back({place->id + " checkpoint", checkpoint->Position(), ByCar});
        }
        for (const Ref<CareerJobPoint>& board : Director().jobPoints) {
            if (board) visits.push_back({"board " + board->nameKey, board->Position(), OnFoot});
        }
        return visits;
    }

    /// On the middle of a lane, either way, of any street.
    static Vec3 NearestRoadPoint(Vec3 point) {
        Vec3 nearest(Infinity);
        for (const CityRoad& road : Map().roads) {
            for (size_t i = 1; i < road.points.size(); ++i) {
                const Vec3 from = road.points[i - 1], along = road.points[i] - from;
                const Vec3 right = Normalized(Vec3{along.z, 0.0f, -along.x});
                const float share = Clamp01(Dot(point - from, along) / Dot(along, along));
                for (float lane : road.lanes) {
                    for (float side : {-lane, lane}) {
                        const Vec3 foot = from + along * share + right * side;
                        if (DistanceSquared(Flat(foot), Flat(point)) <
                            DistanceSquared(Flat(nearest), Flat(point)))
                            nearest = foot;
                    }
                }
            }
        }
        return nearest;
    }

    /// Scenery, not triggers, moving bodies or walkers.
    static bool IsScenery(const Collider& collider) {
        return !collider.IsTrigger() && !collider.AttachedBody() &&
               !dynamic_cast<const CharacterCapsule*>(&collider);
    }

    static std::string Describe(const Collider& collider) {
        const Bounds box = collider.WorldBounds();
        return fmt::format("{} about ({:.1f}, {:.1f}), {:.1f} by {:.1f} m, {:.1f} m high",
                           collider.Owner().Name(), box.center.x, box.center.z, 2 * box.extents.x,
                           2 * box.extents.z, box.Max().y);
    }

    /// The scenery in a box that stands on the ground at `foot`.
    static std::vector<const Collider*> SceneryIn(Vec3 foot, Vec3 half, Quat rotation,
                                                  float clearance) {
        std::array<Collider*, 256> found{};
        const int count = Physics::OverlapBox(foot + Axis::Up * (clearance + half.y), half,
                                              rotation, found, {Layers::All, Triggers::Ignore});
        EXPECT_LT(count, static_cast<int>(found.size()));
        std::vector<const Collider*> scenery;
        for (int i = 0; i < count; ++i) {
            if (IsScenery(*found[i])) scenery.push_back(found[i]);
        }
        return scenery;
    }

    /// The first scenery that the visitor meets on the straight way between two points.
    static const Collider* InTheWay(Vec3 from, Vec3 to, const Visitor& visitor) {
        const float radius = visitor.half.x * 0.9f;
        // High enough to pass over kerbs and the lip of a car park.
        const Vec3 lift = Axis::Up * (radius + 0.3f);
        const Vec3 start = from + lift, way = to - from;
        std::array<RaycastHit, 64> hits{};
        const int count = Physics::SphereCastAll(start, radius, Normalized(way), Length(way), hits,
                                                 {DefaultRaycastLayers, Triggers::Ignore});
        const Collider* nearest = nullptr;
        float distance = Infinity;
        for (int i = 0; i < count; ++i) {
            if (IsScenery(*hits[i].collider) && hits[i].distance < distance) {
                nearest = hits[i].collider;
                distance = hits[i].distance;
            }
        }
        return nearest;
    }

    /// The car parks of the plan, where the supplies wait and the parking jobs are set.
    static std::vector<const CityPlace*> CarParks() {
        std::vector<const CityPlace*> parks;
        for (const CityPlace& place : Map().places) {
            if (place.id.starts_with("lot_")) parks.push_back(&place);
        }
        return parks;
    }
};

TEST_F(CareerPlaces, EveryPlaceThePlayerIsSentToStandsClearAndInViewOfTheNearestStreet) {
    Enter(ReturningPlayer);
    const std::vector<Visit> visits = Visits();
    ASSERT_GE(visits.size(), 20u);
    for (const Visit& visit : visits) {
        for (const Collider* standing : SceneryIn(visit.point, visit.visitor.half, Quat(), 0.35f))
            ADD_FAILURE() << visit.name << ": " << visit.visitor.name << " has no room there, "
                          << Describe(*standing) << " stands in it";
        // The marker leads straight to the point, so the street nearest to it must be the one
        // from which it is reached, and nothing may stand between.
        const Vec3 street = NearestRoadPoint(visit.point);
        if (const Collider* wall = InTheWay(street, visit.point, visit.visitor))
            ADD_FAILURE() << visit.name << ": from the nearest street, at (" << street.x << ", "
                          << street.z << "), " << visit.visitor.name << " meets "
                          << Describe(*wall);
    }
}

TEST_F(CareerPlaces, NothingOfTheCityAroundACarParkReachesIntoIt) {
    Enter(ReturningPlayer);
    ASSERT_EQ(CarParks().size(), 7u);
    for (const CityPlace* park : CarParks()) {
        const Pose& pose = park->pose;
        const Vec3 half{park->size.x / 2, 3.0f, park->size.y / 2};
        const auto inside = [&](Vec3 point) {
            const Vec3 local = pose.InverseTransformPoint(point);
            return std::abs(local.x) <= half.x + 0.05f && std::abs(local.z) <= half.z + 0.05f;
        };
        // Its own cars, lamps and sign stand wholly inside; a wall from beside it cuts its bays
        // and meets the cars parked in them.
        for (const Collider* found : SceneryIn(pose.position, half, pose.rotation, 0.3f)) {
            const auto* box = dynamic_cast<const BoxCollider*>(found);
            bool within = box != nullptr;
            for (int corner = 0; within && corner < 8; ++corner) {
                const Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                                corner & 4 ? 1.0f : -1.0f};
                within =
                    inside(box->Owner().TransformPoint(box->Center() + box->Size() * 0.5f * sign));
            }
            EXPECT_TRUE(within) << park->id << ": " << Describe(*found) << " reaches into it";
        }
    }
}

/// A driver who heads for the marker from the street nearest to it, steering with the keys.
class SupplierDrive : public CareerPlaces {
protected:
    void ReleaseAll() {
        for (Key key : {Key::W, Key::S, Key::A, Key::D, Key::Space}) game.Release(key);
    }

    /// Steers for `target` until the career counts the car as there, or gives up.
    bool DriveTo(Vec3 target, double mostSeconds) {
        const auto arrived = [] { return Record().stepId != "drive"; };
        for (int frame = 0; frame < mostSeconds * 60 && !arrived(); ++frame) {
            const Object& car = Car()->Owner();
            const Vec3 to = target - car.Position(), facing = car.Forward();
            const float error =
                SignedAngle(Vec3(facing.x, 0, facing.z), Vec3(to.x, 0, to.z), Axis::Up);
            error > 3.0f ? game.Hold(Key::D) : game.Release(Key::D);
            error < -3.0f ? game.Hold(Key::A) : game.Release(Key::A);
            const float remaining = Length(Flat(to)), speed = Car()->ForwardVelocity();
            // It stops short of the parts, inside the distance at which the supplier counts it as
            // there.
            const float wanted = remaining > 11.0f ? 6.0f : 0.0f;
            speed < wanted - 0.3f ? game.Hold(Key::W) : game.Release(Key::W);
            speed > wanted + 0.4f ? game.Hold(Key::S) : game.Release(Key::S);
            wanted == 0.0f ? game.Hold(Key::Space) : game.Release(Key::Space);
            game.Frames(1);
        }
        ReleaseAll();
        return arrived();
    }
};

TEST_F(SupplierDrive, ADriverWhoHeadsForTheMarkerFromTheNearestStreetReachesEachSupplier) {
    for (const char* lot : {"downtown", "works", "east", "south", "old_town", "west", "seafront"}) {
        const std::string id = std::string("supply.") + lot;
        Enter([id] {
            Prefs().SetString(CareerSave::PreferenceKey,
                              R"({"introduced":true,"openingCompleted":true,)"
                              R"("missionId":"job.supply-run","stepId":"drive","deliveryId":")" +
                                  id + R"(","vehicleChoice":0,"jobsCompleted":1})");
        });
        ASSERT_EQ(Record().stepId, "drive") << id;
        const Vec3 supplier = Place(id)->Position();
        const Vec3 street = NearestRoadPoint(supplier);
        Car()->Rigid().Teleport({street + Axis::Up * 0.6f, LookRotation(Flat(supplier - street))});
        Car()->Rigid().SetVelocity(Vec3(0.0f));
        game.Advance(1.0);
        EXPECT_TRUE(DriveTo(supplier, 30.0))
            << id << ": the car stopped " << Distance(Car()->Owner().Position(), supplier)
            << " m from the parts";
        if (const char* shots = std::getenv("TARMAVION_SHOTS")) {
            game.Advance(1.0);
            game.Screenshot(fmt::format("{}/supplier_{}.png", shots, lot));
        }
    }
}

}  // namespace
}  // namespace Tarmavion::Career

/*
 * Watches the city's traffic beside the player's car. One test keeps the traffic awake for a
 * minute and records lane keeping, progress and distance from the training grounds; another parks
 * the player in a lane and expects the car behind to wait; the last checks that cars far from the
 * camera stand still and drive on when the player comes. The fixture finds the warden and finishes
 * baking the lanes' navigation surface before a test starts.
 */
#include <map>
#include <optional>

#include "city_test.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/render/camera.h"
#include "modes/training/parking_training_mode.h"
#include "procedural/city/plan/outline.h"
#include "vehicle_sim/ai/ai_car_controller.h"
#include "vehicle_sim/ai/traffic.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/scene_manager.h"
#include "vehicle_sim/traxvel.h"

namespace {

using namespace engine;
using namespace Tarmavion;
using namespace Tarmavion::Content::City;
using Driver = Traxvel_AICarController;

class CityTraffic : public support::CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        warden = Scenes::Find<TrafficWarden>();
        // A fatal failure here keeps the test body from running, so the tests may use the pointer
        // unchecked.
        ASSERT_TRUE(warden);
        Scenes::Active()
            .Top()
            .Find("Traffic")
            ->FindDescendant("Traffic Lanes")
            ->Get<NavigationSurface>()
            ->FinishBake();
    }

    // Sleeping cars are inactive objects, so the search must include those.
    static std::vector<Driver*> Drivers() { return Scenes::FindAll<Driver>(Inactive::Include); }

    /// The loop a driver follows, through its waypoints.
    static Path RouteOf(const Driver& driver) {
        Path route;
        for (const auto& waypoint : driver.waypointsContainer->waypoints)
            route.push_back(OnGround(waypoint->Owner().Position()));
        // The first point is repeated to close the loop, so a route holds one point more than it
        // has waypoints. The loop must not be empty.
        route.push_back(route.front());
        return route;
    }

    static Traxvel_CarControllerV3& PlayerCar() {
        return *Traxvel_SceneManager::Instance().activePlayerVehicle;
    }

    TrafficWarden* warden = nullptr;
};

/// How far a car is from the middle of the inner lane on the right of the road it drives along,
/// or nothing where it crosses or turns between roads.
std::optional<float> OffTheInnerLane(const CityMap& map, const Object& car) {
    const Vec2 at = OnGround(car.Position()), forward = Normalized(OnGround(car.Forward()));
    std::optional<float> best;
    for (const CityRoad& road : map.roads) {
        for (size_t i = 1; i < road.points.size(); ++i) {
            const Vec2 a = OnGround(road.points[i - 1]), b = OnGround(road.points[i]);
            const Vec2 along = Normalized(b - a);
            const float share = Dot(at - a, along), length = Distance(a, b);
            const float alike = Dot(forward, along);
            // 0.95 lets the car point up to about 18 degrees off the road, in either direction of
            // travel; a car turned further than that is not measured against this stretch.
            if (share < 0.0f || share > length || std::abs(alike) < 0.95f) continue;
            // Turned to the driver's view: on a road drawn northwards, a car going south 3 m west
            // of the middle has -3 along the road's right and alike near -1, which gives +3.
            const float right = Dot(at - a, RightOf(along)) * (alike > 0.0f ? 1.0f : -1.0f);
            if (std::abs(right) > road.width / 2) continue;
            const float off = std::abs(right - road.lanes.front());
            if (!best || off < *best) best = off;
        }
    }
    return best;
}

/// Where the trainings are held: each parking course from its start to its bay, and the
/// destruction lot.
struct TrainingGrounds {
    std::vector<std::pair<Vec2, Vec2>> courses;
    // Not owned, and DistanceTo reads it unchecked, so it must be set first.
    const CityPlace* crushLot = nullptr;

    float DistanceTo(Vec2 point) const {
        float nearest = Infinity;
        for (const auto& [start, bay] : courses)
            nearest = std::min(nearest, Content::City::DistanceTo(Path{start, bay}, point));
        // In the lot's own axes, a lot 40 by 20 m and a point at (25, 5) leave (5, -5) beyond the
        // edges; clamping gives (5, 0), so 5 m. A point inside gives 0.
        const Vec3 local = crushLot->pose.InverseTransformPoint(AtHeight(point, 0.0f));
        const Vec2 outside =
            glm::max(glm::abs(Vec2{local.x, local.z}) - crushLot->size / 2.0f, Vec2(0.0f));
        return std::min(nearest, Length(outside));
    }
};

TEST_F(CityTraffic, CarsLapTheirStreetsInLaneAndKeepAwayFromTheTrainingGrounds) {
    // No distance exceeds infinity, so no car is put to sleep while it is being measured.
    warden->sleepDistance = warden->wakeDistance = Infinity;
    TrainingGrounds grounds{.crushLot = Map().FindPlace("flat_lot")};
    for (const ParkingTrainingCourse& course :
         Scenes::Find<ParkingTrainingMode>(Inactive::Include)->courses)
        grounds.courses.emplace_back(OnGround(course.spawn->Position()),
                                     OnGround(course.bay->Position()));
    ASSERT_TRUE(grounds.crushLot);
    ASSERT_GE(grounds.courses.size(), 10u);

    struct Record {
        Path route;
        int index = 0, passed = 0, frames = 0, outOfLane = 0;
        float furthestOff = 0.0f, nearestGround = Infinity;
    };
    std::map<Driver*, Record> records;
    for (Driver* driver : Drivers()) {
        records[driver] = {.route = RouteOf(*driver), .index = driver->currentWaypointIndex};
    }
    ASSERT_GE(records.size(), 4u);

    for (int frame = 0; frame < 60 * 60; ++frame) {
        game.Frames();
        for (auto& [driver, record] : records) {
            const int count = static_cast<int>(record.route.size()) - 1;
            const int now = driver->currentWaypointIndex;
            // The remainder carries the count over the end of a lap: with 30 waypoints, going from
            // 29 to 1 adds (1 - 29 + 30) % 30 = 2.
            record.passed += (now - std::exchange(record.index, now) + count) % count;
            const Vec2 at = OnGround(driver->Owner().Position());
            record.furthestOff =
                std::max(record.furthestOff, Content::City::DistanceTo(record.route, at));
            if (const auto off = OffTheInnerLane(Map(), driver->Owner())) {
                record.outOfLane += *off > 1.0f;
                ++record.frames;
            }
            record.nearestGround = std::min(record.nearestGround, grounds.DistanceTo(at));
        }
    }
    for (const auto& [driver, record] : records) {
        SCOPED_TRACE(driver->Owner().Name() + " at " +
                     std::to_string(driver->currentWaypointIndex));
        EXPECT_GE(record.passed, 40);  // 480 m in a minute
        EXPECT_LT(record.outOfLane, record.frames / 20);
        // More than 20 s of measured driving, without which the share out of lane would say
        // little.
        EXPECT_GT(record.frames, 60 * 20);
        EXPECT_LT(record.furthestOff, 3.0f);
        EXPECT_GT(record.nearestGround, 10.0f);
        EXPECT_GT(driver->Owner().Up().y, 0.95f);
    }
}

TEST_F(CityTraffic, ACarWaitsBehindThePlayersCarStandingInItsLane) {
    warden->sleepDistance = warden->wakeDistance = Infinity;
    game.Frames();
    // The first car of the town loop stands on the boulevard, facing along it.
    Driver& driver = *Drivers().front();
    const Object& self = driver.Owner();
    Traxvel_CarControllerV3& player = PlayerCar();
    Traxvel::ProcessTransport(player, self.TransformPoint({0.0f, 0.3f, 50.0f}), self.Rotation());
    game.Advance(1.0);
    const Vec3 stood = player.Owner().Position();

    const auto& gap = *driver.Owner().Get<TrafficGap>();
    const Traxvel_CarControllerV3& car = *driver.CarController();
    float closest = Infinity;
    // closest is updated before the answer is given, so the moment of stopping counts too.
    const auto waiting = [&] {
        closest = std::min(closest, gap.Gap());
        return car.speed < 0.5f && gap.Gap() < 8.0f;
    };
    ASSERT_TRUE(game.AdvanceUntil(waiting, 20.0));
    EXPECT_GT(closest, 0.8f);
    EXPECT_LT(Distance(player.Owner().Position(), stood), 0.3f);
}

TEST_F(CityTraffic, FarCarsSleepAndWakeAsThePlayerComes) {
    const auto awake = [](const Driver* driver) { return driver->Owner().ActiveSelf(); };
    const auto farFromCamera = [&](const Driver* driver) {
        return Distance(driver->Owner().Position(), Camera::Main()->Owner().Position()) >
               warden->sleepDistance;
    };
    game.Frames(2);
    const std::vector<Driver*> drivers = Drivers();
    for (const Driver* driver : drivers) EXPECT_EQ(awake(driver), !farFromCamera(driver));
    // At least one car must be asleep, or the search below finds nobody to wake.
    ASSERT_LT(warden->Awake(), static_cast<int>(drivers.size()));

    const auto asleep = std::ranges::find_if(drivers, std::not_fn(awake));
    ASSERT_NE(asleep, drivers.end());
    Object& sleeper = (*asleep)->Owner();
    const Vec3 stopped = sleeper.Position();
    game.Advance(2.0);
    // Exact equality, because a sleeper must not move at all.
    EXPECT_EQ(sleeper.Position(), stopped);

    // Four metres to the left and 60 m behind, so the player's car does not stand in the sleeper's
    // way.
    const Vec3 beside = sleeper.TransformPoint({-4.0f, 0.3f, -60.0f});
    Traxvel::ProcessTransport(PlayerCar(), beside, sleeper.Rotation());
    EXPECT_TRUE(game.AdvanceUntil([&] { return awake(*asleep); }, 2.0));
    EXPECT_TRUE(
        game.AdvanceUntil([&] { return Distance(sleeper.Position(), stopped) > 10.0f; }, 10.0));
}

}  // namespace

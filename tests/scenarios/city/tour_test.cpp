/*
 * Drives the player's car through the city under the physics of the running game. The long tour
 * builds a route from a table of roads, then steers along it each frame by looking ahead, and
 * fails on a sudden change of velocity, on straying or on taking too long. The other tests put the
 * car down before ramps, walls, the river or the monument, let it settle for a second and check
 * where it ends up.
 */
#include <cstdlib>
#include <set>

#include "city_test.h"
#include "engine/physics/rigid_body.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/scene_manager.h"
#include "vehicle_sim/input/inputs.h"
#include "vehicle_sim/traxvel.h"

namespace {

using namespace engine;
using namespace Tarmavion;
using namespace Tarmavion::Content::City;

/// Follow this road as far as that point.
struct Leg {
    const char* road;
    Vec2 to;
};

constexpr Vec2 Start(190, 0);
// Each leg starts where the one before ended, so neighbours must share a junction; the last ends
// at (200, 0), 10 m from the start.
constexpr Leg Loop[] = {
    {"boulevard", {-164, 0}},          {"roundabout", {-196, 36}},
    {"cathedral_avenue", {-200, 220}}, {"high_street", {-95, 220}},
    {"exchange_street", {-95, 330}},   {"wood_street", {-200, 330}},
    {"forest_road", {-380, 620}},      {"west_road", {-620, 0}},
    {"park_boulevard", {-440, 0}},     {"garden_street", {-440, -445}},
    {"south_street", {200, -445}},     {"east_bank", {200, -560}},
    {"harbour_road", {510, -560}},     {"east_highway", {510, 620}},
    {"north_road", {350, 620}},        {"foundry_street", {350, -220}},
    {"mill_street", {200, -220}},      {"east_bank", {200, 0}},
};

class CityTour : public support::CityTest {
protected:
    /// A point every two metres of the inner lanes, with junctions left for the driver to cut.
    static Path Route() {
        Path route;
        Vec2 from = Start;
        for (const Leg& leg : Loop) {
            const CityRoad& road = *Map().FindRoad(leg.road);
            const std::vector<Station> stations = StationsAlong(CentreLine(road), 2.0f);
            const auto nearest = [&](Vec2 point) -> int {
                const auto away = [&](const Station& at) { return Distance(at.point, point); };
                return std::ranges::min_element(stations, {}, away) - stations.begin();
            };
            const int first = nearest(std::exchange(from, leg.to)), last = nearest(leg.to);
            // A leg may run against the order of its road's points; then way is -1, which turns
            // both the walk and the sideways offset, so the car keeps to the same side as it sees
            // it.
            const int way = last > first ? 1 : -1;
            // With stations 2 m apart, the points kept begin 8 m after one junction and end 8 m
            // before the next. The test is for inequality, so a leg needs at least 7 steps between
            // its ends or the index runs past the stop.
            for (int i = first + 4 * way; i != last - 3 * way; i += way) {
                route.push_back(stations[i].Beside(way * road.lanes[0]));
            }
        }
        return route;
    }
};

TEST_F(CityTour, ACarDrivesALoopThroughEveryDistrictWithoutASnag) {
    const Path route = Route();
    Traxvel_CarControllerV3& car = *Traxvel_SceneManager::Instance().activePlayerVehicle;
    Traxvel::ProcessTransport(car, AtHeight(route[0], 0.3f),
                              Euler(0, HeadingOf(route[1] - route[0]), 0));
    const auto inputs = std::make_shared<Traxvel_Inputs>();
    car.ProcessOverrideInputs(inputs);
    game.Advance(1.0);

    std::set<std::string> visited;
    Vec3 velocity = car.Rigid().Velocity();
    int frames = 0;
    // The frame runs in the loop's increment, after the inputs are set, so at the top velocity is
    // still the one from before that frame.
    for (size_t next = 0; next + 1 < route.size(); game.Frames()) {
        const Vec2 at = OnGround(car.Rigid().Position());
        // The target is the first point at least 5 m plus a quarter second of travel away: 10 m at
        // 20 m/s.
        const float speed = Length(velocity);
        while (next + 1 < route.size() && Distance(at, route[next]) < 5.0f + speed * 0.25f) ++next;
        const auto turnTo = [&](size_t i) {
            return DeltaAngle(car.Owner().EulerAngles().y,
                              HeadingOf(route[std::min(i, route.size() - 1)] - at));
        };
        // Points 8 and 20 further on lie about 16 m and 40 m past the target, so the car slows
        // before it reaches a corner.
        const float bend = std::max(
            {std::abs(turnTo(next)), std::abs(turnTo(next + 8)), std::abs(turnTo(next + 20))});
        const float wanted = Lerp(22.0f, 7.0f, bend / 18.0f);
        inputs->steerSignal = Clamp(turnTo(next) / 30.0f, -1.0f, 1.0f);
        // Around a wanted 14.5 m/s (a bend of 9 degrees) the throttle is full up to 11.5 and gone
        // at 14.5; the brake starts at 15.5 and is full at 18.5, so the two never overlap.
        inputs->throttleSignal = Clamp01((wanted - speed) / 3.0f);
        inputs->brakeSignal = Clamp01((speed - wanted - 1.0f) / 3.0f);

        const float jolt = Length(car.Rigid().Velocity() - velocity);
        velocity = car.Rigid().Velocity();
        // At 60 frames a second, 0.6 m/s within one frame is an acceleration of 36 metres per
        // second squared.
        ASSERT_LT(jolt, 0.6f) << "at " << at.x << ", " << at.y;
        ASSERT_LT(Distance(at, route[next]), 30.0f) << "at " << at.x << ", " << at.y;
        ASSERT_LT(++frames, 60 * 700) << "at " << at.x << ", " << at.y;
        for (const CityDistrict& district : Map().districts) {
            // Inside a district the clamped point is the car's own place, so the distance is 0.
            const Vec2 nearest = glm::clamp(at, district.area.Min(), district.area.Max());
            if (Distance(nearest, at) < 20.0f) visited.insert(district.id);
        }
    }
    for (const CityDistrict& district : Map().districts)
        EXPECT_TRUE(visited.contains(district.id)) << district.id;
}

TEST_F(CityTour, EachRampThrowsACarIntoTheAirAndItLandsOnItsWheels) {
    Traxvel_CarControllerV3& car = *Traxvel_SceneManager::Instance().activePlayerVehicle;
    for (const char* id : {"ramp_low", "ramp_high", "ramp_back"}) {
        const Pose ramp = Map().FindPlace(id)->pose;
        const Vec3 forward = ramp.rotation * Axis::Forward;
        Traxvel::ProcessTransport(car, ramp.position - forward * 70.0f + Axis::Up * 0.3f,
                                  ramp.rotation);
        game.Advance(1.0);
        ASSERT_TRUE(game.HoldUntil(
            Key::W, [&] { return !car.isGrounded; }, 12.0))
            << id;
        const double takeOff = Time::Now();
        ASSERT_TRUE(game.AdvanceUntil([&] { return car.isGrounded; })) << id;
        EXPECT_GT(Time::Now() - takeOff, 0.9) << id;
        game.Advance(1.0);
        // 0.9 allows a tilt of about 26 degrees.
        EXPECT_GT(car.Owner().Up().y, 0.9f) << id;
    }
}

TEST_F(CityTour, ACarAtFullSpeedCannotLeaveTheCityOrFallIntoTheRiver) {
    Traxvel_CarControllerV3& car = *Traxvel_SceneManager::Instance().activePlayerVehicle;
    const Station runs[] = {{{-560, 4}, {-1, 0}}, {{-202, -500}, {0, -1}}, {{203, -60}, {-1, 0}}};
    for (const Station& run : runs) {
        Traxvel::ProcessTransport(car, AtHeight(run.point, 0.3f), Euler(0, run.Heading(), 0));
        game.Advance(1.0);
        car.Rigid().SetVelocity(AtHeight(run.forward * 85.0f, 0));
        game.Advance(6.0);
        // A steady 85 m/s over 6 s would carry the car 510 m, so staying under 75 m means that
        // something held it back.
        EXPECT_LT(Dot(OnGround(car.Rigid().Position()) - run.point, run.forward), 75.0f);
        EXPECT_NEAR(car.Rigid().Position().y, 0.0f, 2.0f);
    }
}

TEST_F(CityTour, ACarDrivenAtTheMonumentFromAnySideIsStoppedShortOfItsSteps) {
    Traxvel_CarControllerV3& car = *Traxvel_SceneManager::Instance().activePlayerVehicle;
    constexpr Vec2 monument(-200, 0);
    for (int degrees = 0; degrees < 360; degrees += 30) {
        const Vec2 from = monument + DirectionOf(static_cast<float>(degrees)) * 27.0f;
        Traxvel::ProcessTransport(car, AtHeight(from, 0.3f),
                                  Euler(0, HeadingOf(monument - from), 0));
        game.Advance(1.0);
        const float rest = car.Rigid().Position().y;
        float highest = rest;
        game.Hold(Key::W);
        for (int frame = 0; frame < 5 * 60; ++frame) {
            game.Frames();
            highest = std::max(highest, car.Rigid().Position().y);
        }
        game.Release(Key::W);
        const Vec2 stopped = OnGround(car.Rigid().Position());
        if (const char* shots = std::getenv("TARMAVION_SHOTS"); shots && degrees == 90)
            game.Screenshot(std::string(shots) + "/monument_bollards.png");
        EXPECT_LT(highest - rest, 0.25f) << degrees << " degrees";
        EXPECT_GT(Distance(stopped, monument), 10.5f) << degrees << " degrees";
        // Backing off must carry it over 3 m, which tells a car that merely stopped from one
        // wedged on the obstacle.
        game.HoldFor(Key::S, 3.0);
        EXPECT_GT(Distance(OnGround(car.Rigid().Position()), stopped), 3.0f)
            << degrees << " degrees: the car hangs";
    }
}

}  // namespace

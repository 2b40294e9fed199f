#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "modes/training/kit/parking_courses.h"
#include "modes/training/parking_moving_obstacle.h"
#include "modes/training/parking_route_mover.h"
#include "modes/training/parking_training_mode.h"
#include "modes/training/parking_training_progress.h"
#include "scenarios/menus/menu_test.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

/// Parking training played from the main menu, and a driver at the keyboard who follows a line
/// of points into the bay, waits for gates, walkers and cars, and stops there.
class ParkingSchool : public MenuTest {
public:
    /// A way through a level: points in metres east and north of its layout's middle, driven
    /// through in order before the bay; `reverse` backs the whole way. A driver who parks badly
    /// comes in `askew` degrees off the bay's line, or stops `shortOf` metres before its middle.
    struct Way {
        std::vector<engine::Vec2> via;
        bool reverse = false;
        float askew = 0.0f;
        float shortOf = 0.0f;
    };

    /// How many levels the game has.
    static int LevelCount() { return static_cast<int>(Content::BuiltInParkingLevels().size()); }

protected:
    using Key = engine::Key;
    using Vec3 = engine::Vec3;

    /// The menu of a player who has completed `completed` levels.
    void OpenSchool(int completed) {
        OpenMenu([completed] {
            engine::Prefs().SetInt(ParkingTrainingProgress::ProgressKey, completed);
        });
    }
    /// Launches a level as its tile does, and waits for it to start in the city.
    void Launch(int index) {
        ParkingTrainingProgress::LaunchCity(index);
        FinishLoading();
        ASSERT_TRUE(game.AdvanceUntil(
            [] {
                const ParkingTrainingMode* mode = Mode();
                return mode && mode->CurrentPhase() == ParkingTrainingMode::Phase::Running;
            },
            20.0));
        game.Advance(0.5);
    }

    static ParkingTrainingMode* Mode() { return engine::Scenes::Find<ParkingTrainingMode>(); }
    static Traxvel_CarControllerV3& Car() { return *Mode()->Car(); }
    static const ParkingTrainingCourse& Course() { return Mode()->courses[Mode()->CourseIndex()]; }
    static float Speed() { return glm::length(Car().Rigid().Velocity()); }

    void ReleaseAll() {
        for (Key key : {Key::W, Key::S, Key::A, Key::D, Key::Space}) game.Release(key);
    }

    /// Drives the level's way and stops in the bay, calling `arrived` as it comes within a metre
    /// and a half of the bay's middle. False when the run failed on the way.
    bool Drive(const Way& way, double mostSeconds = 60.0, std::function<void()> arrived = {}) {
        const engine::Object& layout = *Course().layout;
        const engine::Object& bay = *Course().bay;
        std::vector<Vec3> points;
        for (engine::Vec2 p : way.via) points.push_back(layout.Position() + Vec3(p.x, 0, p.y));
        const Vec3 ahead =
            engine::Euler(0.0f, way.askew, 0.0f) * bay.Forward() * (way.reverse ? -1.0f : 1.0f);
        const Vec3 stop = bay.Position() - ahead * way.shortOf;
        points.push_back(stop - ahead * 6.0f);
        points.push_back(stop);
        const double until = engine::Time::Now() + mostSeconds;
        std::size_t next = 0;
        while (engine::Time::Now() < until) {
            if (Mode()->CurrentPhase() != ParkingTrainingMode::Phase::Running) break;
            const Vec3 at = Car().Owner().Position();
            const bool last = next + 1 == points.size();
            const Vec3 to = points[next] - at;
            const float distance = std::hypot(to.x, to.z);
            if (!last && distance < 2.5f) {
                ++next;
                continue;
            }
            if (last && arrived && DistanceTo(stop, ahead) < 1.5f) std::exchange(arrived, {})();
            if (last && (Passed(stop, ahead) || Stopped(stop, ahead))) break;
            Steer(last ? AlongTheBay(stop, ahead) : to, way.reverse);
            Pedal(last ? std::min(distance, DistanceTo(stop, ahead)) : 99.0f, way.reverse,
                  Waits(way.reverse));
            game.Frames(1);
        }
        ReleaseAll();
        StopHere(way.reverse);
        return Mode()->CurrentPhase() == ParkingTrainingMode::Phase::Running ||
               Mode()->Rating() > 0;
    }

    /// Waits, still in the bay, for the level to end.
    bool HoldStill(double mostSeconds = 6.0) {
        return game.AdvanceUntil(
            [] { return Mode()->CurrentPhase() != ParkingTrainingMode::Phase::Running; },
            mostSeconds);
    }

private:
    static float DistanceTo(Vec3 stop, Vec3 ahead) {
        return glm::dot(stop - Car().Owner().Position(), ahead);
    }
    /// In the bay's last metres a driver lines the car up with the bay rather than aiming at its
    /// middle, or it comes to rest askew.
    static Vec3 AlongTheBay(Vec3 stop, Vec3 ahead) {
        const Vec3 off = Car().Owner().Position() - stop;
        const Vec3 aside = off - ahead * glm::dot(off, ahead);
        return ahead * 3.0f - aside;
    }
    static bool Passed(Vec3 stop, Vec3 ahead) { return DistanceTo(stop, ahead) < 0.25f; }
    /// Come to rest just short of where it meant to stop, as the pedals aim to.
    static bool Stopped(Vec3 stop, Vec3 ahead) {
        return DistanceTo(stop, ahead) < 0.5f && std::abs(Car().ForwardVelocity()) < 0.05f;
    }

    void Steer(Vec3 to, bool reverse) {
        const Vec3 facing = Car().Owner().Forward() * (reverse ? -1.0f : 1.0f);
        const float error =
            engine::SignedAngle(Vec3(facing.x, 0, facing.z), Vec3(to.x, 0, to.z), engine::Axis::Up);
        const bool right = reverse ? error < -2.0f : error > 2.0f;
        const bool left = reverse ? error > 2.0f : error < -2.0f;
        right ? game.Hold(Key::D) : game.Release(Key::D);
        left ? game.Hold(Key::A) : game.Release(Key::A);
        turning = std::abs(error);
    }

    /// Throttle and brake toward a speed that lets the car stop where it must.
    void Pedal(float remaining, bool reverse, bool wait) {
        float wanted = std::min(6.0f, std::sqrt(2.0f * 2.0f * std::max(remaining - 0.3f, 0.0f)));
        if (turning > 25.0f) wanted = std::min(wanted, 3.0f);
        if (wait) wanted = 0.0f;
        const float along = Car().ForwardVelocity() * (reverse ? -1.0f : 1.0f);
        const Key go = reverse ? Key::S : Key::W, brake = reverse ? Key::W : Key::S;
        game.Release(Key::Space);
        if (along < wanted - 0.3f) {
            game.Hold(go);
            game.Release(brake);
        } else if (along > wanted + 0.4f && along > 0.6f) {
            game.Release(go);
            game.Hold(brake);
        } else {
            game.Release(go);
            game.Release(brake);
            if (wanted < 0.1f) game.Hold(Key::Space);
        }
    }

    void StopHere(bool reverse) {
        const Key brake = reverse ? Key::W : Key::S;
        game.Hold(Key::Space);
        for (int i = 0; i < 240 && std::abs(Car().ForwardVelocity()) > 0.15f; ++i) {
            game.Hold(brake);
            game.Frames(1);
            game.Release(brake);
        }
        game.Release(brake);
    }

    /// Whether a gate ahead is not open, or something that moves is about to cross in front.
    bool Waits(bool reverse) {
        const engine::Object& car = Car().Owner();
        const Vec3 facing = car.Forward() * (reverse ? -1.0f : 1.0f);
        const auto along = [&](Vec3 point) { return glm::dot(point - car.Position(), facing); };
        const auto inFront = [&](Vec3 point, float reach, float width) {
            const float aside = std::abs(glm::dot(point - car.Position(), car.Right()));
            return along(point) > -1.0f && along(point) < reach && aside < width;
        };
        for (ParkingMovingObstacle* gate : engine::Scenes::FindAll<ParkingMovingObstacle>()) {
            // Close to it, the car is committed; farther off, it sets off as the gate opens.
            const Vec3 middle = gate->Owner().Position() + gate->Owner().Forward() * 3.0f;
            if (!inFront(middle, 12.0f, 6.0f) || along(middle) < 4.5f) continue;
            const ParkingGateCycle& cycle = gate->cycle;
            const double tau =
                std::fmod(engine::Time::Now() + cycle.phase, static_cast<double>(cycle.Length()));
            const double opening = tau - cycle.closedTime;
            if (opening < 0.0 || opening > cycle.moveTime + 0.6) return true;
        }
        for (ParkingRouteMover* mover : engine::Scenes::FindAll<ParkingRouteMover>()) {
            const Vec3 at = mover->Owner().Position();
            const float pace = mover->Walking() ? mover->speed : mover->CurrentSpeed();
            const Vec3 velocity = mover->Owner().Forward() * pace;
            // One who stands still for the car is passed with room to spare.
            const bool walker = mover->speed < 2.0f;
            const float width = walker ? (mover->Walking() ? 3.2f : 1.6f) : 4.5f;
            for (float t : {0.0f, 1.0f, 2.0f, 3.0f}) {
                const Vec3 soon = at + velocity * t;
                if (inFront(soon, 11.0f, width) && (!walker || along(soon) > 1.5f)) return true;
            }
        }
        return false;
    }

    float turning = 0.0f;
};

}  // namespace Tarmavion

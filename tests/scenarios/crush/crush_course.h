#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "modes/crush/crush_boost_ramp.h"
#include "modes/crush/crush_breakable.h"
#include "modes/crush/crush_level.h"
#include "modes/crush/crush_level_catalog.h"
#include "modes/crush/crush_mode.h"
#include "modes/crush/crush_ragdoll.h"
#include "scenarios/menus/menu_test.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

/// Destruction training launched from the real menu, and driven with the keyboard along a line
/// of points, as a player aiming at each target in turn would.
class CrushCourse : public MenuTest {
protected:
    /// m/s: a player steering between targets holds about this much.
    static constexpr float CruiseSpeed = 20.0f;

    /// Opens the menu on a save where the levels before `level` have `stars` each.
    void OpenWithCleared(int levels, int stars = 1) {
        OpenMenu([levels, stars] {
            for (int i = 0; i < levels; ++i)
                engine::Prefs().SetInt(
                    std::string(CrushLevelCatalog::RatingKey) + std::to_string(i), stars);
        });
    }

    /// Taps the level's tile on the menu's grid and waits for its run to start.
    void Play(int number) {
        game.Tap("Crush Levels");
        game.Frames(2);
        game.Tap("Parking Levels/Window/Grid/Row " + std::to_string((number - 1) / 4 + 1) +
                 "/Level " + std::to_string(number));
        FinishLoading();
        ASSERT_TRUE(game.AdvanceUntil(
            [] {
                const CrushMode* mode = Mode();
                return mode && mode->CurrentPhase() == CrushMode::Phase::Running && mode->Car();
            },
            20.0));
        game.Advance(1.0);
    }

    static CrushMode* Mode() { return engine::Scenes::Find<CrushMode>(); }
    static CrushLevel& Level() { return *Mode()->Level(); }
    static engine::RigidBody& Body() { return Mode()->Car()->Rigid(); }

    /// A point of the course, in the lot's axes.
    static engine::Vec3 ToLot(engine::Vec3 world) {
        const engine::Object& lot = Mode()->Owner();
        return glm::inverse(lot.Rotation()) * (world - lot.Position());
    }
    static engine::Vec3 FromLot(engine::Vec3 local) {
        const engine::Object& lot = Mode()->Owner();
        return lot.Position() + lot.Rotation() * local;
    }

    /// The points a player would aim at: every target in the order they come, those too far
    /// aside left out, each ramp straight on, and then the line.
    static std::vector<engine::Vec3> Route() {
        struct Aim {
            engine::Vec3 at;
            bool ramp;
        };
        std::vector<Aim> aims;
        CrushLevel& level = Level();
        for (const auto& structure : level.structures)
            aims.push_back({ToLot(structure->Owner().Position()), false});
        for (const auto& mannequin : level.mannequins)
            aims.push_back({ToLot(mannequin->Owner().Position()), false});
        for (const auto& ramp : level.boostRamps)
            aims.push_back({ToLot(ramp->Owner().Position()), true});
        std::ranges::sort(aims, {}, [](const Aim& aim) { return aim.at.z; });
        const float lineZ = level.finishLine->LocalPosition().z;
        std::vector<engine::Vec3> route{ToLot(Body().Position())};
        float freeUntil = -1000.0f;  // no steering while flying off a ramp
        for (const Aim& aim : aims) {
            const engine::Vec3 last = route.back();
            if (aim.ramp) {
                route.push_back({aim.at.x, 0, aim.at.z - 14.0f});
                route.push_back({aim.at.x, 0, aim.at.z});
                route.push_back({aim.at.x, 0, aim.at.z + 36.0f});
                freeUntil = aim.at.z + 36.0f;
                continue;
            }
            if (aim.at.z < freeUntil + 6.0f) continue;
            if (std::abs(aim.at.x - last.x) > 0.6f * (aim.at.z - last.z)) continue;
            // Near the line only what keeps the car on it.
            if (aim.at.z > lineZ - 14.0f && std::abs(aim.at.x) > 2.0f) continue;
            route.push_back({aim.at.x, 0, aim.at.z});
        }
        route.push_back({0, 0, lineZ + 15.0f});
        route.push_back({0, 0, 140.0f});
        return route;
    }

    /// Full throttle, steering by the keys along the route, braking once past the line, until
    /// the run ends or `seconds` have gone. Gives the largest loss of speed in one frame.
    float DriveRoute(double seconds = 40.0) {
        const std::vector<engine::Vec3> route = Route();
        std::size_t next = 1;
        float largestLoss = 0.0f, previous = 0.0f;
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames && Mode()->CurrentPhase() == CrushMode::Phase::Running; ++i) {
            const engine::Vec3 at = ToLot(Body().Position());
            while (next + 1 < route.size() && at.z > route[next].z - 0.5f) ++next;
            const bool pastLine = at.z > Level().finishLine->LocalPosition().z + 2.0f;
            const float speed = glm::length(Body().Velocity());
            if (!pastLine && speed < CruiseSpeed) {
                Pedal(engine::Key::W);
            } else if (!pastLine) {
                game.Release(engine::Key::W);  // off the throttle, to steer true
            } else if (speed > 1.0f) {
                Pedal(engine::Key::S);
            } else {
                game.Release(engine::Key::S);  // stopped: not into reverse
            }
            Steer(SteeringError(route[next - 1], route[next], at));
            game.Frames();
            if (Mode()->CurrentPhase() != CrushMode::Phase::Running) break;
            const float now = glm::length(Body().Velocity());
            largestLoss = std::max(largestLoss, previous - now);
            previous = now;
        }
        Steer(0.0f);
        game.Release(engine::Key::W);
        game.Release(engine::Key::S);
        return largestLoss;
    }

    /// How far, in radians, the car should turn right to close in on the line from `from` to
    /// `to`: its heading off the line's, and a share of its distance from it.
    static float SteeringError(engine::Vec3 from, engine::Vec3 to, engine::Vec3 at) {
        const engine::Vec3 ahead = ToLot(Body().Position() + Body().Owner().Forward()) - at;
        const engine::Vec2 line = glm::normalize(engine::Vec2(to.x - from.x, to.z - from.z));
        // Where the car will be by the time the wheels have turned.
        const engine::Vec3 soon =
            at + ToLot(Body().Position() + Body().Velocity() * 0.45f) - ToLot(Body().Position());
        const engine::Vec2 off(soon.x - from.x, soon.z - from.z);
        const float aside = line.y * off.x - line.x * off.y;  // right of the line is positive
        const float wanted = std::atan2(line.x, line.y) - std::atan(aside / 3.0f);
        float error = wanted - std::atan2(ahead.x, ahead.z);
        if (error > glm::pi<float>()) error -= glm::two_pi<float>();
        if (error < -glm::pi<float>()) error += glm::two_pi<float>();
        return error;
    }

    void Pedal(engine::Key key) {
        game.Release(key == engine::Key::W ? engine::Key::S : engine::Key::W);
        game.Hold(key);
    }

    void Steer(float radians) {
        constexpr float Deadband = 0.02f;
        if (radians > Deadband) {
            game.Release(engine::Key::A);
            game.Hold(engine::Key::D);
        } else if (radians < -Deadband) {
            game.Release(engine::Key::D);
            game.Hold(engine::Key::A);
        } else {
            game.Release(engine::Key::A);
            game.Release(engine::Key::D);
        }
    }

    /// Runs until the result shows.
    void AwaitResult(double seconds = 80.0) {
        ASSERT_TRUE(game.AdvanceUntil(
            [] { return Mode()->CurrentPhase() == CrushMode::Phase::Result; }, seconds));
        game.Advance(1.5);  // the stars' reveal
    }
};

}  // namespace Tarmavion

#pragma once

#include "content/dev/proving_ground/proving_ground.h"
#include "driver/game_driver.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/lamps/light.h"
#include "vehicle_sim/traxvel.h"

namespace Tarmavion {

namespace Places = Content::ProvingGround;
using Car = Traxvel_CarControllerV3;

/// The proving ground, with the player's car at rest on the start line.
class ProvingGround : public testing::Test {
protected:
    static constexpr int Racing = 1;

    void SetUp() override {
        game.Start({.scene = "ProvingGround"});
        engine::Scenes::Find<engine::NavigationSurface>()->FinishBake();
        Traxvel::SetBehavior(Racing);
        car = Named<Car>("Player Car");
        game.Advance(0.5);
    }

    /// The component at or below the object with this path.
    template <class T>
    static T& Named(std::string_view path) {
        const engine::Ref<engine::Object> object = engine::Scenes::FindObject(path);
        return *engine::Ref<T>(object->GetInChildren<T>(engine::Inactive::Include));
    }

    /// Sets a car down facing +z, rolling at `kmh`.
    static void Put(Car& vehicle, engine::Vec3 position, float kmh = 0.0f) {
        Traxvel::ProcessTransport(vehicle, position, engine::Quat());
        vehicle.Rigid().SetVelocity(engine::Axis::Forward * (kmh / 3.6f));
    }

    /// The lamps of one type that shine, as "L" for each on the left and "R" on the right.
    static std::string Lit(const engine::Object& vehicle, Traxvel_Light::LightType type) {
        std::string sides;
        for (Traxvel_Light* lamp : vehicle.GetAllInChildren<Traxvel_Light>()) {
            if (lamp->lightType != type || lamp->LightSource()->intensity == 0.0f) continue;
            sides += vehicle.InverseTransformPoint(lamp->Owner().Position()).x < 0.0f ? 'L' : 'R';
        }
        return sides;
    }

    engine::Vec3 Position() const { return car->Owner().Position(); }

    support::GameDriver game;
    engine::Ref<Car> car;
};

}  // namespace Tarmavion

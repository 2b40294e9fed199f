/*
 * Builds a car controller with four wheel objects for tests that read or change wheel physics. The
 * constructor creates the object tree and wires each wheel into its slot on the controller; the
 * accessors then go back from a slot to the wheel's object. Wheels are numbered 0 front left, 1
 * front right, 2 rear left and 3 rear right, and the constructor and the accessors must keep to
 * the same order.
 */
#pragma once

#include <array>
#include <memory>

#include "engine/physics/wheel_collider.h"
#include "engine/scene/template.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {

/// A sleeping car with four sprung wheels, left ones at x = -0.8 and right ones at 0.8: front
/// springs 35,000 N/m with dampers 2,000, rear 30,000 with 1,800.
class WheeledCar {
public:
    WheeledCar()
        : root(engine::MakeTemplate("Sedan",
                                    [](engine::Object& top) {
                                        auto& car = top.Add<Traxvel_CarControllerV3>();
                                        // Pointers to the controller's own slots, so the loop can
                                        // fill them by index.
                                        std::array<engine::Ref<Traxvel_WheelCollider>*, 4> slots{
                                            &car.FrontLeftTyreCollider, &car.FrontRightTyreCollider,
                                            &car.RearLeftTyreCollider, &car.RearRightTyreCollider};
                                        for (int i = 0; i < 4; ++i) {
                                            // Odd indices lie on the right and indices below 2 at
                                            // the front: wheel 3 sits at (0.8, 0.4, -1.3).
                                            const engine::Vec3 hub(i % 2 ? 0.8f : -0.8f, 0.4f,
                                                                   i < 2 ? 1.3f : -1.3f);
                                            engine::Object& wheel = top.AddChild("Wheel", hub);
                                            auto& physics = wheel.Add<engine::WheelCollider>();
                                            physics.suspensionSpring =
                                                i < 2 ? engine::SuspensionSpring{35000, 2000, 0.5f}
                                                      : engine::SuspensionSpring{30000, 1800, 0.4f};
                                            *slots[i] = wheel.Add<Traxvel_WheelCollider>();
                                        }
                                    })
                   ->Build()),
          car(*root->Get<Traxvel_CarControllerV3>()) {}

    Traxvel_CarControllerV3* operator->() { return &car; }
    Traxvel_CarControllerV3* get() { return &car; }

    engine::WheelCollider& Physics(int wheel) {
        return *Wheel(wheel).Owner().Get<engine::WheelCollider>();
    }
    // Takes an index from 0 to 3. The array is local, but the reference returned is to the
    // component itself and so outlives it.
    Traxvel_WheelCollider& Wheel(int wheel) {
        const std::array<engine::Ref<Traxvel_WheelCollider>, 4> all{
            car.FrontLeftTyreCollider, car.FrontRightTyreCollider, car.RearLeftTyreCollider,
            car.RearRightTyreCollider};
        return *all[wheel];
    }
    // Sideways position relative to the parent; negative is left, so an outward push lowers it on
    // wheels 0 and 2.
    float X(int wheel) { return Wheel(wheel).Owner().LocalPosition().x; }

private:
    // Owns the whole tree and must be declared before the reference below, which is initialised by
    // looking up the controller in it.
    std::unique_ptr<engine::Object> root;
    Traxvel_CarControllerV3& car;
};

}  // namespace Tarmavion

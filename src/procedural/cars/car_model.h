#pragma once

#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "procedural/sounds/engine_sounds.h"
#include "vehicle_sim/lamps/light.h"

namespace Tarmavion::Content {

/// The named parts of one freshly built, still sleeping car, for whatever is fitted to it next.
/// The car's origin is on the ground midway between its axles; it faces +z and its driver sits on
/// the left. Positions are metres in the car's axes.
struct CarModel {
    using Part = engine::Ref<engine::Object>;

    /// In the order of a door mask's bits.
    enum class Opening { Hood, FrontLeftDoor, FrontRightDoor, RearLeftDoor, RearRightDoor, Trunk };

    /// A detachable panel whose origin is its hinge. It is shut at no rotation.
    struct Door {
        Opening opening;
        Part panel;
        engine::Vec3 openEuler;
    };

    /// A needle that rests on 0 and turns clockwise, which is negative, about its own z axis.
    struct Dial {
        Part needle;
        float fullScale = 0.0f;  ///< rpm, km/h, litres or °C
        float degreesPerUnit = 0.0f;
    };

    struct Lamp {
        engine::Ref<Traxvel_Light> light;        ///< knows its type and its side
        engine::Ref<engine::MeshRenderer> lens;  ///< one slot, glowing with the light; may be null
    };

    /// A flat quad with texture coordinates 0..1, seen by someone who looks along its +z.
    struct Display {
        engine::Ref<engine::MeshRenderer> face;
        engine::Vec2 size;
    };

    struct Cabin {
        Part root;  ///< has the car's axes; everything below is under it

        /// Tilted by its local x angle; it turns about its z axis, which points down the column.
        /// The car turns it, until its `SteeringWheel` is cleared.
        Part steeringWheel;
        float steeringWheelRadius = 0.0f;        ///< to the middle of the rim, where the hands grip
        Part leftPaddle, rightPaddle;            ///< behind the wheel, pivoted at their inner ends
        Part gasPedal, brakePedal, clutchPedal;  ///< hung from the top: a negative pitch presses
        engine::Vec3 pedalPad;                   ///< in a pedal's own axes
        Part gearLever;                          ///< pivoted at its foot
        engine::Vec3 gearKnob;
        Part handbrakeLever;  ///< level at no rotation: a negative pitch raises it

        Dial tachometer, speedometer, fuelGauge, heatGauge;
        engine::Ref<engine::MeshRenderer> dialFaces;     ///< its "_EmissionColor" is the back light
        engine::Ref<engine::MeshRenderer> ambientStrip;  ///< glows by "_EmissionColor"
        Display screen;                                  ///< in the middle of the dashboard
        Display mirror;                                  ///< the inside mirror's glass

        engine::Vec3 driverHips;   ///< where `AddSeatedPerson` goes
        float driverScale = 1.0f;  ///< what fits him under the roof
        engine::Vec3 driverEyes;   ///< just ahead of his face, for a camera
    };

    std::string name;
    engine::Ref<Traxvel_CarControllerV3> car;  ///< on the root
    EngineVoice voice;
    bool supercharged = false;
    engine::Bounds bounds;  ///< of the body, from the ground up, without the mirrors

    /// Shared by every car of this kind, so copy before changing. The paint is opaque "Standard".
    engine::MaterialPtr paint, glass, rims;
    engine::MaterialPtr trim;  ///< takes its colour and gloss from `FinishColor` in the vertices

    Part body;
    std::vector<Door> doors;  ///< a coupe has no rear doors
    Part frontBumper, rearBumper;
    Part spoiler;  ///< on the trunk, and empty on a car that comes without one
    /// Both have +z pointing away from the car, and lie on a flat blank of `PlateSize`.
    Part frontPlate, rearPlate;
    static constexpr engine::Vec2 PlateSize{0.52f, 0.112f};

    std::vector<Lamp> lamps;
    Cabin cabin;

    engine::Vec3 hoodTop;   ///< on the paint, a little ahead of the windscreen
    engine::Vec3 roofTop;   ///< on the paint, above the front seats
    engine::Vec3 trunkTop;  ///< on the paint, where a spoiler would stand
    engine::Vec3 exhaustTip;
    float wheelRadius = 0.0f, wheelWidth = 0.0f;
};

}  // namespace Tarmavion::Content

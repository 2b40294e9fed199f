#pragma once

#include "engine/core/color.h"
#include "engine/render/render_fwd.h"
#include "vehicle_sim/damage/detachable_part.h"
#include "vehicle_sim/lamps/light.h"

namespace Tarmavion {
class Traxvel_Exhaust;
class Traxvel_PoliceSiren;
}  // namespace Tarmavion

/// The working parts that any vehicle's builder bolts onto its body. Positions are metres in the
/// axes of the vehicle, which faces +z.
namespace Tarmavion::Content {

/// One lamp, under "Lamps", with a lens that glows with it. It shines forward at the front
/// of the vehicle and backward at the rear. `lens` is modelled about the lamp, in the vehicle's
/// axes, and takes its colour from the type; null leaves a bare light.
Traxvel_Light& FitLamp(engine::Object& vehicle, Traxvel_Light::LightType type,
                       engine::Vec3 position, engine::MeshPtr lens);
/// The same on the right, and its mirror image on the left.
void FitLampPair(engine::Object& vehicle, Traxvel_Light::LightType type, engine::Vec3 rightPosition,
                 const engine::MeshPtr& rightLens);
/// Plain rows of lenses that run inward from the right-hand end of a flat nose or tail.
void FitFrontLamps(engine::Object& vehicle, engine::Vec3 rightEnd);
void FitRearLamps(engine::Object& vehicle, engine::Vec3 rightEnd);

/// A tail pipe that ends at `tip`, with its smoke and its flame.
Traxvel_Exhaust& FitExhaust(engine::Object& vehicle, engine::Vec3 tip);

/// Hangs a modelled panel on the vehicle above it. The panel's origin is its hinge: the rear edge
/// of a hood, the front edge of a trunk or a door, one end of a bumper. It has the vehicle's axes.
Traxvel_DetachablePart& FitPanel(engine::Object& panel,
                                 Traxvel_DetachablePart::DetachablePartType type);
/// Makes a town-speed crash break the lamps and loosen the panels of the end that hit.
void TuneCrashDamage(Traxvel_CarControllerV3& car);

/// A caliper in each wheel, `offset` metres outside its middle. The car must have its wheel
/// colliders.
void FitCalipers(Traxvel_CarControllerV3& car, engine::Color paint, float offset = 0.06f);

/// A red and blue light bar that stands on the roof at `position`.
Traxvel_PoliceSiren& FitSirenBar(engine::Object& vehicle, engine::Vec3 position);

/// The trigger at which a trailer and what tows it couple. Both need one, at about the same height.
engine::Object& FitHitch(engine::Object& vehicle, engine::Vec3 position);

}  // namespace Tarmavion::Content

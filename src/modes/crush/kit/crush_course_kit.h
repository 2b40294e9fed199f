#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/template.h"

namespace engine {
class Object;
}

namespace Tarmavion {
class CrushDestructionEffect;
class CrushLevel;
}  // namespace Tarmavion

// The pieces that destruction courses are built of, each placed in the course's own axes: x
// across the lot, z along it, y up from its paving.
namespace Tarmavion::Content::CrushKit {

/// The dust and wood chips thrown where something is smashed, made a child of `owner`.
CrushDestructionEffect& AddDestructionBurst(engine::Object& owner);
/// Crates stacked in a pyramid, `base` wide, one hit scattering them.
void AddCrateStack(engine::Object& course, CrushLevel& level, engine::Vec3 at, int base);
/// A wall of bricks laid in bond, `width` across and `height` courses high, facing the way in.
void AddBrickWall(engine::Object& course, CrushLevel& level, engine::Vec3 at, int width,
                  int height);
/// A row of boards, each of two halves that a hard hit near its middle snaps apart.
void AddPalisade(engine::Object& course, CrushLevel& level, engine::Vec3 at, int boards);
/// A square tower of barrels and boxes, two by two and `floors` high.
void AddTower(engine::Object& course, CrushLevel& level, engine::Vec3 at, int floors);
/// A standing mannequin, its torso jointed to its legs, turned to face the way in.
void AddMannequin(engine::Object& course, CrushLevel& level, engine::Vec3 at, float yaw = 180);
/// A wedge whose top edge throws a fast car up and on; its foot is at `at`.
void AddBoostRamp(engine::Object& course, CrushLevel& level, engine::Vec3 at);
/// A ring of fire on posts, its middle where a full launch from a ramp at `ramp` peaks.
void AddAirRing(engine::Object& course, CrushLevel& level, engine::Vec3 ramp);
/// The start and the chequered finish line at the far end of the course.
void AddStartAndFinish(engine::Object& course, CrushLevel& level, float startZ, float finishZ);

/// The jets fired behind the car as a ramp throws it.
engine::TemplatePtr BoostJets();

}  // namespace Tarmavion::Content::CrushKit

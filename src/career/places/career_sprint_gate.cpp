/*
 * Moves both points into the gate's own space, so the crossing test works the same whichever way
 * the arch is turned.
 */
#include "career/places/career_sprint_gate.h"

#include "career/rules/city_sprint_run.h"

namespace Tarmavion::Career {

bool CareerSprintGate::Crossed(engine::Vec3 previous, engine::Vec3 current) const {
    const engine::Object& gate = Owner();
    return CrossesSprintGate(HalfWidth, Height, gate.InverseTransformPoint(previous),
                             gate.InverseTransformPoint(current));
}

}  // namespace Tarmavion::Career

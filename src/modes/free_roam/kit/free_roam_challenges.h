#pragma once

namespace engine {
class Object;
}

namespace Tarmavion::FreeRoam {
class FreeRoamDirector;
}

namespace Tarmavion::Content {

/// The city's five challenges: two speed traps, two time trials and the building site's
/// destruction run, whose props stand under `worldProps`. Needs the director's kind colours.
void AddFreeRoamChallenges(FreeRoam::FreeRoamDirector& director, engine::Object& root,
                           engine::Object& worldProps);

}  // namespace Tarmavion::Content

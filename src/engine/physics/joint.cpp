/*
 * Keeps one Link for the joint's whole life and has it in the run's Simulation from OnEnable until
 * OnDisable.
 */
#include "engine/physics/joint.h"

#include "engine/physics/internal/link.h"
#include "engine/physics/internal/simulation.h"
#include "engine/scene/per_run.h"

namespace engine {

Joint::Joint() : link(std::make_unique<physics::Link>(*this)) {}

Joint::~Joint() = default;

void Joint::OnEnable() {
    PerRun<physics::Simulation>().Add(*link);
}

void Joint::OnDisable() {
    PerRun<physics::Simulation>().Remove(*link);
}

}  // namespace engine

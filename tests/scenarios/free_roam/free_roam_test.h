#pragma once

#include "modes/free_roam/free_roam_director.h"
#include "scenarios/career/career_test.h"

namespace Tarmavion::FreeRoam {

/// A returning player in the city, sitting in the car with free roam around them.
class FreeRoamTest : public Career::CareerTest {
protected:
    void SetUp() override {
        Enter(Career::ReturningPlayer);
        SitIn();
    }
    void SitIn() {
        VehicleAccessController::Instance()->StartDriving();
        game.Advance(0.5);
    }
    static FreeRoamDirector& FreeRoam() { return *FreeRoamDirector::Instance(); }
    /// Puts the car down at rest on `position` and lets the city notice it for `settle` seconds.
    void StopAt(engine::Vec3 position, engine::Quat rotation = engine::Quat(),
                double settle = 0.5) {
        Car()->Rigid().Teleport({position + engine::Axis::Up * 0.6f, rotation});
        Car()->Rigid().SetVelocity(engine::Vec3(0.0f));
        game.Advance(settle);
    }
};

}  // namespace Tarmavion::FreeRoam

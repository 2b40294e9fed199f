#include "vehicle_views/instruments/dashboard_screen.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_test.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/settings.h"

namespace Tarmavion {
namespace {

using namespace engine;

/// A screen in the cockpit of a car that stands still, its engine switched by hand.
class DashboardScreen : public ui::UiTest {
protected:
    DashboardScreen() {
        Resources::Add<Traxvel_Settings>(Traxvel_Settings::ResourcePath,
                                         [] { return std::make_shared<Traxvel_Settings>(); });
        Object& body = Object::Create("Car");
        body.SetActive(false);
        body.Add<RigidBody>();
        car = &body.Add<Traxvel_CarControllerV3>();
        screen.fadeInDuration = 1.0f;
        screen.car = *car;
        screen.screenUI = glow;
        Frames();
    }

    float Lit() const { return glow.color.r; }

    Traxvel_CarControllerV3* car = nullptr;
    ui::Image& glow = Put<ui::Image>(canvas, Rect{0, 0, 10, 10});
    DashboardScreenEffect& screen = canvas.Owner().Add<DashboardScreenEffect>();
};

TEST_F(DashboardScreen, EveryFadeRunsToItsEndAndTheLastToEndLeavesItsColour) {
    EXPECT_EQ(Lit(), 0.0f);
    car->engineRunning = true;
    Advance(0.5);
    EXPECT_NEAR(Lit(), 0.5f, 0.05f);

    // Stopping halfway through the fade-in starts the fade-out from full beside it: once the
    // fade-in has ended, the fade-out is still only halfway down.
    car->engineRunning = false;
    Advance(0.6);
    EXPECT_NEAR(Lit(), 0.4f, 0.05f);
    Advance(0.5);
    EXPECT_EQ(Lit(), 0.0f);

    // Started, stopped and started again: the second fade-in ends last and leaves it lit.
    car->engineRunning = true;
    Advance(0.3);
    car->engineRunning = false;
    Advance(0.3);
    car->engineRunning = true;
    Advance(1.2);
    EXPECT_EQ(Lit(), 1.0f);
}

}  // namespace
}  // namespace Tarmavion

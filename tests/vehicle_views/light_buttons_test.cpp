/*
 * Clicks the HUD's light buttons and checks both the flags they set on the car and the colour they
 * take. The fixture registers the settings, builds a parked car and makes it the scene manager's
 * active vehicle. A new button is handed no car, so the active one is what it shows and switches.
 */
#include "vehicle_views/hud/light_buttons.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/resources.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/ui_test.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/scene_manager.h"
#include "vehicle_sim/core/settings.h"

namespace QRX::Multiplayer {
namespace {

using namespace engine;
using Tarmavion::CarState;
using Tarmavion::Traxvel_CarControllerV3;

/// Light buttons on a canvas, over a player's car that is parked and never woken.
class LightButtons : public ui::UiTest {
protected:
    LightButtons() {
        Resources::Add<Tarmavion::Traxvel_Settings>(Tarmavion::Traxvel_Settings::ResourcePath, [] {
            return std::make_shared<Tarmavion::Traxvel_Settings>();
        });
        car = ParkedCar();
        Tarmavion::Traxvel_SceneManager::Instance().activePlayerVehicle = car;
    }

    static Traxvel_CarControllerV3* ParkedCar() {
        Object& object = Object::Create("Car");
        // The object goes inactive before the controller is added, so that adding it does not wake
        // it. The tests need only the controller's light flags.
        object.SetActive(false);
        object.Add<RigidBody>();
        return &object.Add<Traxvel_CarControllerV3>();
    }

    template <class T>
    T& AddButton() {
        // The component under test joins the Button on its object, where ColorOf and Click look up
        // the Image and the Button through the owner.
        ui::Button& button = PutControl<ui::Button>(canvas, Rect{0, 0, 64, 64});
        return button.Owner().Add<T>();
    }
    static Color ColorOf(const Component& button) { return button.Owner().Get<ui::Image>()->color; }
    static void Click(const Component& button) { button.Owner().Get<ui::Button>()->Click(); }

    Traxvel_CarControllerV3* car = nullptr;
};

TEST_F(LightButtons, TheHeadlightButtonStepsFromTheLampsTheCarHasOn) {
    auto& button = AddButton<VehicleHeadlightButton>();
    button._highBeamColor = Colors::Red;

    // Only the high-beam flag: that is high beam, and the next click is off.
    car->highBeamHeadLightsOn = true;
    // The flag was set on the car itself, so a frame must pass before the button shows it. After
    // the click below, the colour is checked with no frame in between.
    Frames();
    EXPECT_EQ(ColorOf(button), Colors::Red);
    Click(button);
    EXPECT_FALSE(car->lowBeamHeadLightsOn);
    EXPECT_FALSE(car->highBeamHeadLightsOn);
    EXPECT_EQ(ColorOf(button), button._offColor);

    // From off, the cycle goes to low beam and then to both flags together. High beam reached by
    // clicking therefore differs from the lone high-beam flag set above, though both count as high
    // beam.
    Click(button);
    EXPECT_TRUE(car->lowBeamHeadLightsOn);
    EXPECT_FALSE(car->highBeamHeadLightsOn);
    Click(button);
    EXPECT_TRUE(car->lowBeamHeadLightsOn);
    EXPECT_TRUE(car->highBeamHeadLightsOn);

    // A lamp switched elsewhere shows within a frame.
    button.SetOff();
    car->lowBeamHeadLightsOn = true;
    Frames();
    EXPECT_EQ(ColorOf(button), button._lowBeamColor);
}

TEST_F(LightButtons, AnIndicatorButtonTakesOverFromTheHazardLightsAndFollowsTheActiveCar) {
    auto& left = AddButton<VehicleIndicatorButton>();
    left._blinkInUi = false;
    left._onColor = Colors::Green;

    car->indicatorsOn = CarState::IndicatorsOn::All;
    Frames();
    // Hazard lights do not light the left button, and its click then selects Left instead of
    // switching the lamps off.
    EXPECT_EQ(ColorOf(left), left._offColor);
    Click(left);
    EXPECT_EQ(car->indicatorsOn, CarState::IndicatorsOn::Left);
    EXPECT_EQ(ColorOf(left), Colors::Green);
    Click(left);
    EXPECT_EQ(car->indicatorsOn, CarState::IndicatorsOn::Off);

    // A car kept by hand gives way to the player's next car.
    Traxvel_CarControllerV3* next = ParkedCar();
    left.SetTargetCar(next);
    Tarmavion::Traxvel_SceneManager::Instance().activePlayerVehicle = next;
    Click(left);
    EXPECT_EQ(next->indicatorsOn, CarState::IndicatorsOn::Left);
    // The first car was already Off, so a click that still reached it would have turned it to
    // Left.
    EXPECT_EQ(car->indicatorsOn, CarState::IndicatorsOn::Off);
}

}  // namespace
}  // namespace QRX::Multiplayer

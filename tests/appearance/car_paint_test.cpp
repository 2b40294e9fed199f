/*
 * Tests how a car's paint and wheel colours reach its renderers and its saved vehicle profile.
 * Most tests build a car for a vehicle id, call its paint manager and then compare the renderers'
 * colours with the cosmetics that Saved reads from the user data service. The id links a car to
 * its saved look, so a second car made with the same id shows what was stored. Other tests cover
 * absent materials, a paint that no renderer wears, and another player's look, which must leave
 * the saved one alone.
 */
#include "appearance/paint_fixture.h"
#include "support/log_capture.h"

namespace Tarmavion {
namespace {

using namespace engine;
using QRX::UserData::UserDataVehicleCosmetics;

using CarPaint = PaintTest;

constexpr Color Cyan{0, 1, 1}, Yellow{1, 1, 0};

const UserDataVehicleCosmetics& Saved(std::string_view id) {
    return QRX::UserData::UserDataService::GetOrCreateVehicleProfile(id).cosmetics;
}

TEST_F(CarPaint, TwoCarsOfOneKindKeepTheirOwnColoursAndTheKindKeepsItsPaint) {
    const Car red = MakeCar("vehicle_1"), blue = MakeCar("vehicle_2");
    red.paint->SetBaseColor(Colors::Red);
    blue.paint->SetBaseColor(Colors::Blue);

    EXPECT_EQ(ColorOf(*red.body), Colors::Red);
    // The body's first child must take the new colour too, not just the body's own renderer.
    EXPECT_EQ(ColorOf(*red.body->Owner().Child(0).Get<MeshRenderer>()), Colors::Red);
    EXPECT_EQ(ColorOf(*blue.body), Colors::Blue);
    // The shared material must stay white: a write to it instead of to a car's own instance would
    // show on other cars that wear it.
    EXPECT_EQ(sharedPaint->GetColor("_Color"), Colors::White);
    EXPECT_EQ(red.paint->BodyPaintInstance()->name, "Paint (Body Paint Instance)");
    EXPECT_TRUE(Saved("vehicle_1").hasPaintColor);
    EXPECT_EQ(Saved("vehicle_1").paintColor.ToEngineColor(), Colors::Red);
}

TEST_F(CarPaint, FinishesAreShownAndSaved) {
    const Car car = MakeCar("vehicle_1");
    struct Case {
        void (*apply)(CarPaintManager&);
        const char* mode;
        float metallic, smoothness;
    };
    // The last case passes values outside 0 to 1 and expects them at the ends: 1.4 becomes 1 and
    // -0.2 becomes 0, both in the profile and on the car.
    const Case cases[] = {
        {[](CarPaintManager& p) { p.SetMattePaint(); }, "matte", 0.0f, 0.5f},
        {[](CarPaintManager& p) { p.SetMetallicPaint(); }, "metallic", 0.5f, 0.5f},
        {[](CarPaintManager& p) { p.SetStandardPaint(); }, "standard", 0.0f, 1.0f},
        {[](CarPaintManager& p) { p.SetPaintProperties(1.4f, -0.2f); }, "custom", 1.0f, 0.0f},
    };
    // The colour is set once, before the loop, so the last check of each round shows that changing
    // the finish leaves the colour alone. The cases share one car, so each must also replace the
    // finish of the one before.
    car.paint->SetBaseColor(Colors::Green);
    for (const Case& c : cases) {
        c.apply(*car.paint);
        EXPECT_EQ(Saved("vehicle_1").paintMode, c.mode);
        EXPECT_FLOAT_EQ(Saved("vehicle_1").paintMetallic, c.metallic) << c.mode;
        EXPECT_FLOAT_EQ(Saved("vehicle_1").paintSmoothness, c.smoothness) << c.mode;
        EXPECT_FLOAT_EQ(car.paint->Metallic(), c.metallic) << c.mode;
        EXPECT_FLOAT_EQ(car.paint->Smoothness(), c.smoothness) << c.mode;
        EXPECT_EQ(Saved("vehicle_1").paintColor.ToEngineColor(), Colors::Green) << c.mode;
    }
}

TEST_F(CarPaint, ASavedLookComesBackOnTheNextCarAndAColourAloneKeepsTheKindsFinish) {
    {
        const Car car = MakeCar("vehicle_1");
        car.paint->SetMattePaint();
        car.paint->SetBaseColor(Colors::Blue);
        car.paint->SetWheelColor(Colors::Red);
    }
    // Nothing but the id passes from the first car to this one, and the shared materials are not
    // meant to carry colours, so the look has to come from the saved profile.
    const Car again = MakeCar("vehicle_1");
    EXPECT_EQ(ColorOf(*again.body), Colors::Blue);
    EXPECT_FLOAT_EQ(again.paint->Smoothness(), 0.5f);
    for (const MeshRenderer* wheel : again.wheels) EXPECT_EQ(ColorOf(*wheel), Colors::Red);

    // This record has a colour and a smoothness of 0.3. The car must take the yellow but show a
    // smoothness of 1, so the saved 0.3 is not applied.
    Service::SetPaintFinish("", 0.3f, 0.3f, Yellow, true, "vehicle_2");
    const Car coloured = MakeCar("vehicle_2");
    EXPECT_EQ(ColorOf(*coloured.body), Yellow);
    EXPECT_FLOAT_EQ(coloured.paint->Smoothness(), 1.0f);
}

TEST_F(CarPaint, SwappedWheelsAreRepaintedAndTheBodyKeepsASharedRimPaint) {
    const Car car = MakeCar("vehicle_1");
    // A new model hangs beside the tyre transform, under the wheel's pivot.
    Object& pivot = car.root->AddChild("Pivot");
    auto* controller = car.root->GetInChildren<Traxvel_CarControllerV3>(Inactive::Include);
    auto& wheel = controller->Owner().AddChild("Collider").Add<Traxvel_WheelCollider>();
    // The link from the controller through this collider to its wheelModel is what ties the new
    // rim to the car's wheels; the rim is not below the collider itself.
    wheel.wheelModel = pivot;
    controller->FrontLeftTyreCollider = wheel;
    MeshRenderer& swapped = AddPart(pivot, "New Rim", sharedRims);
    // The trim wears the same material as the rims but belongs to the body. A repaint that chose
    // renderers by material alone would catch it, so the check below wants the very same shared
    // material still in place.
    MeshRenderer& trim = AddPart(*car.body->Owner().Parent(), "Trim", sharedRims);

    car.paint->SetWheelColor(Cyan);
    EXPECT_EQ(ColorOf(swapped), Cyan);
    EXPECT_EQ(ColorOf(*car.wheels[3]), Cyan);
    EXPECT_EQ(trim.materials.front(), sharedRims);
    EXPECT_EQ(Saved("vehicle_1").wheelColor.ToEngineColor(), Cyan);
}

TEST_F(CarPaint, WithoutItsMaterialsTheCarSaysSoAndSavesNothing) {
    Car car = MakeCar("vehicle_1");
    // Source and instance are both cleared, which leaves neither a material to paint nor one to
    // copy.
    car.paint->wheelMaterial = nullptr;
    car.paint->instancedWheelMaterial = nullptr;
    car.paint->SetWheelColor(Colors::Red);
    EXPECT_TRUE(support::Logged("Wheel paint material has not been configured"));
    EXPECT_FALSE(Saved("vehicle_1").hasWheelColor);

    car.paint->carMaterial = nullptr;
    car.paint->instancedMaterial = nullptr;
    car.paint->SetMattePaint();
    support::ExpectError("Material not assigned!");
    EXPECT_TRUE(Saved("vehicle_1").paintMode.empty());
}

TEST_F(CarPaint, APaintThatNoPartWearsIsPaintedSharedWithAWarningEachTime) {
    Car car = MakeCar("vehicle_1");
    const MaterialPtr unused = Material(Colors::White);
    car.paint->carMaterial = unused;
    // Clearing the instance as well makes the manager start from the new material, which no
    // renderer of this car wears. The colour then goes into that material itself.
    car.paint->instancedMaterial = nullptr;
    car.paint->SetBaseColor(Colors::Red);
    car.paint->SetBaseColor(Colors::Blue);
    EXPECT_EQ(unused->GetColor("_Color"), Colors::Blue);
    const std::string log = support::LoggedText();
    const std::string warning = "Paint material 'Paint' is not used by renderers of Car.";
    // The first and last positions differ only if the warning occurs at least twice. One
    // occurrence gives the same position for both, and none gives npos for both, so either case
    // fails.
    EXPECT_NE(log.find(warning), log.rfind(warning));
}

TEST_F(CarPaint, AnotherPlayersLookIsShownUnsavedAndWhatItLacksShowsStock) {
    // The red saved here is the owner's look; if it showed through in the checks below, the peer's
    // missing colours would have been filled from the local profile.
    Service::SetPaintFinish("standard", 0.0f, 1.0f, Colors::Red, true, "vehicle_1");
    Service::SetWheelColor(Colors::Red, "vehicle_1");
    const Car remote = MakeCar("vehicle_1");
    // Saved returns a reference, so this must be a copy: a reference would later be compared with
    // itself and could not reveal a change.
    const UserDataVehicleCosmetics before = Saved("vehicle_1");

    UserDataVehicleCosmetics peer;
    // Above the range, so the car must show 1, while the 0.25 below is in range and stays as it
    // is.
    peer.paintMetallic = 3.0f;
    peer.paintSmoothness = 0.25f;
    remote.paint->ApplyNetworkProfile(&peer);
    EXPECT_EQ(ColorOf(*remote.body), Colors::White);
    EXPECT_EQ(ColorOf(*remote.wheels[0]), sharedRims->GetColor("_Color"));
    EXPECT_FLOAT_EQ(remote.paint->Metallic(), 1.0f);
    EXPECT_FLOAT_EQ(remote.paint->Smoothness(), 0.25f);

    peer.hasPaintColor = peer.hasWheelColor = true;
    peer.paintColor = peer.wheelColor = QRX::UserData::UserDataColor{0, 1, 0, 1};
    remote.paint->ApplyNetworkProfile(&peer);
    // A wheel refresh after the peer's look must keep the peer's green and not go back to the red
    // saved for this vehicle.
    remote.paint->RefreshWheelPaint();
    EXPECT_EQ(ColorOf(*remote.body), Colors::Green);
    EXPECT_EQ(ColorOf(*remote.wheels[2]), Colors::Green);
    EXPECT_EQ(Saved("vehicle_1"), before);
}

}  // namespace
}  // namespace Tarmavion

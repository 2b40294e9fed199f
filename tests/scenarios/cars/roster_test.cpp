/*
 * Builds the roster's cars and the truck on a test track and drives them, to see that they stand,
 * speed up, brake, steer and take a crash as they should. EveryCar runs each of its tests once per
 * sheet and keeps the built model, so that the moving car can be compared with what was modelled.
 * The Roster tests take the finished templates with their equipment instead. In both, Begin has to
 * come before a test touches `car`, since it puts the car on the track.
 */
#include "content/cars/roster.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

#include "content/cars/car_builder.h"
#include "content/cars/running_gear_fitting.h"
#include "engine/core/sheet.h"
#include "engine/render/merged_renderer.h"
#include "scenarios/driving/test_track.h"
#include "vehicle_sim/damage/detachable_part.h"

using namespace engine;
using namespace Tarmavion;
using namespace Tarmavion::Content;

namespace {

/// Each roster car, and the truck, alone on the test track.
class EveryCar : public support::TestTrack, public testing::WithParamInterface<std::string> {
protected:
    void Begin(int preset = Racing) {
        TestTrack::Begin(
            Template("Car", [this](Object& root) { model = BuildCar(root, GetParam()); }), preset);
    }

    // Filled by the builder that Begin hands to the track, so it describes the car of the latest
    // run and holds nothing useful before the first.
    CarModel model;
};

TEST_P(EveryCar, PassesTheCheckUpAndRestsLevelOnItsWheelsAsModelled) {
    Begin();
    game.Advance(2.0);
    EXPECT_THAT(SetupFaults(*car), testing::IsEmpty());
    EXPECT_LT(Lean(), 0.5f);
    EXPECT_NEAR(Position().y, 0.0f, 0.03f);
    EXPECT_LT(car->speed, 0.1f);
    for (const auto& wheel : car->AllWheelColliders()) {
        // A wheel on level ground has its centre one radius up: with a radius of 0.34 m it must
        // lie between 0.33 and 0.35 m.
        EXPECT_NEAR(wheel->wheelModel->Position().y, model.wheelRadius, 0.01f);
    }
}

TEST_P(EveryCar, ReachesItsTopSpeedInAStraightLineAndStops) {
    Begin();
    AccelerateTo(car->maxspeed * 0.9f);
    // The throttle is still held here and let go only below. A car with a top speed of 200 gets to
    // 180 first and must then stay under 220.
    game.Advance(5.0);
    EXPECT_LT(car->speed, car->maxspeed * 1.1f);
    EXPECT_NEAR(Heading(), 0.0f, 2.0f);

    game.Release(Key::W);
    game.Hold(Key::S);
    EXPECT_TRUE(game.AdvanceUntil([&] { return car->speed < 3.0f; }, 15.0));
    EXPECT_NEAR(Heading(), 0.0f, 10.0f);
}

TEST_P(EveryCar, SurvivesALaneChangeAtSpeed) {
    Begin();
    // Slower cars are tested at three quarters of their top speed: a `maxspeed` of 140 gives 105,
    // while 160 and more give 120.
    AccelerateTo(std::min(120.0f, car->maxspeed * 0.75f));
    float slide = 0.0f, lean = 0.0f;
    // Keeps the worst slide and lean of the whole manoeuvre, including the seconds after the keys
    // are released, when the car may still swing.
    const auto watch = [&] {
        slide = std::max(slide, std::abs(SlideAngle()));
        lean = std::max(lean, Lean());
    };
    for (const Key key : {Key::D, Key::A}) {
        game.Hold(key);
        Watch(0.7, watch);
        game.Release(key);
    }
    Watch(2.5, watch);
    EXPECT_LT(slide, 12.0f);
    EXPECT_LT(lean, 8.0f);
    // Shows that the car really changed its lane; one that hardly steered would meet the limits on
    // slide and lean with ease.
    EXPECT_GT(Position().x - Grid.x, 3.0f);
    EXPECT_NEAR(Heading(), 0.0f, 5.0f);
}

TEST_P(EveryCar, StaysOnItsWheelsAtFullLockAndFullThrottle) {
    for (const int preset : {Racing, Drift}) {
        Begin(preset);
        AccelerateTo(70.0f);
        game.Hold(Key::D);
        Watch(6.0, [&] { ASSERT_LT(Lean(), 12.0f) << preset; });
        game.Quit();
    }
}

TEST_P(EveryCar, HasEveryLampAndDoorsThatOpenAwayFromTheBody) {
    Begin();
    std::set<Traxvel_Light::LightType> types;
    // A set, so several lamps of one type count once.
    for (const CarModel::Lamp& lamp : model.lamps) types.insert(lamp.light->lightType);
    EXPECT_GE(types.size(), GetParam() == TruckSheet ? 6u : 7u);

    // Shut, the panels draw as one; each that opens draws by itself.
    const auto& merged = *car->Owner().GetInChildren<MergedRenderer>();
    const int panels = merged.MergedCount();
    const bool spoiler = model.spoiler && model.spoiler->Get<MeshRenderer>();
    // Each part that is there adds one: five entries in `doors`, both bumpers and a spoiler with
    // its own renderer give 1 + 5 + 2 + 1 = 9.
    EXPECT_EQ(panels,
              1 + std::ssize(model.doors) + !!model.frontBumper + !!model.rearBumper + spoiler);
    // Zeroing x puts the point on the car's centre line, so that the x of a panel's centre below
    // is its distance to the side.
    const Vec3 middle = car->Owner().TransformPoint(model.cabin.driverHips * Vec3(0, 1, 1));
    int opened = 0;
    for (const CarModel::Door& door : model.doors) {
        const Object& centre = *door.panel->Get<Traxvel_DetachablePart>()->COM;
        const Vec3 shut = centre.Position() - middle;
        door.panel->SetLocalRotation(Euler(door.openEuler));
        const Vec3 open = centre.Position() - middle;
        // A lid has to rise by 5 cm, a side door to move out by 20 cm: a centre 0.8 m from the
        // middle must get past 1.0 m. A panel that turns into the body does neither.
        EXPECT_TRUE(open.y > shut.y + 0.05f || std::abs(open.x) > std::abs(shut.x) + 0.2f)
            << door.panel->Name();
        game.Frames();
        // A spoiler rides on the trunk, and stays put on it.
        opened += 1 + (door.opening == CarModel::Opening::Trunk && spoiler);
        // Opened panels stay open, so the count falls from door to door: of nine, the first leaves
        // eight. A single panel left over isn't merged, and the count is then 0.
        EXPECT_EQ(merged.MergedCount(), panels - opened < 2 ? 0 : panels - opened);
        EXPECT_EQ(door.panel->Get<MeshRenderer>()->mergedForLayers, 0u) << door.panel->Name();
    }
    for (const CarModel::Door& door : model.doors) door.panel->SetLocalRotation({});
    game.Frames();
    EXPECT_EQ(merged.MergedCount(), panels);
}

TEST_P(EveryCar, StaysLevelInACrashAndARepairPutsItsBumperBack) {
    // Has to be set before Begin, which lays out the track.
    scenery = [](Object& top) {
        top.AddChild("Wall", Grid + Vec3(0, 2, 70)).Add<BoxCollider>(Vec3(20.0f, 4.0f, 2.0f));
    };
    Begin();
    // Taken before the crash and relative to the bumper's parent, so it can be compared wherever
    // the car ends up.
    const Vec3 hung = model.frontBumper->LocalPosition();
    const auto& bumper = *model.frontBumper->Get<Traxvel_DetachablePart>();
    AccelerateTo(30.0f);
    // The throttle stays on after 30 is reached, so a fall below 10 marks the impact.
    ASSERT_TRUE(game.AdvanceUntil([&] { return car->speed < 10.0f; }, 20.0));
    game.Release(Key::W);
    game.Advance(1.0);
    // The wall is 2 m thick and centred 70 m ahead, so its near face is at 69 m; the car's nose
    // may go 10 cm past that.
    EXPECT_LT(Position().z + model.bounds.Max().z, Grid.z + 69.1f);
    EXPECT_LT(bumper.strength, 100.0f);
    EXPECT_LT(Lean(), 3.0f) << "It stands on its own bumper.";

    car->Correct();
    game.Advance(1.0);
    EXPECT_LT(Distance(model.frontBumper->LocalPosition(), hung), 0.02f);
}

std::vector<std::string> AllSheets() {
    std::vector<std::string> sheets = RosterSheets();
    sheets.emplace_back(TruckSheet);
    return sheets;
}

// Names each instance after its sheet's file, without folder and extension: "a/coupe.json" runs as
// "coupe". GoogleTest needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sheets, EveryCar, testing::ValuesIn(AllSheets()), [](const auto& info) {
    return std::filesystem::path(info.param).stem().string();
});

using Roster = support::TestTrack;

TEST_F(Roster, EveryTemplateWithItsEquipmentPassesTheCheckUpAndDrives) {
    const std::vector<TemplatePtr> cars = RosterCars();
    ASSERT_EQ(cars.size(), 6u);
    for (const TemplatePtr& each : cars) {
        SCOPED_TRACE(each->Name());
        Begin(*each);
        EXPECT_THAT(SetupFaults(*car), testing::IsEmpty());
        AccelerateTo(50.0f);
        game.Quit();
    }
}

TEST_F(Roster, NitrousFromRestReachesAHundredSoonerUnderEitherPreset) {
    // Seconds from rest to 100 km/h, with the nitrous held from the start or not at all.
    const auto launch = [&](const Template& vehicle, int preset, bool nitrous) {
        // A new run for each launch, so that both times count from rest on the grid.
        Begin(vehicle, preset);
        const double start = game.clock.RealSeconds();
        if (nitrous) game.Hold(Key::F);
        AccelerateTo(100.0f);
        return game.clock.RealSeconds() - start;
    };

    int nitrousCars = 0;
    for (const TemplatePtr& each : RosterCars()) {
        // Started only to read `txUseNOS`, which belongs to the built car and not to its template.
        Begin(*each);
        if (!car->txUseNOS) continue;
        ++nitrousCars;
        for (const int preset : {Racing, Drift}) {
            SCOPED_TRACE(each->Name() + (preset == Racing ? ", Racing" : ", Drift"));
            const double plain = launch(*each, preset, false);
            // The gain must exceed a tenth of a second: 6.0 s without nitrous asks for less than
            // 5.9 s with it.
            EXPECT_LT(launch(*each, preset, true), plain - 0.1) << plain;
        }
    }
    // Fails if every car was skipped, when the loop would have compared nothing.
    EXPECT_GT(nitrousCars, 0);
}

}  // namespace

/*
 * Tests a parking job from the choice of its ground to its pay. The fixture lays a flat yard with
 * one place whose checkpoint is turned by 30 degrees, and Create tries to build a bay there
 * between two copies of a template car. The tests then put things in the way, tick the job with a
 * moving position, or write to the progress record and read back the reward and the text. The job
 * works on the record passed to Create, so both sides see each other's changes.
 */
#include "career/parking/career_parking_job.h"

#include <gtest/gtest.h>

#include "career/director/career_director.h"
#include "career/places/career_location.h"
#include "career/record/career_settings.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/resources.h"
#include "engine/scene/scenes.h"
#include "localization/ui_localization.h"
#include "support/world_test.h"
#include "vehicle_sim/core/settings.h"

namespace Tarmavion::Career {
namespace {

using namespace engine;

/// A flat, empty yard with one place at its middle, where a bay is tried.
class ParkingBay : public support::WorldTest {
protected:
    ParkingBay() {
        Resources::Add<Traxvel_Settings>(Traxvel_Settings::ResourcePath,
                                         [] { return std::make_shared<Traxvel_Settings>(); });
        // The block is 1 m thick and centred half a metre down, which puts its top at y = 0.
        Block({0, -0.5f, 0}, {200, 1, 200});
        Object& place = Object::Create("Lot");
        location = &place.Add<CareerLocation>();
        location->vehicleCheckpoint = place.AddChild("Checkpoint", {0, 0, 0}, Euler(0, 30, 0));
        Frames();
    }
    Object& Block(Vec3 center, Vec3 size) {
        Object& block = Object::Create("Block");
        block.SetPosition(center);
        block.Add<BoxCollider>(size);
        return block;
    }
    // Counts the course's direct children of that name. The course must be standing, so this is
    // for use after Create has succeeded.
    static int Count(std::string_view name) {
        const Object* course = Scenes::FindObject("Parking job obstacles");
        int found = 0;
        for (const Object& child : course->Children()) found += child.Name() == name;
        return found;
    }

    static CareerSettings WithParkedCar() {
        CareerSettings settings;
        settings.parkingObstacleTemplate = MakeTemplate("Parked Car", [](Object& root) {
            // The box is raised by half its height of 1.45, so the car stands on its origin
            // instead of being sunk into the ground.
            root.Add<BoxCollider>(Vec3(1.9f, 1.45f, 4.5f), Vec3(0.0f, 0.725f, 0.0f));
        });
        return settings;
    }

    // The job keeps a pointer to the settings and uses the director, so both are declared, and so
    // built, before it.
    CareerSettings settings = WithParkedCar();
    CareerDirector& director = Object::Create("Career").Add<CareerDirector>();
    CareerParkingJob job{director, &settings};
    CareerLocation* location = nullptr;
    CareerProgress progress;
};

TEST_F(ParkingBay, IsBuiltOnClearLevelGroundBetweenTwoParkedCars) {
    ASSERT_TRUE(job.Create(*location, progress));
    EXPECT_TRUE(job.Ready());
    EXPECT_NEAR(job.Position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(job.ObstacleOffset(), 1.9f + 0.95f + 0.3f, 1e-5f);
    EXPECT_EQ(Count("Parked car"), 2);
    EXPECT_EQ(Count("Parking bay line"), 4);

    job.Clear();
    EXPECT_FALSE(job.Ready());
    // Ready turns false at once, but the course is looked for only after frames have run.
    Frames();
    EXPECT_EQ(Scenes::FindObject("Parking job obstacles"), nullptr);
}

TEST_F(ParkingBay, IsRefusedWhereSomethingStandsOrTheGroundSteps) {
    struct Case {
        const char* what;
        Vec3 center, size;
        bool loose = false;
        bool fits = false;
    };
    // The same turn as the checkpoint's, so the centres below read in the bay's own directions: x
    // across it and z along it.
    const Quat turn = Euler(0, 30, 0);
    // The kerb spans x from 4.3 to 5.3 and does not hinder the bay. The steps start 4 m along it,
    // with tops at 0.2 and 0.15 m, so the greatest step allowed lies between those.
    for (const Case& c : {
             Case{"a wall across the bay", turn * Vec3(0, 1.5f, 2), {8, 3, 0.3f}},
             Case{"a car left in the bay", turn * Vec3(0.5f, 0.7f, 0), {1.8f, 1.4f, 4.4f}, true},
             Case{"a kerb beside the bay", turn * Vec3(4.8f, 0.1f, 0), {1, 0.2f, 20}, false, true},
             Case{"a step of 0.2 m", turn * Vec3(0, 0.1f, 9), {20, 0.2f, 10}},
             Case{"a step of 0.15 m", turn * Vec3(0, 0.075f, 9), {20, 0.15f, 10}, false, true},
         }) {
        Object& thing = Block(c.center, c.size);
        thing.SetRotation(turn);
        if (c.loose) thing.Add<RigidBody>();
        Frames();
        EXPECT_EQ(job.Create(*location, progress), c.fits) << c.what;
        // Each case must leave the yard empty, or its obstacle or course would stand in the way of
        // the next.
        job.Clear();
        thing.Destroy();
        Frames();
    }
    Object& nowhere = Object::Create("Over the edge");
    // The yard reaches 100 m from its middle, so there is nothing under this point.
    nowhere.SetPosition({500, 0, 500});
    location->vehicleCheckpoint = nowhere;
    EXPECT_FALSE(job.Create(*location, progress)) << "no ground";
}

TEST_F(ParkingBay, CountsTheTimeAndKeepsTheAidsUntilTheDriverIsWellAway) {
    ASSERT_TRUE(job.Create(*location, progress));
    const Vec3 bay = job.Position();
    // Each call passes 0.1 s, so the reading depends on the earlier distances too: the bay becomes
    // near by 25 m and stays so to 32 m. That is why 30 m is near on the way out but not on the
    // way back in.
    const auto at = [&](float metres) {
        job.Tick(0.1f, false, bay + Vec3(metres, 0, 0));
        return job.NearBay();
    };
    EXPECT_FALSE(at(26));
    EXPECT_TRUE(at(24));
    EXPECT_TRUE(at(30));
    EXPECT_TRUE(at(32));
    EXPECT_FALSE(at(33));
    EXPECT_FALSE(at(30));
    EXPECT_TRUE(at(25));
    job.Tick(-3.0f, false, bay);
    // Seven calls of 0.1 s make 0.7, and the tick of -3 s takes nothing off.
    EXPECT_NEAR(progress.parkingSeconds, 0.7f, 1e-5f);

    // Without a car nothing is held, and a long stall finishes nothing.
    EXPECT_FALSE(job.Tick(5.0f, true, bay));
    EXPECT_EQ(job.HeldSeconds(), 0.0f);
    EXPECT_FALSE(job.OutlineReady());
}

TEST_F(ParkingBay, PaysAndDescribesTheJobFromTheRecord) {
    // The description is localized, so the language is fixed before its text is compared.
    QRX::Localization::QrxUiLocalization::SetLanguage("English");
    ASSERT_TRUE(job.Create(*location, progress));
    progress.parkingDistance = 500.0f;
    progress.parkingSeconds = 80.0f;
    progress.parkingHits = 1;
    progress.parkingImpact = 4.0f;
    EXPECT_EQ(job.Reward(), 5610);
    // The text gives distance, time, hits and the reward with its thousands separated, but not the
    // impact.
    EXPECT_EQ(job.Description(),
              "500 m\n80s · Hits 1 · 5,610 <sprite=\"Currency\" name=\"coin\" tint=1>");
}

}  // namespace
}  // namespace Tarmavion::Career

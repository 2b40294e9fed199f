#include <algorithm>
#include <cmath>

#include "career/parking/career_parking_hud.h"
#include "career/parking/career_parking_job.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "modes/shared/parking_vehicle_footprint.h"
#include "modes/training/parking_sensor_audio.h"
#include "modes/training/parking_training_radar.h"
#include "scenarios/career/career_test.h"

namespace Tarmavion::Career {

/// Reaches the director's parking job, to feed it a stalled frame.
class CareerDirectorTestAccess {
public:
    static CareerParkingJob& Parking(CareerDirector& director) {
        return dynamic_cast<CareerParkingJob&>(*director.parking);
    }
};

namespace {

using namespace engine;

class ParkingJob : public CareerTest {
protected:
    void SetUp() override {
        Enter(ReturningPlayer);
        VehicleAccessController::Instance()->StartDriving();
        game.Advance(0.5);
    }

    static Object* Course() { return Scenes::FindObject("Parking job obstacles"); }
    static std::vector<Object*> Named(std::string_view name) {
        std::vector<Object*> found;
        for (Object& child : Course()->Children()) {
            if (child.Name() == name) found.push_back(&child);
        }
        return found;
    }
    static Color LineColor() {
        static const PropertyId color = "_Color";
        return Named("Parking bay line").front()->Get<Renderer>()->GetMaterial()->GetColor(color);
    }
    void TakeParkingJob() {
        TapSoon("Driving Jobs");
        TapSoon("Parking job");
    }
    /// Puts the car on open ground this far from the lot, from where the next job is planned.
    void DriveAway(const Object& lot, float metres) {
        std::array<Collider*, 4> found{};
        for (float turn = 0.0f; turn < 360.0f; turn += 10.0f) {
            const Quat heading = AngleAxis(turn, Axis::Up);
            const Vec3 at = lot.Position() + heading * Vec3(0.0f, 0.0f, metres);
            const auto ground = Physics::Raycast(at + Axis::Up * 60.0f, -Axis::Up, 120.0f);
            if (!ground || ground->normal.y < 0.97f ||
                std::abs(ground->point.y - lot.Position().y) > 1.0f ||
                Physics::OverlapBox(ground->point + Axis::Up * 1.2f, {1.5f, 0.9f, 3.0f}, heading,
                                    found) > 0) {
                continue;
            }
            Car()->Rigid().Teleport({ground->point + Axis::Up * 0.6f, heading});
            Car()->Rigid().SetVelocity(Vec3(0.0f));
            game.Advance(1.0);
            return;
        }
        FAIL() << "no open ground " << metres << " m from the lot";
    }
    /// Rolls the car nose first into a parked car's bumper.
    void KnockInto(const Object& parked, float speed) {
        const Bounds own = ParkingVehicleFootprint::Measure(Car()->Owner(), &Car()->Rigid());
        const Vec3 ahead = parked.Forward();
        const Vec3 at = parked.Position() + ahead * (2.25f + own.extents.z + 0.15f);
        Car()->Rigid().Teleport({at + Axis::Up * 0.05f, LookRotation(-ahead)});
        Car()->Rigid().SetVelocity(-ahead * speed);
        game.Advance(1.0);
    }
};

TEST_F(ParkingJob, TheBayTurnsGreenUnderAStillCarAndPaysForTimeAndKnocks) {
    TakeParkingJob();
    ASSERT_EQ(Record().missionId, "job.parking");
    const std::string lot = Record().deliveryId;
    const Object& checkpoint = *Place(lot)->Checkpoint();
    ASSERT_NE(Course(), nullptr);
    EXPECT_EQ(Named("Parked car").size(), 2u);
    EXPECT_EQ(Named("Parking bay line").size(), 4u);

    // Planned again from 200 m away: the same lot, and the distance sets the pay.
    Director().OpenCareer();
    TapSoon("Cancel job");
    ASSERT_EQ(Record().stepId, "");
    EXPECT_EQ(Course(), nullptr);
    DriveAway(checkpoint, 200.0f);
    TakeParkingJob();
    ASSERT_EQ(Record().deliveryId, lot);
    EXPECT_NEAR(Record().parkingDistance, 200.0f, 0.01f);
    ASSERT_EQ(Record().stepId, "park");

    KnockInto(*Named("Parked car").front(), 4.0f);
    EXPECT_EQ(Record().parkingHits, 1);
    EXPECT_NEAR(Record().parkingImpact, 4.0f, 0.15f);
    // Nose to a bumper: the sensors are up, their front lit, the beeper going.
    ASSERT_TRUE(game.Sees("Parking Sensors"));
    const ParkingTrainingRadar& radar = *Hud().parkingUi->radar;
    EXPECT_GT(std::ranges::max(radar.Sensors().front), 0);
    EXPECT_TRUE(radar.beeper->Enabled());

    // Tail first: either way into the bay counts.
    EXPECT_EQ(LineColor(), CareerParkingJob::WaitingColor);
    const Object& bay = *Course();
    const Pose tailIn{bay.Position() + Axis::Up * 0.6f,
                      bay.Rotation() * AngleAxis(180.0f, Axis::Up)};
    const Pose outside{Car()->Rigid().Position(), Car()->Rigid().Rotation()};
    Car()->Rigid().Teleport(tailIn);
    Car()->Rigid().SetVelocity(Vec3(0.0f));
    ASSERT_TRUE(game.AdvanceUntil([] { return LineColor() == CareerParkingJob::ReadyColor; }));
    EXPECT_TRUE(game.Sees("Parking Hold"));
    game.Advance(1.0);  // settled on its springs, holding
    EXPECT_EQ(Record().stepId, "park");
    const Pose settled{Car()->Rigid().Position(), Car()->Rigid().Rotation()};

    // Backed out before the hold is done, the car waits by the bay while the clock runs, then
    // comes back in at rest 68 s into the job: two seconds of holding end it at 70 s.
    Car()->Rigid().Teleport(outside);
    Car()->Rigid().SetVelocity(Vec3(0.0f));
    ASSERT_TRUE(game.AdvanceUntil([] { return LineColor() == CareerParkingJob::WaitingColor; }));
    ASSERT_TRUE(game.AdvanceUntil([this] { return Record().parkingSeconds >= 67.95f; }, 80.0));
    ASSERT_LT(Record().parkingSeconds, 68.05f);
    Car()->Rigid().Teleport(settled);
    Car()->Rigid().SetVelocity(Vec3(0.0f));
    Car()->Rigid().SetAngularVelocity(Vec3(0.0f));
    const std::int64_t before = Coins();
    ASSERT_TRUE(game.AdvanceUntil([this] { return Record().stepId.empty(); }, 3.0));
    EXPECT_THAT(game.Texts(), testing::IsSupersetOf({"Payment received", "70.0 s", "1", "+4,320"}));
    EXPECT_EQ(Coins(), before + 4320);
    EXPECT_EQ(Course(), nullptr);

    // Straight on to the next lot.
    TapSoon("Find another job");
    EXPECT_FALSE(game.Sees("Parking Result"));
    EXPECT_EQ(Record().stepId, "park");
    EXPECT_EQ(Record().parkingHits, 0);
    ASSERT_NE(Course(), nullptr);

    // A stalled frame adds no more than 0.3 s to the hold, however long it was.
    const Object& next = *Course();
    Car()->Rigid().Teleport({next.Position() + Axis::Up * 0.6f, next.Rotation()});
    Car()->Rigid().SetVelocity(Vec3(0.0f));
    ASSERT_TRUE(game.AdvanceUntil([] { return LineColor() == CareerParkingJob::ReadyColor; }));
    game.Advance(1.0);
    CareerParkingJob& job = CareerDirectorTestAccess::Parking(Director());
    const float held = job.HeldSeconds();
    EXPECT_GT(held, 0.5f);
    EXPECT_FALSE(job.Tick(5.0f, true, next.Position()));
    EXPECT_NEAR(job.HeldSeconds(), held + 0.3f, 1e-4f);
    bool done = false;
    for (int i = 0; i < 8 && !done; ++i) done = job.Tick(0.3f, true, next.Position());
    EXPECT_TRUE(done);
}

TEST_F(ParkingJob, KeepsItsClockAndKnocksAcrossARestartAndRebuildsTheBay) {
    TakeParkingJob();
    ASSERT_EQ(Record().stepId, "park");
    Record().parkingSeconds = 41.0f;
    Record().parkingHits = 2;
    CareerSave::Write();
    game.Kill();
    game.Restart();
    game.Advance(1.5);
    ASSERT_EQ(Record().stepId, "park");
    EXPECT_EQ(Record().parkingHits, 2);
    EXPECT_GE(Record().parkingSeconds, 41.0f);
    ASSERT_NE(Course(), nullptr);
    EXPECT_EQ(Named("Parked car").size(), 2u);
    EXPECT_TRUE(game.Sees("Parking Objective"));
}

}  // namespace
}  // namespace Tarmavion::Career

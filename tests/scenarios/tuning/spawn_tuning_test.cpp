/*
 * Writes a suspension record straight into the save and checks that the car takes it on when it
 * spawns, both after a restart and after a change of cars in the garage.
 */
#include "player_data/user_data_service.h"
#include "scenarios/tuning/tuning_test.h"
#include "tuning/customization/vehicle_customization_data_adapter.h"
#include "tuning/suspension/suspension_tuning_utility.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {
namespace {

using Service = QRX::UserData::UserDataService;
using Adapter = QRX::UserData::VehicleCustomizationDataAdapter;

class SpawnTuning : public TuningTest {};

TEST_F(SpawnTuning, ACarsSavedSuspensionComesBackEachTimeItSpawns) {
    OpenMenuWithReferenceCar();
    const float stockRearX = Car().RearRightTyreCollider->Owner().LocalPosition().x;
    // The record starts as a copy of the car's present values, so only the four fields changed
    // below can differ after the spawn.
    QRX::UserData::UserDataPhysicsTuning record = Adapter::CapturePhysics(Car());
    record.rearWheelOffset = 0.05f;
    record.steeringAngle = 50.0f;
    record.frontCamber = -3.0f;
    record.abs = false;
    Service::SetPhysicsTuning("vehicle_0", record);

    Restart();
    // The position is a sum of stock and offset and needs a tolerance, while the stored fields
    // below must come back exactly.
    EXPECT_NEAR(Car().RearRightTyreCollider->Owner().LocalPosition().x, stockRearX + 0.05f, 1e-4f);
    EXPECT_EQ(Car().RearRightTyreCollider->wheelOffset, 0.05f);
    EXPECT_EQ(SuspensionTuningUtility::GetMaximumSteeringAngle(&Car()), 50.0f);
    EXPECT_EQ(Car().FrontLeftTyreCollider->camber, -3.0f);
    EXPECT_FALSE(Car().ABS);

    // Back and forth in the garage spawns the car anew, with the offset applied once.
    game.Tap("Garage");
    game.Tap("Car 3");
    game.Tap("Car 0");
    game.Advance(0.5);
    // An offset added on top of the earlier one would put the wheel 0.10 from stock, far outside
    // the tolerance.
    EXPECT_NEAR(Car().RearRightTyreCollider->Owner().LocalPosition().x, stockRearX + 0.05f, 1e-4f);
}

}  // namespace
}  // namespace Tarmavion

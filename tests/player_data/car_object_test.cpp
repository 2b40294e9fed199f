/*
 * Checks how a scene object is turned into a vehicle id, falling back from the car's own id to the
 * roster and then to the selection.
 */
#include "player_data/car_id.h"
#include "player_data/user_data_test.h"
#include "vehicle_sim/car/car_controller.h"

namespace QRX::UserData {
namespace {

using CarObject = UserDataTest;

TEST_F(CarObject, IsKnownByItsOwnIdThenByTheRosterThenByTheSelection) {
    engine::Object garage("Garage");
    engine::Object& car = garage.AddChild("Coupe(Clone)");
    engine::Object& door = car.AddChild("Door");
    car.SetActive(false);
    car.Add<Tarmavion::Traxvel_CarControllerV3>();
    Tarmavion::CarID& id = car.Add<Tarmavion::CarID>();
    UserDataService::SetSelectedVehicle(2, "", false);
    EXPECT_EQ(UserDataService::ResolveVehicleId(&door), "vehicle_2");

    UserDataService::SetRosterLookup([](const auto&) { return 5; });
    EXPECT_EQ(UserDataService::ResolveVehicleId(&door), "vehicle_5");
    // Without an object the roster's 5 is not used, and the index 7 does not replace the
    // selection.
    EXPECT_EQ(UserDataService::ResolveVehicleId(nullptr, 7), "vehicle_2");

    id.carID = "prototype";
    // The search also goes downwards from the garage and finds the car although it is inactive.
    EXPECT_EQ(UserDataService::ResolveVehicleId(&garage), "prototype");
}

}  // namespace
}  // namespace QRX::UserData

/*
 * Checks that another player's car of the same kind shows that player's look and not the local
 * one. The test paints and tints the local car, makes a second car of the kind, dresses it with an
 * empty profile, and then compares both cars and the saved record.
 */
#include "appearance/paint/car_paint_manager.h"
#include "appearance/paint/car_window_tint.h"
#include "engine/render/material.h"
#include "scenarios/appearance/appearance_test.h"
#include "shell/vehicles/vehicle_roster.h"
#include "vehicle_sim/traxvel.h"

namespace Tarmavion {
namespace {

using namespace engine;
using QRX::UserData::UserDataVehicleCosmetics;

using PeerLook = AppearanceTest;

float WindowAlpha(const Object& car) {
    const auto* tint = car.GetInChildren<CarWindowTint>(Inactive::Include);
    return tint->windowMaterials.front()->GetColor("_Color").a;
}

/// Dresses a car as the online session does another player's: what the profile lacks is stock.
void ApplyAsRemote(Object& car, const UserDataVehicleCosmetics& look) {
    car.GetInChildren<CarPaintManager>(Inactive::Include)->ApplyNetworkProfile(&look);
    auto* tint = car.GetInChildren<CarWindowTint>(Inactive::Include);
    // A tint of 0 could be a real choice, so the flag decides, and without it the car's own stock
    // value is used.
    tint->SetTransparencyFromProfile(look.hasTint ? look.tint : tint->StockTransparency());
}

TEST_F(PeerLook, AnotherPlayersStockCarOfTheSameKindShowsNoneOfThePlayersLook) {
    OpenMenu();
    // Must be read before the repaint, as the peer is compared with it at the end.
    const Color stock = PlayerCar().GetInChildren<CarPaintManager>()->BodyColor();
    game.Tap("Tuning");
    game.Tap("Tuning Screen/Categories/Strip/Viewport/Content/Paint");
    game.Fill("Hex", "FF0000");
    game.Press(Key::Enter);
    game.Touch("Tint Slider", 0, {0.9f, 0.5f});
    game.Lift();
    game.Frames(2);
    // A copy, so the last check can tell whether dressing the peer wrote to the save.
    const UserDataVehicleCosmetics record =
        Save::GetOrCreateVehicleProfile(Save::MakeVehicleId(0)).cosmetics;

    const Object& local = PlayerCar();
    // Placed 6 units to the side, clear of the local car.
    Traxvel_CarControllerV3& remote = Traxvel::ProduceTraxvel(
        *TarmavionVehicleRoster::TryGet(0), local.Position() + Axis::Right * 6.0f, local.Rotation(),
        false, false, false);
    remote.externalController = true;
    game.Frames(2);
    // Made from the same kind, it first shows what this device saved for that kind.
    EXPECT_GT(WindowAlpha(remote.Owner()), 0.9f);
    // An empty profile means stock throughout, so it has to replace the local look seen just
    // above.
    ApplyAsRemote(remote.Owner(), UserDataVehicleCosmetics{});
    game.Frames(2);

    EXPECT_EQ(remote.Owner().GetInChildren<CarPaintManager>()->BodyColor(), stock);
    EXPECT_FLOAT_EQ(WindowAlpha(remote.Owner()), 0.5f);
    EXPECT_EQ(local.GetInChildren<CarPaintManager>()->BodyColor(), Colors::Red);
    EXPECT_GT(WindowAlpha(local), 0.9f);
    EXPECT_EQ(Save::GetOrCreateVehicleProfile(Save::MakeVehicleId(0)).cosmetics, record);
}

}  // namespace
}  // namespace Tarmavion

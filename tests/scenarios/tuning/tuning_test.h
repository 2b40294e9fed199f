#pragma once

#include <cstdlib>
#include <functional>
#include <string>

#include "content/cars/car_builder.h"
#include "content/cars/car_equipment.h"
#include "engine/scene/resources.h"
#include "localization/ui_localization.h"
#include "scenarios/menus/menu_test.h"
#include "tuning/car_fixture.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

/// The real main menu, with a car of round figures first in the roster: 400 N·m, 7000 rpm,
/// 240 km/h, a final drive of 3.00 and the six gears that a car gets by default.
class TuningTest : public MenuTest {
protected:
    static constexpr const char* ReferenceName = "Reference";

    void OpenMenuWithReferenceCar() {
        OpenMenu([] { AddReferenceCar(); });
    }
    /// The game again on the same save, with the same roster.
    void Restart() {
        game.Start({.scene = SceneNames::MainMenu, .prepare = [] { AddReferenceCar(); }});
        game.Frames(3);
    }
    void OpenTuning() {
        game.Tap("Tuning");
        game.Frames(2);
    }

    /// Runs `visit` in each language at each shape of screen, with a name for both. With
    /// TUNING_SHOTS naming a folder, `Look` also saves a picture.
    void InEveryLanguageAndShape(const std::function<void(const std::string& shape)>& visit) {
        shots = std::getenv("TUNING_SHOTS");
        if (shots) game.StartDrawing();
        for (const char* language : {"English", "Russian", "Turkish", "Azerbaijan"}) {
            for (const auto& [width, height] : {std::pair{1280, 720}, {2400, 1080}, {1024, 768}}) {
                QRX::Localization::QrxUiLocalization::SetLanguage(language);
                game.Resize(width, height);
                visit(std::string(language) + "_" + std::to_string(width));
            }
        }
    }
    /// Lets the screen settle and finds no clipped text on it.
    void Look(const std::string& what) {
        game.Advance(0.3);
        EXPECT_THAT(game.ClippedLabels(), testing::IsEmpty()) << what;
        if (shots) game.Screenshot(std::string(shots) + "/" + what + ".png");
    }

    const char* shots = nullptr;
    void OpenPerformance() {
        OpenTuning();
        game.Tap("Tuning Screen/Categories/Strip/Viewport/Content/Performance");
        game.Frames(2);
    }
    void WatchWholeAd() {
        game.Advance(5.2);
        game.Tap("Finish Ad");
        game.Advance(0.5);
    }
    /// A path under the performance screen's page.
    static std::string OnPerformance(std::string_view path) {
        return "Tuning Screen/Performance Screen/" + std::string(path);
    }
    static Traxvel_CarControllerV3& Car() { return *TarmavionVehicleRuntime::ActiveVehicle(); }

    static void BuildReferenceCar(engine::Object& root) {
        Content::FitEquipment(Content::BuildCar(root, "cars/estate.json"));
        auto& car = *root.Get<Traxvel_CarControllerV3>();
        GiveReferenceDrivetrain(car);
        car.PrimeGears();
        car.ProcessReCreateEngineTorqueCurve();
    }

    /// Puts the reference car in the roster's first slot, before the game's own cars.
    static void AddReferenceCar() {
        using Asset = TarmavionVehicleRosterAsset;
        auto roster = std::make_shared<Asset>(*engine::Resources::Load<Asset>(Asset::ResourcePath));
        roster->vehicles.insert(roster->vehicles.begin(),
                                engine::MakeTemplate(ReferenceName, BuildReferenceCar));
        engine::Resources::Add<Asset>(Asset::ResourcePath, [roster] { return roster; });
    }
};

}  // namespace Tarmavion

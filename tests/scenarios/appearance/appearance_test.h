#pragma once

#include <gmock/gmock.h>

#include "engine/scene/scenes.h"
#include "localization/ui_localization.h"
#include "scenarios/menus/menu_test.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

/// The main menu with the player's car, and the garage's appearance screens opened by hand.
class AppearanceTest : public MenuTest {
protected:
    /// Opens a page of the tuning screen from the main menu, through the strip of categories.
    void OpenPage(std::string_view category) {
        game.Tap("Tuning");
        game.Frames(2);
        game.Tap("Tuning Screen/Categories/Strip/Viewport/Content/" + std::string(category));
        game.Frames(2);
    }

    /// Back from the page to the strip, and from there to the main menu.
    void BackToMenu(std::string_view category) {
        game.Tap("Tuning Screen/" + std::string(category) + " Screen/Header/Back");
        game.Tap("Tuning Screen/Categories/Header/Back");
        game.Frames(2);
    }

    static engine::Object& PlayerCar() { return TarmavionVehicleRuntime::ActiveVehicle()->Owner(); }

    /// Every language at a phone's and a wide screen's shape, with nothing clipped; with
    /// `picture`, each is also drawn into the test's data folder as picture-language.png.
    void CheckEveryLanguage(const char* picture = nullptr) {
        for (const char* language : {"English", "Russian", "Turkish", "Azerbaijan"}) {
            for (const auto& [width, height] : {std::pair{1280, 720}, {2400, 1080}}) {
                QRX::Localization::QrxUiLocalization::SetLanguage(language);
                game.Resize(width, height);
                game.Frames(3);
                EXPECT_THAT(game.ClippedLabels(), testing::IsEmpty()) << language << ' ' << width;
            }
            if (picture) ShootIfAsked(std::string(picture) + "-" + language + ".png");
        }
        QRX::Localization::QrxUiLocalization::SetLanguage("English");
    }

    /// Set TARMAVION_SHOTS to a folder to keep a picture of each screen.
    void ShootIfAsked(const std::string& name) {
        const char* folder = std::getenv("TARMAVION_SHOTS");
        if (!folder) return;
        game.Resize(1600, 900);
        game.StartDrawing();
        game.Frames(2);
        game.Screenshot(std::filesystem::path(folder) / name);
        game.StopDrawing();
    }
};

}  // namespace Tarmavion

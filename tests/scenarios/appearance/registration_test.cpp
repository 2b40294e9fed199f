#include "appearance/plates/vehicle_registration_panel.h"
#include "appearance/plates/vehicle_registration_plate.h"
#include "appearance/plates/vehicle_registration_view.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "procedural/cars/body/finish.h"
#include "scenarios/appearance/appearance_test.h"

namespace Tarmavion {
namespace {

using namespace engine;
using testing::ElementsAre;

class Registration : public AppearanceTest {
protected:
    static std::vector<std::string> PlateTexts() {
        std::vector<std::string> texts;
        for (const auto& plate : VehicleRegistrationView::Bind(PlayerCar()).Plates()) {
            texts.push_back(plate->number->Text());
        }
        return texts;
    }
    static std::vector<bool> PlatesShown() {
        std::vector<bool> shown;
        for (const auto& plate : VehicleRegistrationView::Bind(PlayerCar()).Plates()) {
            shown.push_back(!plate->surfaces.front()->forcedOff);
        }
        return shown;
    }

    static inline const Color32 Blank{Content::FinishColor(Content::Finish::White)};

    /// Whether anything of the car still draws the white blank where a plate sits.
    static std::vector<bool> BlanksDrawn() {
        std::vector<bool> drawn;
        for (const auto& plate : VehicleRegistrationView::Bind(PlayerCar()).Plates()) {
            drawn.push_back(BlankDrawnAt(plate->Owner()));
        }
        return drawn;
    }
    static bool BlankDrawnAt(const Object& plate) {
        for (const MeshRenderer* renderer : PlayerCar().GetAllInChildren<MeshRenderer>()) {
            if (!renderer->Enabled() || renderer->forcedOff || !renderer->mesh) continue;
            for (const Vertex& vertex : renderer->mesh->Vertices()) {
                const Vec3 at =
                    plate.InverseTransformPoint(renderer->Owner().TransformPoint(vertex.position));
                const bool within =
                    std::abs(at.x) < 0.3f && std::abs(at.y) < 0.08f && std::abs(at.z) < 0.08f;
                const bool white = vertex.color == Blank;
                if (within && white) return true;
            }
        }
        return false;
    }
};

TEST_F(Registration, ABoughtNumberIsPaidForShownOnBothPlatesAndKeptAfterARestart) {
    OpenMenu();
    Give(20'000);
    OpenPage("Registration");
    game.Tap("Country plates.country.az");
    game.Fill("Number", "ab123");
    game.Fill("Region", "10");
    EXPECT_EQ(game.Read("Buy"), "15\u00A0000 ");
    game.Tap("Buy");
    EXPECT_EQ(Save::Current().privateData.currencies["coins"], 5'000);
    EXPECT_EQ(game.Read("Buy"), "INSTALLED");
    EXPECT_FALSE(game.CanTap("Buy"));
    EXPECT_THAT(PlateTexts(), ElementsAre("10 AB 123", "10 AB 123"));

    Restart();
    EXPECT_THAT(PlateTexts(), ElementsAre("10 AB 123", "10 AB 123"));
}

TEST_F(Registration, HidingTheFrontPlateLeavesNothingThereAndSurvivesARepaintAndARestart) {
    OpenMenu();
    OpenPage("Registration");
    const std::vector<std::string> stock = PlateTexts();
    EXPECT_THAT(BlanksDrawn(), ElementsAre(true, true));
    game.Tap("Front");
    EXPECT_THAT(PlatesShown(), ElementsAre(false, true));
    EXPECT_THAT(BlanksDrawn(), ElementsAre(false, true));
    EXPECT_EQ(PlateTexts(), stock);  // a record made only to hide a plate keeps the stock number

    BackToMenu("Registration");
    OpenPage("Paint");
    game.Fill("Hex", "C8262B");
    game.Press(Key::Enter);
    game.Frames(2);
    EXPECT_THAT(PlatesShown(), ElementsAre(false, true));
    EXPECT_THAT(BlanksDrawn(), ElementsAre(false, true));

    Restart();
    EXPECT_THAT(PlatesShown(), ElementsAre(false, true));
    EXPECT_THAT(BlanksDrawn(), ElementsAre(false, true));
}

TEST_F(Registration, AWrongNumberOrTooFewCoinsCannotBeBought) {
    OpenMenu();
    Save::Current().privateData.currencies["coins"] = 900;
    OpenPage("Registration");
    game.Fill("Number", "A12");
    EXPECT_EQ(game.Read("Buy"), "INCORRECT");
    EXPECT_EQ(game.Read("Status"), "Not enough coins");
    EXPECT_FALSE(game.CanTap("Random"));
    EXPECT_FALSE(game.CanTap("Buy"));
}

TEST_F(Registration, NoTextIsClippedInAnyLanguage) {
    OpenMenu();
    OpenPage("Registration");
    CheckEveryLanguage("registration");
}

}  // namespace
}  // namespace Tarmavion

/*
 * Buys, hides and reads registration plates on the garage's Registration page. Most checks go
 * through the view bound to the active car, which lists the plates front first. Others look at
 * what reaches the eye: vertices of the plate blanks, pixels of the drawn frame, colour contrast
 * and the plate's place on the screen. The remaining tests restart or wipe the data folder to
 * separate what is saved from what comes with the car.
 */
#include "appearance/plates/vehicle_registration_panel.h"
#include "appearance/plates/vehicle_registration_plate.h"
#include "appearance/plates/vehicle_registration_shop.h"
#include "appearance/plates/vehicle_registration_view.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/box.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "procedural/cars/body/finish.h"
#include "procedural/cars/car_model.h"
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
    // Judges a plate by its first surface; a forced-off surface reads as hidden, hence the
    // negation.
    static std::vector<bool> PlatesShown() {
        std::vector<bool> shown;
        for (const auto& plate : VehicleRegistrationView::Bind(PlayerCar()).Plates()) {
            shown.push_back(!plate->surfaces.front()->forcedOff);
        }
        return shown;
    }

    // Taken from the same finish the car's white parts use, and held as 8-bit channels so that it
    // can be compared exactly with vertex colours.
    static inline const Color32 Blank{Content::FinishColor(Content::Finish::White)};

    /// Whether anything of the car still draws the white blank where a plate sits.
    static std::vector<bool> BlanksDrawn() {
        std::vector<bool> drawn;
        for (const auto& plate : VehicleRegistrationView::Bind(PlayerCar()).Plates()) {
            drawn.push_back(BlankDrawnAt(plate->Owner()));
        }
        return drawn;
    }
    // Searches the whole car, not just the plate's object, so a blank left behind in another mesh
    // is found as well.
    static bool BlankDrawnAt(const Object& plate) {
        for (const MeshRenderer* renderer : PlayerCar().GetAllInChildren<MeshRenderer>()) {
            // What is disabled or forced off is not drawn and cannot count. The mesh test also
            // guards the read on the next line.
            if (!renderer->Enabled() || renderer->forcedOff || !renderer->mesh) continue;
            for (const Vertex& vertex : renderer->mesh->Vertices()) {
                // Into the plate's own axes, so that the box below fits a plate at either end and
                // at any tilt.
                const Vec3 at =
                    plate.InverseTransformPoint(renderer->Owner().TransformPoint(vertex.position));
                // The limits are to either side of the plate's middle: a box 60 cm wide, 16 cm
                // high and 16 cm deep.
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
    // The price shows a no-break space between the thousands, so a plain space here would not
    // match.
    EXPECT_EQ(game.Read("Buy"), "15\u00A0000 ");
    game.Tap("Buy");
    // 20,000 given less the price of 15,000.
    EXPECT_EQ(Save::Current().privateData.currencies["coins"], 5'000);
    EXPECT_EQ(game.Read("Buy"), "INSTALLED");
    EXPECT_FALSE(game.CanTap("Buy"));
    // Typed in lower case, the number is shown in capitals with the region in front, on both
    // plates.
    EXPECT_THAT(PlateTexts(), ElementsAre("10 AB 123", "10 AB 123"));

    Restart();
    EXPECT_THAT(PlateTexts(), ElementsAre("10 AB 123", "10 AB 123"));
}

TEST_F(Registration, HidingTheFrontPlateLeavesNothingThereAndSurvivesARepaintAndARestart) {
    OpenMenu();
    OpenPage("Registration");
    // Kept as a copy to compare with after the front plate is hidden.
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
    // Repainting goes over the car's materials and must not bring the hidden plate or its white
    // blank back.
    EXPECT_THAT(PlatesShown(), ElementsAre(false, true));
    EXPECT_THAT(BlanksDrawn(), ElementsAre(false, true));

    Restart();
    EXPECT_THAT(PlatesShown(), ElementsAre(false, true));
    EXPECT_THAT(BlanksDrawn(), ElementsAre(false, true));
}

using RegistrationDrawing = Registration;

TEST_F(RegistrationDrawing, TheGarageCarsFrontPlateShowsItsNumberInInk) {
    OpenMenu();
    // Drawing has to be on and some frames run before the screen is read back.
    Graphics& graphics = game.StartDrawing();
    game.Frames(3);
    const TexturePtr screen = graphics.ReadScreen();
    const Object& plate = VehicleRegistrationView::Bind(PlayerCar()).Plates().front()->Owner();
    const Vec3 middle = Camera::Main()->WorldToScreen(plate.Position());
    // With the plate behind the camera the pixel positions below would mean nothing, so the test
    // stops here.
    ASSERT_GT(middle.z, 0.0f);
    // The blank is white: the letters are what is dark on it.
    const auto inked = [&](float across) {
        // The argument is a share of the half width: 0.5 is a quarter of the plate's width from
        // the middle.
        const Vec3 at = Camera::Main()->WorldToScreen(
            plate.TransformPoint({across * Content::CarModel::PlateSize.x / 2, 0, 0}));
        int dark = 0;
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2; dy <= 2; ++dy) {
                const Color c = screen->GetPixel(int(at.x) + dx, int(at.y) + dy);
                // The three channels add up to 3 for white, so a sum under 1 is clearly dark: 0.2
                // in each gives 0.6. The comparison adds 1 when true.
                dark += c.r + c.g + c.b < 1.0f;
            }
        }
        return dark;
    };
    int dark = 0;
    // Five patches of 5 by 5 pixels make 125 samples, of which more than 10 must be dark. Several
    // spots are tried because one may fall between two letters.
    for (const float across : {-0.5f, -0.3f, -0.1f, 0.1f, 0.3f}) dark += inked(across);
    EXPECT_GT(dark, 10);
}

TEST_F(Registration, AWrongNumberOrTooFewCoinsCannotBeBought) {
    OpenMenu();
    Save::Current().privateData.currencies["coins"] = 900;
    OpenPage("Registration");
    game.Fill("Number", "A12");
    // Two obstacles are set up at once and reported apart: the button speaks of the number, the
    // status line of the coins.
    EXPECT_EQ(game.Read("Buy"), "INCORRECT");
    EXPECT_EQ(game.Read("Status"), "Not enough coins");
    EXPECT_FALSE(game.CanTap("Random"));
    EXPECT_FALSE(game.CanTap("Buy"));
}

/// The contrast ratio of two colours as the web's accessibility rules count it: 1 to 21.
float Contrast(Color a, Color b) {
    // Relative luminance: the channels are first turned from sRGB to linear light, then weighted,
    // with green counting most.
    const auto luminance = [](Color c) {
        const auto linear = [](float v) {
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float one = luminance(a), other = luminance(b);
    // The lighter colour goes on top, so the order of arguments does not matter. Black on white
    // gives 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(one, other) + 0.05f) / (std::min(one, other) + 0.05f);
}

TEST_F(Registration, EveryCountryTabReadsWellChosenOrNot) {
    OpenMenu();
    OpenPage("Registration");
    for (const auto& chosen : VehicleRegistrationPanel::CountryOptions) {
        game.Tap(std::string("Country ") + chosen.nameKey);
        // Goes over all the tabs again after each choice, so both the chosen and the unchosen look
        // are measured for each country.
        for (const auto& option : VehicleRegistrationPanel::CountryOptions) {
            const Object& tab = *Scenes::FindObject(std::string("Country ") + option.nameKey);
            const Color ink = tab.GetInChildren<ui::Label>()->color;
            const Color face = tab.Get<ui::Button>()->targetGraphic->color;
            EXPECT_GE(Contrast(ink, face), 4.5f) << chosen.nameKey << " " << option.nameKey;
        }
    }
}

TEST_F(Registration, TheCarsPlatesStayInViewBesideTheSheet) {
    OpenMenu();
    OpenPage("Registration");
    game.Advance(2.0);
    const Rect sheet =
        Scenes::FindObject("Registration Screen/Body/Sheet")->Get<ui::Box>()->ScreenRect();
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::Width()),
                      static_cast<float>(Screen::Height())};
    for (const auto& plate : VehicleRegistrationView::Bind(PlayerCar()).Plates()) {
        // Only the front plate is judged, by its middle point: it must be on the screen and
        // outside the sheet.
        if (!plate->IsFront()) continue;
        const Vec2 at(Camera::Main()->WorldToScreen(plate->Owner().Position()));
        EXPECT_TRUE(screen.Contains(at));
        EXPECT_FALSE(sheet.Contains(at));
    }
}

TEST_F(Registration, AStockNumberIsTheSameForEveryPlayerAsOthersSeeItWithoutARecord) {
    // Binds to the active car on each call, so it can be used again after the game has been quit
    // and reopened.
    const auto stock = [] {
        const VehicleRegistrationView& view = VehicleRegistrationView::Bind(PlayerCar());
        return view.StockNumber() + " " + view.StockRegion();
    };
    OpenMenu();
    const std::string first = stock();
    const VehicleRegistrationView& view = VehicleRegistrationView::Bind(PlayerCar());
    // The stock number must itself be one the shop accepts for its country.
    EXPECT_TRUE(VehicleRegistrationShop::TryQuote(view.StockNumber(), view.StockRegion(),
                                                  VehicleRegistrationCountry::Russia));
    EXPECT_THAT(PlateTexts(), ElementsAre(view.StockNumber(), view.StockNumber()));

    // A new player on another device: a car that travels without a record is shown to others
    // with their own stock number, so it must be the one its owner sees.
    game.Quit();
    // Done after Quit, so the running game cannot write its save again. The folder stays and its
    // contents go.
    for (const auto& entry : std::filesystem::directory_iterator(game.DataFolder())) {
        std::filesystem::remove_all(entry.path());
    }
    OpenMenu();
    // The save is gone, so an equal number has to come from the car itself and not from a stored
    // or random value.
    EXPECT_EQ(stock(), first);
}

TEST_F(Registration, NoTextIsClippedInAnyLanguage) {
    OpenMenu();
    OpenPage("Registration");
    CheckEveryLanguage("registration");
}

}  // namespace
}  // namespace Tarmavion

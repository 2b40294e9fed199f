/*
 * Walks between the menu, the garage and the tuning screens to check which car is active, which
 * page is showing and how names are written. From the garage, tuning works on the previewed car;
 * from the main menu, it works on the saved one. Back and Escape go up one level at a time, and a
 * new visit begins on the categories.
 */
#include "localization/ui_localization.h"
#include "scenarios/tuning/tuning_test.h"

namespace Tarmavion {
namespace {

using namespace testing;

using TuningHub = TuningTest;

TEST_F(TuningHub, OpensFromTheGarageOnThePreviewedCarAndGoesBackToIt) {
    OpenMenuWithReferenceCar();
    game.Tap("Garage");
    game.Tap("Car 3");  // free, and not the saved car
    game.Tap("Garage Screen/Sheet/Tuning");
    EXPECT_TRUE(game.Sees("Tuning Screen/Categories"));
    EXPECT_FALSE(game.Sees("Garage Screen"));
    EXPECT_EQ(ActiveCarIndex(), 3);

    game.Tap("Performance");
    EXPECT_TRUE(game.Sees("Performance Screen"));
    EXPECT_FALSE(game.Sees("Tuning Screen/Categories"));
    // The first Escape closes only the performance page, and the second leaves tuning for the
    // garage, where the preview of car 3 must still stand.
    game.Press(engine::Key::Escape);
    EXPECT_TRUE(game.Sees("Tuning Screen/Categories"));
    game.Press(engine::Key::Escape);
    EXPECT_TRUE(game.Sees("Garage Screen"));
    EXPECT_EQ(ActiveCarIndex(), 3);
}

TEST_F(TuningHub, OpensFromTheMenuOnTheSavedCarAndEachVisitStartsOnTheCategories) {
    OpenMenuWithReferenceCar();
    game.Tap("Garage");
    game.Tap("Car 1");
    // Car 1 was only previewed, so leaving the garage drops it and tuning opens on car 0.
    game.Tap("Garage Screen/Header/Back");
    game.Tap("Tuning");
    EXPECT_EQ(ActiveCarIndex(), 0);
    game.Tap("Performance");
    game.Tap("Tuning Screen/Performance Screen/Header/Back");
    // The page is opened a second time so that the visit ends on it and not on the categories. The
    // next visit would otherwise start there without proving anything.
    game.Tap("Performance");

    // Leaving from a page, with the menu's own back key.
    game.Press(engine::Key::Escape);
    game.Press(engine::Key::Escape);
    EXPECT_TRUE(game.Sees("Menu/Main Buttons"));
    game.Tap("Tuning");
    EXPECT_TRUE(game.Sees("Tuning Screen/Categories"));
    EXPECT_FALSE(game.Sees("Performance Screen"));
}

TEST_F(TuningHub, TheGaragesTuningButtonIsOnlyForOwnedCarsAndSpeaksThePlayersLanguage) {
    OpenMenuWithReferenceCar();
    game.Tap("Garage");
    EXPECT_EQ(game.Read("Garage Screen/Sheet/Tuning"), "TUNING");
    game.Tap("Car 2");  // priced, so not owned
    EXPECT_FALSE(game.Sees("Garage Screen/Sheet/Tuning"));
    // The language changes while the button is hidden by the car that isn't owned. Choosing car 0
    // brings the button back, and it must then read in the new language.
    QRX::Localization::QrxUiLocalization::SetLanguage("Russian");
    game.Tap("Car 0");
    game.Frames(2);
    EXPECT_EQ(game.Read("Garage Screen/Sheet/Tuning"), "ТЮНИНГ");
}

TEST_F(TuningHub, TheCardsNamesReadInCapitalsInEveryLanguage) {
    OpenMenuWithReferenceCar();
    OpenTuning();
    const auto name = [&](const char* card) {
        return game.Read("Tuning Screen/Categories/Strip/Viewport/Content/" + std::string(card) +
                         "/Name");
    };
    // Switched while the cards are on screen: a Turkish and Azerbaijani "i" keeps its dot.
    const char* const cases[][4] = {
        {"English", "PERFORMANCE", "SUSPENSION", "BODY KIT"},
        {"Turkish", "PERFORMANS", "SÜSPANSİYON", "BODY KIT"},
        {"Azerbaijan", "PERFORMANS", "ASQI", "BODİ KİT"},
        {"Russian", "ДИНАМИКА", "ПОДВЕСКА", "ОБВЕС"},
    };
    // The Turkish row needs both letters: a dotted capital in SÜSPANSİYON and a plain one in BODY
    // KIT. The Azerbaijani row has the dotted one in BODİ KİT and the plain one in ASQI.
    for (const auto& [language, performance, suspension, bodyKit] : cases) {
        QRX::Localization::QrxUiLocalization::SetLanguage(language);
        game.Frames(2);
        EXPECT_EQ(name("Performance"), performance) << language;
        EXPECT_EQ(name("Suspension"), suspension) << language;
        EXPECT_EQ(name("Body Kit"), bodyKit) << language;
    }
    QRX::Localization::QrxUiLocalization::SetLanguage("English");
}

}  // namespace
}  // namespace Tarmavion

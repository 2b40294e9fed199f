/*
 * Drives a scene of sample widgets with the taps, drags and key presses of a player and checks
 * what the widgets answer, often through a shared status label. Each test gets its own freshly
 * started game from the fixture. The last test checks the driver itself by giving it things it has
 * to refuse.
 */
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "content/screens/widgets.h"
#include "driver/game_driver.h"

namespace {

using namespace engine;
using namespace Tarmavion::Content;
using testing::HasSubstr;

class Gallery : public testing::Test {
protected:
    Gallery() { game.Start({.scene = "EngineGallery"}); }

    support::GameDriver game;
};

TEST_F(Gallery, EveryWidgetAnswers) {
    game.Tap("Гараж");
    EXPECT_EQ(game.Read("Status"), "Garage");
    game.Tap("Card 8");
    EXPECT_EQ(game.Read("Status"), "Card 8");

    // The second text must replace the first, not follow it, and its tags must come back as typed.
    game.Fill("Fields/Name", "old");
    game.Fill("Fields/Name", "<b>Əli</b>");
    game.Press(Key::Enter);
    EXPECT_EQ(game.Read("Status"), "<b>Əli</b>");

    game.Tap("Quality");
    game.Tap("Ultra");
    EXPECT_EQ(game.Read("Quality"), "Ultra");
    game.Tap("Музыка");
    EXPECT_TRUE(Scenes::FindObject("Music")->Get<ui::Toggle>()->IsOn());
    // The drag ends half a width past the right edge, so the fill has to stop at exactly 1.
    game.Drag("Volume", {0.2f, 0.5f}, {1.5f, 0.5f});
    EXPECT_EQ(Scenes::FindObject("Progress/Fill")->Get<ui::Image>()->fillAmount, 1.0f);
    game.Touch("Stick", 1, {0.95f, 0.5f});
    EXPECT_EQ(game.Read("Status"), "1.00, 0.00");
}

TEST_F(Gallery, NoTextIsClippedInAnyLanguageOrShapeOfScreen) {
    for (const auto& [width, height] : {std::pair{1280, 720}, {2400, 1080}, {1024, 768}}) {
        game.Resize(width, height);
        for (const char* language : {"English", "Русский", "Türkçe", "Azərbaycanca"}) {
            game.Tap(language);
            EXPECT_THAT(game.ClippedLabels(), testing::IsEmpty()) << language << width;
        }
    }
}

TEST_F(Gallery, TheDriverRefusesWhatAPlayerCouldNotTapAndReportsClippedText) {
    EXPECT_NONFATAL_FAILURE(game.Tap("Sold"), "is not interactable");
    EXPECT_NONFATAL_FAILURE(game.Tap("Nothing"), "is not shown");

    // The dialog goes up after the two refusals above because its backdrop covers the controls
    // below. "Far" is pushed 400 units from the right anchor and its text is cut, while "Narrow"
    // outgrows its 60 by 40 box. ElementsAre also demands that nothing else is clipped.
    const auto dialog = MakeCanvas(Object::Create("Dialog"), 10);
    dialog.Backdrop("Backdrop");
    dialog.Button("Far", "Far").At(Anchor::Right, {400, 0});
    dialog.Label("Narrow", "Far too long for its box").Size(60, 40);
    EXPECT_NONFATAL_FAILURE(game.Tap("Buy"), "is covered by \"Dialog/Backdrop\"");
    EXPECT_FALSE(game.CanTap("Far"));
    EXPECT_THAT(game.ClippedLabels(),
                testing::ElementsAre(HasSubstr("Far/Text is cut"), HasSubstr("Narrow overflows")));
}

}  // namespace

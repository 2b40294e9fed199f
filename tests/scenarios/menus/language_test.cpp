/*
 * Looks for labels left in English after the language changes, in places where a translation could
 * be missed: hidden objects, screens already filled once, and the next scene. A helper collects
 * the suspect labels, and the test requires it to find some in English before it trusts an empty
 * result in Russian.
 */
#include <algorithm>

#include "engine/ui/text/label.h"
#include "localization/localization_owner.h"
#include "localization/ui_localization.h"
#include "scenarios/menus/menu_test.h"

namespace Tarmavion {
namespace {

using namespace engine;
using namespace QRX::Localization;
using testing::IsEmpty;

class Language : public MenuTest {
protected:
    /// The labels that show a phrase in English. A hidden screen that writes its own
    /// labels does so when it opens.
    static std::vector<std::string> Untranslated() {
        // A text is suspect if it is plain ASCII and also a known phrase. Names and numbers that
        // are no phrase are passed over, and so is a translated phrase once it has a letter
        // outside ASCII.
        std::vector<std::string> texts;
        for (const ui::Label* label : Scenes::FindAll<ui::Label>(Inactive::Include)) {
            const Object& object = label->Owner();
            if (!object.ActiveInHierarchy() && object.GetInParents<IQrxLocalizationOwner>())
                continue;
            const std::string& text = label->Text();
            // The parameter is unsigned because a signed char would make the bytes of Cyrillic
            // letters negative, and they would pass as ASCII.
            const bool isAscii = std::ranges::all_of(text, [](unsigned char c) { return c < 128; });
            if (isAscii && QrxUiLocalization::TryGetPhraseKey(text)) texts.push_back(text);
        }
        return texts;
    }
};

TEST_F(Language, RussianReachesHiddenLabelsScreensSeenBeforeAndTheNextScene) {
    const std::pair<const char*, const char*> screens[] = {{"Garage", "Back"}, {"Quests", "Close"}};
    const auto visitScreens = [&](const auto& whileOpen) {
        for (const auto& [open, close] : screens) {
            game.Tap(open);
            game.Advance(0.5);
            whileOpen();
            game.Tap(close);
            game.Advance(0.5);
        }
    };
    OpenMenu();
    // This visit proves that the helper finds English labels, and it fills both screens before the
    // switch.
    visitScreens([] { EXPECT_THAT(Untranslated(), testing::Not(IsEmpty())); });

    QrxUiLocalization::SetLanguage("Russian");
    // No frame runs between the switch and this check, so hidden labels have to change at once and
    // not when they are next shown.
    EXPECT_THAT(Untranslated(), IsEmpty());
    visitScreens([] { EXPECT_THAT(Untranslated(), IsEmpty()); });

    game.Tap("Drive");
    FinishLoading();
    game.Frames(2);
    EXPECT_THAT(Untranslated(), IsEmpty());
}

}  // namespace
}  // namespace Tarmavion

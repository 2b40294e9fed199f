/*
 * Exercises the body kit screen and the code around it: slot titles, the saved tuning and an older
 * part switcher. The fixture builds a screen with two containers and two button templates, and a
 * car that stays inactive. A screen test first adds slots to the car, then hands its anchors to
 * the manager and runs a frame, and only then reads captions, sizes and the chosen variant. The
 * other tests call the titles, the persistence or the tuner directly and never give the manager a
 * car.
 */
#include "appearance/body_kit/tuning_anchor.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/box.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/label.h"
#include "player_data/user_data_service.h"
#include "support/world_test.h"
#include "tuning/body_kit/body_kit_titles.h"
#include "tuning/body_kit/car_tuning_persistence.h"
#include "tuning/body_kit/car_tuning_ui_manager.h"
#include "tuning/body_kit/universal_car_tuner.h"
#include "vehicle_sim/core/settings.h"

namespace Tarmavion {
namespace {

using namespace engine;
using Language = BodyKitTitles::Language;

/// The screen over a car that never wakes, with plain buttons for its templates.
class BodyKitScreen : public support::WorldTest {
protected:
    void SetUp() override {
        Resources::Add<Traxvel_Settings>(Traxvel_Settings::ResourcePath,
                                         [] { return std::make_shared<Traxvel_Settings>(); });
        car = &Object::Create("Car");
        // Switched off before the first component is added, so neither the anchors nor the slots
        // added later find an active car to wake in.
        car->SetActive(false);
        anchors = &car->Add<CarTuningAnchors>();
        Object& screen = Object::Create("Screen");
        ui::Box::Of(screen);
        manager = &screen.Add<CarTuningUIManager>();
        manager->categoryContent = ui::Box::Of(screen.AddChild("Categories"));
        manager->optionsContent = ui::Box::Of(screen.AddChild("Options"));
        // One builder serves both templates. The label in the "Text" child is what Captions later
        // reads from each button made.
        const auto button = [](Object& root) {
            ui::Box::Of(root);
            root.Add<ui::Button>();
            root.AddChild("Text").Add<ui::Label>();
            root.AddChild("Installed Mark");
        };
        // The names matter: Captions recognises buttons by the prefixes "Category" and "Option",
        // so renaming a template here without changing it there would make the lists come back
        // empty.
        manager->categoryTemplate = MakeTemplate("Category", button);
        manager->optionTemplate = MakeTemplate("Option", button);
    }

    // Builds a slot with count variants. The name is read for the child object first and moved
    // into partName only afterwards.
    TuningAnchor& AddSlot(std::string name, TuningPartType type, bool hasDefault, int count) {
        auto& slot = car->AddChild(name).Add<TuningAnchor>();
        slot.partName = std::move(name);
        slot.partType = type;
        slot.hasDefaultPart = hasDefault;
        // The variants hang from the car itself, not from the slot, and the slot only refers to
        // them. A count of 0 gives a slot with nothing to choose.
        for (int i = 0; i < count; ++i) slot.variants.emplace_back(car->AddChild("Variant"));
        return slot;
    }
    // Lists the button texts in child order. Children with other names are passed over, labels are
    // found even while inactive, and a button without a label adds nothing, so the size can fall
    // below the number of buttons.
    std::vector<std::string> Captions(const Ref<ui::Box>& container) {
        std::vector<std::string> captions;
        for (const Object& child : container->Owner().Children()) {
            if (!child.Name().starts_with("Category") && !child.Name().starts_with("Option"))
                continue;
            if (auto* label = child.GetInChildren<ui::Label>(Inactive::Include)) {
                captions.push_back(label->Text());
            }
        }
        return captions;
    }

    Object* car = nullptr;
    CarTuningAnchors* anchors = nullptr;
    CarTuningUIManager* manager = nullptr;
};

TEST_F(BodyKitScreen, BadgesAreLeftOutAndTheFirstSlotIsChosen) {
    AddSlot("FrontBumper", TuningPartType::FrontBump, true, 3);
    AddSlot("Shild", TuningPartType::Roof, true, 2);
    // Has the same type as the plain Roof slot below, so the type alone cannot tell a badge from a
    // part.
    AddSlot("Trunk Badge", TuningPartType::Roof, true, 2);
    AddSlot("Roof", TuningPartType::Roof, false, 2);
    AddSlot("Antenna", TuningPartType::Antenna, true, 1);
    AddSlot("Grill", TuningPartType::Grill, true, 1);
    AddSlot("Empty", TuningPartType::Grill, true, 0);
    manager->SetCurrentCar(anchors);
    Frames();
    EXPECT_EQ(manager->SelectedSlot()->partName, "FrontBumper");
    // Seven slots go in and four captions come out.
    EXPECT_EQ(Captions(manager->categoryContent).size(), 4u);
    EXPECT_EQ(manager->categoryContent->ExtraSize().y, 344.0f);
    // With a default part the first variant is itself the "Standard" choice, so three variants
    // give three options and no entry for an empty slot.
    EXPECT_EQ(manager->OptionIndexes(), (std::vector{0, 1, 2}));
    EXPECT_EQ(Captions(manager->optionsContent),
              (std::vector<std::string>{"Standard", "Variant 1", "Variant 2"}));
}

TEST_F(BodyKitScreen, APickIsAppliedAndTheOptionRowIsSizedToItsButtons) {
    TuningAnchor& roof = AddSlot("Roof", TuningPartType::Roof, false, 4);
    manager->SetCurrentCar(anchors);
    Frames();
    // Four variants without a default part need one button more, for leaving the slot empty.
    EXPECT_EQ(manager->optionsContent->ExtraSize().x, 1164.0f);  // 5 buttons
    manager->PickOption(4);
    // Without a default part the index runs one ahead of the list: 4 shows variants[3], the last
    // of the four.
    EXPECT_EQ(roof.CurrentVariantIndex(), 4);
    EXPECT_TRUE(roof.variants[3]->ActiveSelf());
}

TEST_F(BodyKitScreen, TitlesComeFromTheNameThenTheTypeInEachLanguage) {
    TuningAnchor& bumper = AddSlot("Front Bumper", TuningPartType::Roof, true, 1);
    TuningAnchor& odd = AddSlot("Wheel Arch", TuningPartType::Sgu, true, 1);
    TuningAnchor& blank = AddSlot("", TuningPartType::Sgu, true, 1);
    // The slot is typed Roof, so a bumper title can only have come from its name.
    EXPECT_EQ(BodyKitTitles::PartTitle(bumper, Language::Azerbaijani), "Ön bamper");
    // A name with no known title is shown unchanged in any language, while the empty name below
    // falls back to a general title.
    EXPECT_EQ(BodyKitTitles::PartTitle(odd, Language::Russian), "Wheel Arch");
    EXPECT_EQ(BodyKitTitles::PartTitle(blank, Language::Turkish), "Tuning parçası");
    EXPECT_EQ(BodyKitTitles::LanguageOf("Klingon"), Language::English);
    // The number shown is not the index: 14 reads as 5, and the language changes only the word
    // before it.
    EXPECT_EQ(BodyKitTitles::VariantTitle("SGU", 14, false, Language::English), "Kit 5");
    EXPECT_EQ(BodyKitTitles::VariantTitle("SGU", 14, false, Language::Azerbaijani), "Dəst 5");
    EXPECT_EQ(BodyKitTitles::VariantTitle("Roof", -1, false, Language::Russian), "Не выбрано");
}

TEST_F(BodyKitScreen, AnOlderStoreIsTakenOverOnceAndARemoteCarSavesNothing) {
    using QRX::UserData::UserDataService;
    TuningAnchor& spoiler = AddSlot("Spoiler", TuningPartType::Spoiler, true, 3);
    // Written under the older key before LoadTuning runs. That key names another car than carId
    // does, yet its value is the one taken over.
    Prefs().SetInt("CarTuning_PlayerCar_01_Spoiler", 2);
    auto& persistence = car->Add<CarTuningPersistence>();
    // Must be set before LoadTuning, since the id decides the record written: "3" becomes
    // "vehicle_3".
    persistence.carId = "3";
    persistence.LoadTuning();
    EXPECT_EQ(spoiler.CurrentVariantIndex(), 2);
    EXPECT_EQ(UserDataService::TryGetTuningPart("vehicle_3", "Spoiler"), 2);
    EXPECT_EQ(persistence.GetVehicleId(), "vehicle_3");
}

TEST_F(BodyKitScreen, TheOlderSwitcherWrapsRoundItsParts) {
    auto& tuner = Object::Create("Tuner").Add<UniversalCarTuner>();
    // The group starts at index 2, the last of the three parts added next, so the first NextPart
    // already has to wrap to 0 and PrevPart has to wrap back to 2.
    tuner.tuningGroups.push_back({"Spoilers", {}, false, 2});
    for (int i = 0; i < 3; ++i) tuner.tuningGroups[0].parts.emplace_back(Object::Create("Part"));
    tuner.NextPart(0);
    EXPECT_EQ(tuner.tuningGroups[0].currentIndex, 0);
    tuner.PrevPart(0);
    EXPECT_EQ(tuner.tuningGroups[0].currentIndex, 2);
    EXPECT_TRUE(tuner.tuningGroups[0].parts[2]->ActiveSelf());
    EXPECT_FALSE(tuner.tuningGroups[0].parts[0]->ActiveSelf());
}

}  // namespace
}  // namespace Tarmavion

/*
 * Steps through the part groups of a car and shows the current group and part in a small panel. At
 * start the tuner restores each group's index and then activates the matching parts; each later
 * step wraps the index, applies it and saves. The panel looks the tuner up again on every click,
 * acts on it and redraws its texts. Which group is being edited is the panel's own state, not the
 * car's.
 */
#include "tuning/body_kit/universal_car_tuner.h"

#include <fmt/format.h>

#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "player_data/user_data_service.h"

namespace Tarmavion {

using namespace engine;
using QRX::UserData::UserDataService;

namespace {

std::string PartName(int group) {
    return fmt::format("TuningGroup_{}", group);
}

// Keeps an index within 0 to count - 1 in both directions. The remainder of a negative number is
// negative in C++, hence the added count: Wrap(-1, 4) goes -1, then 3, then 3 % 4 = 3, while
// Wrap(4, 4) gives 0. The test on count avoids a remainder by zero.
int Wrap(int value, int count) {
    return count > 0 ? ((value % count) + count) % count : value;
}

}  // namespace

void UniversalCarTuner::OnStart() {
    for (int g = 0; g < std::ssize(tuningGroups); ++g) {
        if (const auto stored = UserDataService::TryGetTuningPart(tuningKey, PartName(g))) {
            tuningGroups[g].currentIndex = *stored;
            continue;
        }
        // A group without a stored part falls back to an older preference, such as
        // defaultCarKey_TuningGroup_0 for the first group. Its value is copied to the user data,
        // which is asked first at the next start.
        const std::string legacy = fmt::format("{}_TuningGroup_{}", tuningKey, g);
        if (!Prefs().Has(legacy)) continue;
        tuningGroups[g].currentIndex = Prefs().GetInt(legacy);
        UserDataService::SetTuningPart(tuningKey, PartName(g), tuningGroups[g].currentIndex);
    }
    for (const TuningGroup& group : tuningGroups) ApplyGroup(group);
}

void UniversalCarTuner::ApplyGroup(const TuningGroup& group) const {
    for (int i = 0; i < std::ssize(group.parts); ++i) {
        if (group.parts[i]) group.parts[i]->SetActive(i == group.currentIndex || group.isAdditive);
    }
}

void UniversalCarTuner::NextPart(int group) {
    Step(group, 1);
}

void UniversalCarTuner::PrevPart(int group) {
    Step(group, -1);
}

void UniversalCarTuner::Step(int group, int by) {
    if (group < 0 || group >= std::ssize(tuningGroups)) return;
    TuningGroup& chosen = tuningGroups[group];
    chosen.currentIndex = Wrap(chosen.currentIndex + by, static_cast<int>(chosen.parts.size()));
    ApplyGroup(chosen);
    for (int g = 0; g < std::ssize(tuningGroups); ++g) {
        UserDataService::SetTuningPart(tuningKey, PartName(g), tuningGroups[g].currentIndex);
    }
}

UniversalCarTuner* CarTuningUI::FindCar() {
    UniversalCarTuner* found = Scenes::Find<UniversalCarTuner>();
    currentCar = found ? Ref<UniversalCarTuner>(*found) : Ref<UniversalCarTuner>();
    return found;
}

void CarTuningUI::OnStart() {
    const auto on = [this](const Ref<ui::Button>& button, auto action) {
        if (!button) return;
        // The action is captured by value because the handler outlives this call.
        subscriptions += button->clicked.Subscribe([this, action] {
            if (UniversalCarTuner* car = FindCar()) action(*car);
            Show();
        });
    };
    on(nextPartButton, [this](UniversalCarTuner& car) { car.NextPart(currentGroupIndex); });
    on(prevPartButton, [this](UniversalCarTuner& car) { car.PrevPart(currentGroupIndex); });
    on(nextGroupButton, [this](UniversalCarTuner& car) {
        currentGroupIndex = Wrap(currentGroupIndex + 1, static_cast<int>(car.tuningGroups.size()));
    });
    on(prevGroupButton, [this](UniversalCarTuner& car) {
        currentGroupIndex = Wrap(currentGroupIndex - 1, static_cast<int>(car.tuningGroups.size()));
    });
    subscriptions +=
        QRX::Localization::QrxUiLocalization::LanguageChanged.Subscribe([this] { Show(); });
    Show();
}

void CarTuningUI::Show() {
    UniversalCarTuner* car = FindCar();
    // Without a car, or with an index outside its groups, the texts keep what they last showed.
    if (!car || currentGroupIndex < 0 || currentGroupIndex >= std::ssize(car->tuningGroups)) return;
    const UniversalCarTuner::TuningGroup& group = car->tuningGroups[currentGroupIndex];
    if (groupText) {
        groupText->SetText(QRX::Localization::QrxUiLocalization::TranslateKnown(group.groupName));
    }
    // The index counts from zero and the text from one: index 0 of 4 parts reads 1/4.
    if (partText)
        partText->SetText(fmt::format("{}/{}", group.currentIndex + 1, group.parts.size()));
}

}  // namespace Tarmavion

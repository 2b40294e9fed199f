/*
 * Runs the body-kit screen, with a column of categories for the car's slots and a row of options
 * for the chosen slot. Setting a car while the column is visible rebuilds it and selects its first
 * slot; selecting a slot focuses the camera and builds the options. Picking an option applies the
 * variant, saves through the car's persistence component if it has one, and repaints. Option
 * buttons, variant indexes and installed marks are parallel lists, so one position must mean the
 * same option in all three.
 */
#include "tuning/body_kit/car_tuning_ui_manager.h"

#include "appearance/body_kit/part_name.h"
#include "appearance/body_kit/tuning_anchor.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/ui/box.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "shell/garage/orbit_camera.h"
#include "shell/tuning_ui_theme.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "tuning/body_kit/body_kit_titles.h"
#include "tuning/body_kit/car_tuning_persistence.h"
#include "tuning/body_kit/tuning_category_button.h"
#include "vehicle_sim/car/car_controller.h"
#include "wire/motion/sgu_catalog.h"

namespace Tarmavion {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace {

constexpr Color NormalColor = TuningUiTheme::Control;

BodyKitTitles::Language CurrentLanguage() {
    return BodyKitTitles::LanguageOf(QrxUiLocalization::CurrentLanguage());
}

// Type or name is enough, so a badge slot that carries some other type is still recognised.
bool IsBadge(const TuningAnchor& slot) {
    const std::string name = NormalizedPartName(slot.partName);
    return slot.partType == TuningPartType::TrunkBadge || slot.partType == TuningPartType::Shild ||
           name == "shild" || name == "trunkbadge" || name == "trunkbagde";
}

/// The first label under the button takes the text and covers the button.
void SetButtonText(Object& button, std::string_view text) {
    const auto labels = button.GetAllInChildren<ui::Label>(Inactive::Include);
    if (labels.empty()) return;
    ui::Label& label = *labels.front();
    if (label.Text() != text) label.SetText(text);
    Object& object = label.Owner();
    object.SetLocalScale(Vec3(1.0f));
    object.SetLocalRotation(Quat());
    ui::Box& box = label.GetBox();
    // With the anchors at opposite corners the extra size is relative to the button, so the label
    // comes out 20 narrower and 12 lower than it.
    box.SetAnchors({0, 0}, {1, 1});
    box.SetAnchoredPosition({0, 0});
    box.SetExtraSize({-20, -12});
}

// Selected and unselected buttons get the same colours; the outline alone tells them apart.
void Paint(Object& button, bool outlined) {
    if (auto* control = button.Get<ui::Button>()) {
        control->colors = TuningUiTheme::Colors(Colors::White);
        if (auto* graphic =
                control->targetGraphic ? control->targetGraphic.Get() : button.Get<ui::Graphic>()) {
            graphic->color = NormalColor;
        }
    }
    if (auto* outline = button.Get<ui::Outline>(); outline && outline->Enabled() != outlined) {
        outline->SetEnabled(outlined);
    }
}

/// Sets one side of a box whose anchors meet on that axis.
void SetLength(ui::Box& box, int axis, float length) {
    Vec2 extra = box.ExtraSize();
    extra[axis] = length;
    box.SetExtraSize(extra);
}

}  // namespace

void CarTuningUIManager::OnCreate() {
    if (!tuningCamera) {
        if (SmartOrbitCamera* camera = Scenes::Find<SmartOrbitCamera>()) tuningCamera = *camera;
    }
    // Raises a smaller configured distance to the minimum: 0.8 becomes 1.2.
    focusDistance = std::max(focusDistance, 1.2f);
}

void CarTuningUIManager::OnEnable() {
    notices += Traxvel_CarControllerV3::OnTraxvelPlayerSpawned.Subscribe(
        [this](Traxvel_CarControllerV3& car) {
            const Traxvel_CarControllerV3* active = TarmavionVehicleRuntime::ActiveVehicle();
            // While the player has an active car, the spawn of another one must not take over the
            // screen. With no active car the spawned one is accepted.
            if (active && active != &car) return;
            SetCurrentCar(car.Owner().GetInChildren<CarTuningAnchors>(Inactive::Include));
        });
    notices += QrxUiLocalization::LanguageChanged.Subscribe([this] {
        if (!IsOpen() || !currentCar || !selectedSlot) return;
        // A language change rewrites captions on the existing buttons, so the chosen slot and
        // option survive it.
        RefreshCategoryVisuals();
        RefreshOptionVisuals();
    });
    OpenTuning();
}

void CarTuningUIManager::OnDisable() {
    // The handlers hold this object and are subscribed again on each enable; keeping the old ones
    // would run them twice.
    notices.Clear();
    if (tuningCamera) tuningCamera->RestoreDefaultFocus();
}

bool CarTuningUIManager::IsOpen() const {
    return ActiveAndEnabled();
}

void CarTuningUIManager::AutoFindCar() {
    Traxvel_CarControllerV3* car = TarmavionVehicleRuntime::ActiveVehicle();
    if (!car) car = Scenes::Find<Traxvel_CarControllerV3>();
    SetCurrentCar(car ? car->Owner().GetInChildren<CarTuningAnchors>(Inactive::Include) : nullptr);
}

void CarTuningUIManager::SetCurrentCar(CarTuningAnchors* car) {
    currentCar = car ? Ref<CarTuningAnchors>(*car) : Ref<CarTuningAnchors>();
    // The old selection belongs to the previous car. It is dropped before the rebuild, because a
    // car without categories selects nothing new.
    selectedSlot = nullptr;
    if (IsOpen() && categoryContent && categoryContent->Owner().ActiveInHierarchy()) {
        BuildCategories();
    }
}

void CarTuningUIManager::OpenTuning() {
    // AutoFindCar ends in SetCurrentCar, which builds the categories itself when the list is
    // visible, so returning here avoids a second build.
    if (!currentCar) return AutoFindCar();
    BuildCategories();
}

void CarTuningUIManager::CloseTuning() {
    // The current car is kept, so opening again builds its categories without a new search.
    selectedSlot = nullptr;
    selectedOption = -1;
    installedMarks.clear();
    optionIndexes.clear();
    if (tuningCamera) tuningCamera->RestoreDefaultFocus();
    categories.clear();
    ClearContainer(categoryContent, categoryButtons);
    ClearContainer(optionsContent, optionButtons);
}

void CarTuningUIManager::ClearContainer(const Ref<ui::Box>& container,
                                        std::vector<Ref<Object>>& buttons) {
    for (const Ref<Object>& button : buttons) {
        if (button) button->Destroy();
    }
    buttons.clear();
    if (!container) return;
    // Children that are not in the list go too, so nothing that must last may be placed under a
    // container.
    for (Object& child : container->Owner().Children()) child.Destroy();
}

void CarTuningUIManager::BuildCategories() {
    categories.clear();
    ClearContainer(categoryContent, categoryButtons);
    ClearContainer(optionsContent, optionButtons);
    // The check follows the clearing, so a failed build leaves empty lists and not the buttons of
    // the previous car.
    if (!currentCar || !categoryContent || !categoryTemplate) {
        return LogWarning("CarTuningUIManager: category UI or current car is not configured.");
    }
    const auto language = CurrentLanguage();
    for (const Ref<TuningAnchor>& slot : currentCar->GetAnchors()) {
        if (!slot || slot->variants.empty() || IsBadge(*slot)) continue;
        // Counts the categories shown and not the anchors, so skipped slots leave no gap in the
        // column.
        const int n = static_cast<int>(categories.size());
        Object& button = categoryTemplate->Instantiate(&categoryContent->Owner());
        button.SetActive(true);
        button.SetLocalScale(Vec3(1.0f));
        button.SetLocalRotation(Quat());
        button.SetName("Category " + slot->partName);
        auto* category = button.Get<TuningCategoryButton>();
        const std::string caption = "<b>" + BodyKitTitles::PartTitle(*slot, language) + "</b>";
        if (category) {
            category->Bind(*slot, caption);
        } else {
            SetButtonText(button, caption);
        }
        ui::Box& box = ui::Box::Of(button);
        box.SetAnchors({0, 1}, {1, 1});
        box.SetPivot({0.5f, 1.0f});
        box.SetExtraSize({-16.0f, categoryButtonHeight});
        // Positions run down from the top edge. With a height of 60 and a spacing of 8, the third
        // button (n = 2) sits at -8 - 68 * 2 = -144.
        box.SetAnchoredPosition({0.0f, -8.0f - (categoryButtonHeight + categorySpacing) * n});
        if (auto* control = button.Get<ui::Button>()) {
            // The handler keeps its own copy of the slot's Ref, as the loop variable is gone by
            // the time of a click.
            control->Bind("Select", [this, chosen = slot] { SelectSlot(chosen.Get()); });
        }
        categoryButtons.emplace_back(button);
        categories.push_back(
            {slot, category ? Ref<TuningCategoryButton>(*category) : Ref<TuningCategoryButton>(),
             button});
    }
    // Three categories of height 60 with a spacing of 8 need 68 * 3 + 16 = 220, which leaves 16
    // below the last button.
    SetLength(*categoryContent, 1,
              std::max(0.0f, (categoryButtonHeight + categorySpacing) *
                                     static_cast<float>(categories.size()) +
                                 16.0f));
    if (!categories.empty()) SelectSlot(categories.front().slot.Get());
}

// Finds the middle of the box around the car's renderers, hidden ones included. The caller must
// have checked that there is a current car.
Vec3 CarTuningUIManager::VisualCentre() const {
    std::optional<Bounds> all;
    for (Renderer* renderer : currentCar->Owner().GetAllInChildren<Renderer>(Inactive::Include)) {
        // Particles and trails can reach far from the body and would pull the centre away from it.
        if (renderer->Kind() == RendererKind::Particles ||
            renderer->Kind() == RendererKind::Trail) {
            continue;
        }
        // The first renderer starts the box; starting from an empty box at the origin would draw
        // the origin into the result.
        if (all) {
            all->Encapsulate(renderer->WorldBounds());
        } else {
            all = renderer->WorldBounds();
        }
    }
    return all ? all->center : currentCar->Owner().Position();
}

void CarTuningUIManager::SelectSlot(TuningAnchor* slot) {
    if (!slot) return;
    selectedSlot = *slot;
    // Both selection fields must be set before BuildOptions, whose final repaint reads them. At -1
    // no option is outlined.
    selectedOption = -1;
    if (tuningCamera && currentCar) {
        tuningCamera->FocusOn(&slot->Owner(), VisualCentre(), focusDistance);
    }
    RefreshCategoryVisuals();
    BuildOptions(*slot);
}

void CarTuningUIManager::RefreshCategoryVisuals() {
    const auto language = CurrentLanguage();
    for (const Category& category : categories) {
        if (!category.slot || !category.object) continue;
        const std::string caption =
            "<b>" + BodyKitTitles::PartTitle(*category.slot, language) + "</b>";
        const bool selected = category.slot == selectedSlot;
        if (category.button) {
            category.button->SetCaption(caption);
            category.button->SetSelected(selected);
            Paint(*category.object, selected);
        } else {
            SetButtonText(*category.object, caption);
            Paint(*category.object, selected);
        }
    }
}

void CarTuningUIManager::BuildOptions(TuningAnchor& slot) {
    ClearContainer(optionsContent, optionButtons);
    installedMarks.clear();
    optionIndexes.clear();
    if (!optionsContent || !optionTemplate) return;

    std::vector<int> indexes;
    // Indexes follow VariantTitle. With a stock part the variants count from 0, so three give 0,
    // 1, 2. Without one, 0 stands for the bare slot and three variants give 0, 1, 2, 3.
    if (!slot.hasDefaultPart) indexes.push_back(0);
    for (int position = 0; position < std::ssize(slot.variants); ++position) {
        const int index = slot.hasDefaultPart ? position : position + 1;
        // Leaving out unavailable sirens makes gaps. If 2 is missing from 0 to 3, the third button
        // stands for index 3, which is why positions and indexes are stored apart.
        if (slot.partType == TuningPartType::Sgu &&
            !QRX::Multiplayer::SguCatalog::IsAvailable(index)) {
            continue;
        }
        indexes.push_back(index);
    }
    for (int k = 0; k < std::ssize(indexes); ++k) {
        Object& button = optionTemplate->Instantiate(&optionsContent->Owner());
        button.SetActive(true);
        button.SetName("Option " + std::to_string(indexes[k]));
        Object* mark = button.FindDescendant("Installed Mark");
        if (mark) {
            mark->SetActive(false);
        } else {
            LogError(
                "CarTuningUIManager: the option button template has no \"Installed Mark\" "
                "object, so the installed variant is not marked.");
        }
        ui::Box& box = ui::Box::Of(button);
        box.SetAnchor({0.0f, 0.5f});
        box.SetPivot({0.0f, 0.5f});
        box.SetExtraSize({optionButtonWidth, OptionButtonHeight});
        box.SetAnchoredPosition({(optionButtonWidth + optionSpacing) * k, 0.0f});
        // The click passes the button's position, and PickOption turns it into a variant index
        // through optionIndexes.
        if (auto* control = button.Get<ui::Button>())
            control->Bind("Pick", [this, k] { PickOption(k); });
        optionButtons.emplace_back(button);
        optionIndexes.push_back(indexes[k]);
        // An empty Ref is added when the mark is missing, to keep this list in step with the other
        // two.
        installedMarks.emplace_back(mark ? Ref<Object>(*mark) : Ref<Object>());
    }
    const float count = static_cast<float>(indexes.size());
    // Spacing lies between buttons only: four of width 200 with a spacing of 10 take 800 + 30 =
    // 830. The max stops an empty row from coming out negative.
    SetLength(*optionsContent, 0,
              optionButtonWidth * count + optionSpacing * std::max(0.0f, count - 1.0f));
    RefreshOptionVisuals();
}

int CarTuningUIManager::InstalledIndex(const TuningAnchor& slot) const {
    // The slot's own record comes first. If it has none, the first variant object that is switched
    // on counts as installed, numbered as in BuildOptions.
    if (slot.CurrentVariantIndex() >= 0) return slot.CurrentVariantIndex();
    for (int position = 0; position < std::ssize(slot.variants); ++position) {
        const Ref<Object>& variant = slot.variants[position];
        if (variant && variant->ActiveSelf()) return slot.hasDefaultPart ? position : position + 1;
    }
    // No option has index -1, so no mark is shown; 0 marks the "No part" option.
    return slot.hasDefaultPart ? -1 : 0;
}

void CarTuningUIManager::RefreshOptionVisuals() {
    if (!selectedSlot) return;
    const auto language = CurrentLanguage();
    const int installed = InstalledIndex(*selectedSlot);
    for (int k = 0; k < std::ssize(optionButtons); ++k) {
        if (!optionButtons[k]) continue;
        SetButtonText(*optionButtons[k],
                      BodyKitTitles::VariantTitle(selectedSlot->partName, optionIndexes[k],
                                                  selectedSlot->hasDefaultPart, language));
        // Outline and mark are independent: the outline follows the last click, the mark what the
        // slot holds. Just after a slot is selected there can be a mark without an outline.
        Paint(*optionButtons[k], k == selectedOption);
        if (installedMarks[k]) installedMarks[k]->SetActive(optionIndexes[k] == installed);
    }
}

void CarTuningUIManager::PickOption(int position) {
    if (!selectedSlot || !currentCar || position < 0 || position >= std::ssize(optionIndexes)) {
        return;
    }
    selectedOption = position;
    // The variant must be applied before the save, since SaveTuning reads the current index from
    // the slots.
    selectedSlot->ApplyVariant(optionIndexes[position], &currentCar->Owner());
    // A car without this component still shows the variant, but nothing is stored.
    if (auto* persistence = currentCar->Owner().Get<CarTuningPersistence>()) {
        persistence->SaveTuning();
    }
    RefreshCategoryVisuals();
    // The mark is worked out again from the slot itself, so it shows what the slot reports after
    // the call and not merely what was clicked.
    RefreshOptionVisuals();
}

}  // namespace Tarmavion

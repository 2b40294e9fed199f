#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"

namespace Tarmavion {

class CarTuningAnchors;
class SmartOrbitCamera;
class TuningAnchor;
class TuningCategoryButton;
class Traxvel_CarControllerV3;

/// The garage's body-kit screen: one category button for each slot of the car, and for the chosen
/// slot a row of its variants with the installed one marked. A pick is shown and saved at once,
/// and the garage camera turns toward the slot.
class CarTuningUIManager final : public engine::Component,
                                 public QRX::Localization::IQrxLocalizationOwner {
public:
    engine::Ref<engine::ui::Box> categoryContent, optionsContent;
    engine::TemplatePtr categoryTemplate, optionTemplate;
    engine::Ref<CarTuningAnchors> currentCar;
    engine::Ref<SmartOrbitCamera> tuningCamera;
    float focusDistance = 3.2f;  ///< metres, at least 1.2
    float categoryButtonHeight = 72.0f;
    float categorySpacing = 10.0f;
    float optionButtonWidth = 220.0f;
    float optionSpacing = 16.0f;
    static constexpr float OptionButtonHeight = 132.0f;

    void OpenTuning();
    void CloseTuning();
    void SetCurrentCar(CarTuningAnchors* car);
    void AutoFindCar();

    void SelectSlot(TuningAnchor* slot);
    void PickOption(int position);

    TuningAnchor* SelectedSlot() const { return selectedSlot.Get(); }
    int SelectedOption() const { return selectedOption; }
    const std::vector<int>& OptionIndexes() const { return optionIndexes; }

private:
    struct Category {
        engine::Ref<TuningAnchor> slot;
        engine::Ref<TuningCategoryButton> button;  ///< may be missing
        engine::Ref<engine::Object> object;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void BuildCategories();
    void RefreshCategoryVisuals();
    void BuildOptions(TuningAnchor& slot);
    void RefreshOptionVisuals();
    void ClearContainer(const engine::Ref<engine::ui::Box>& container,
                        std::vector<engine::Ref<engine::Object>>& buttons);
    int InstalledIndex(const TuningAnchor& slot) const;
    engine::Vec3 VisualCentre() const;
    bool IsOpen() const;

    std::vector<engine::Ref<engine::Object>> categoryButtons, optionButtons;
    std::vector<Category> categories;
    std::vector<int> optionIndexes;
    std::vector<engine::Ref<engine::Object>> installedMarks;
    engine::Ref<TuningAnchor> selectedSlot;
    int selectedOption = -1;
    engine::Subscriptions notices;
};

}  // namespace Tarmavion

#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion {

/// The older body-kit switcher: groups of part objects on a car, stepped through one at a time,
/// with each group's choice saved under the car's key.
class UniversalCarTuner final : public engine::Component {
public:
    struct TuningGroup {
        std::string groupName;
        std::vector<engine::Ref<engine::Object>> parts;
        bool isAdditive = false;  ///< keeps every part shown
        int currentIndex = 0;
    };

    std::vector<TuningGroup> tuningGroups;
    std::string tuningKey = "defaultCarKey";  ///< the car id it saves under

    void NextPart(int group);
    void PrevPart(int group);

private:
    void OnStart() override;
    void ApplyGroup(const TuningGroup& group) const;
    void Step(int group, int by);
};

/// Four buttons and two texts that drive the scene's `UniversalCarTuner`.
class CarTuningUI final : public engine::Component {
public:
    engine::Ref<engine::ui::Button> nextPartButton, prevPartButton, nextGroupButton,
        prevGroupButton;
    engine::Ref<engine::ui::Label> groupText, partText;
    int currentGroupIndex = 0;

private:
    void OnStart() override;
    void OnDestroy() override { subscriptions.Clear(); }
    UniversalCarTuner* FindCar();
    void Show();

    engine::Ref<UniversalCarTuner> currentCar;
    engine::Subscriptions subscriptions;
};

}  // namespace Tarmavion

#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/template.h"

namespace Tarmavion {

class TarmavionDriveSessionController;

/// Puts a car's own piece of UI on a canvas whenever the player's car changes.
class UICarCanvasManager_ByActiveCar final : public engine::Component {
public:
    struct IndexedCarUI {
        int carIndex = 0;  ///< in the roster
        engine::TemplatePtr uiTemplate;
    };

    std::vector<IndexedCarUI> carUIs;
    engine::Ref<engine::Object> canvasParent;
    engine::Ref<TarmavionDriveSessionController> driveSession;  ///< found when unset

private:
    void OnEnable() override;
    void OnDisable() override { spawns.Reset(); }
    void OnStart() override;
    void Show(int carIndex);

    engine::Ref<engine::Object> currentUI;
    int lastIndex = -1;
    engine::Subscription spawns;
};

}  // namespace Tarmavion

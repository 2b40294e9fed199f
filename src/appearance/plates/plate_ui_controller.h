#pragma once

#include "appearance/plates/plate_manager.h"
#include "engine/core/signal.h"
#include "engine/ui/ui_fwd.h"

#include <string>
#include <vector>

namespace Tarmavion {

/// The garage's decorative plate screen: a style list, a plate at either end, removal, and
/// buttons that nudge and turn both plates, each press saved.
class PlateUIController final : public engine::Component {
public:
    engine::Ref<engine::ui::DropDown> styleDropdown;
    engine::Ref<engine::ui::Button> spawnFrontButton, spawnRearButton, deleteButton;
    engine::Ref<engine::ui::Button> moveLeftButton, moveRightButton, moveUpButton, moveDownButton;
    engine::Ref<engine::ui::Button> moveForwardButton, moveBackwardButton;
    engine::Ref<engine::ui::Button> rotateLeftButton, rotateRightButton, rotateUpButton,
        rotateDownButton;
    engine::Ref<PlateManager> manager;
    /// Phrase keys of the styles' names, shown in the list in the player's language.
    std::vector<std::string> styleNames;

    static constexpr float MoveStep = 0.01f;  ///< metres
    static constexpr float TurnStep = 1.0f;   ///< degrees

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void ShowStyleNames();
    int Style() const;
    void Do(void (PlateManager::*operation)(engine::Vec3), engine::Vec3 amount);

    engine::Subscriptions clicks;
    engine::Subscription languages;
};

}  // namespace Tarmavion

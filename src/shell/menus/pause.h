#pragma once

#include "engine/core/signal.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion {

class SettingsPanelHost;

/// One button stops game time and the other starts it again.
class TwoButtonPauseController final : public engine::Component {
public:
    engine::Ref<engine::ui::Button> pauseButton, resumeButton;

private:
    void OnStart() override;

    engine::Subscriptions clicks;
};

/// Shows a panel and holds the sound while the controller beside it has the game paused. Escape
/// steps in and out, and leaving the application pauses too.
class PauseMenu final : public engine::Component {
public:
    engine::Ref<engine::Object> panel;
    engine::Ref<SettingsPanelHost> settings;

    void Leave(std::string_view sceneName);

private:
    void OnStart() override;
    void OnFrame() override;
    void OnApplicationPause(bool paused) override;
    void Show(bool shown);

    engine::Ref<TwoButtonPauseController> controller;
    engine::Subscriptions clicks;
};

}  // namespace Tarmavion

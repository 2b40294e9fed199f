#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion {

/// Sits in the first scene: fixes the frame rate, and after a moment asks for the first level.
class InitialGameLoader final : public engine::Component {
public:
    std::string firstLevelName = "MainCity";
    // Each of these may be absent.
    engine::Ref<engine::ui::Slider> progressBar;
    engine::Ref<engine::ui::Label> loadingText, statusText;

private:
    void OnCreate() override;
    void OnStart() override;
    engine::Routine LoadFirstLevel();
};

}  // namespace Tarmavion

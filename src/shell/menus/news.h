#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion {

/// Fetches a feed {"body", "preview", "image"} into a button and the panel that it opens. Until the
/// feed has come, and whenever it fails, there is no button.
class SimpleNewsOne final : public engine::Component {
public:
    std::string jsonUrl;
    engine::Ref<engine::ui::Button> newsButton, closeBtn;
    engine::Ref<engine::ui::Image> buttonImage, bodyPic;
    engine::Ref<engine::ui::CanvasGroup> panelGroup;
    engine::Ref<engine::ui::Label> bodyText;
    float fallbackHeight = 200.0f;  ///< of the text

    void ShowPanel() { SetShown(true); }
    void HidePanel() { SetShown(false); }

private:
    void OnCreate() override;
    void OnStart() override;
    void SetShown(bool shown);
    engine::Routine FetchNews();
    engine::Routine FetchPicture(std::string address, engine::Ref<engine::ui::Image> image);

    engine::Subscriptions clicks;
};

}  // namespace Tarmavion

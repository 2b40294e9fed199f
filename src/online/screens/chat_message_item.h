#pragma once

#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"

namespace engine::ui {
class LayoutSize;
class Image;
}  // namespace engine::ui

namespace QRX::Multiplayer {

/// One line of the room chat as a bubble: a player's line under their name, or a system line
/// (someone came or went) centred without a bubble. What players write is shown as typed.
class QrxChatMessageItem final : public engine::Component,
                                 public Localization::IQrxLocalizationOwner {
public:
    engine::Ref<engine::ui::Label> nicknameText, messageText;
    engine::Ref<engine::ui::Image> bubble;  ///< else the image behind the message text

    void Bind(std::string_view nickname, std::string_view message, bool isSystem);

private:
    void OnCreate() override;
    void RecordTemplate();
    void FitHeight(bool isSystem);

    bool recorded = false;
    engine::Ref<engine::ui::LayoutSize> layoutElement;
    engine::Color bubbleColor, messageColor;
    engine::Vec2 bubbleAnchorMin{0.0f}, bubbleAnchorMax{1.0f};
    engine::Vec2 messageOffsetMin{0.0f}, messageOffsetMax{0.0f};
    float messageFontSize = 0.0f;
};

}  // namespace QRX::Multiplayer

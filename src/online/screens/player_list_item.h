#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"

namespace QRX::Multiplayer {

/// One player of a room's player list: position, nickname and ping. Nicknames are the players'
/// own, so the global re-translation leaves the row alone.
class QrxPlayerListItem final : public engine::Component,
                                public Localization::IQrxLocalizationOwner {
public:
    engine::Ref<engine::ui::Label> nicknameText;
    engine::Ref<engine::ui::Label> pingText;  ///< optional
    engine::Color localPlayerColor{1.0f, 0.64f, 0.035f, 1.0f};
    engine::Color remotePlayerColor{1.0f, 1.0f, 1.0f, 1.0f};

    void Bind(int position, std::string_view nickname, bool isLocal,
              std::optional<std::string_view> ping);
    void Bind(int position, std::string_view nickname, bool isLocal) {
        Bind(position, nickname, isLocal, std::nullopt);
    }

private:
    void OnCreate() override;
};

}  // namespace QRX::Multiplayer

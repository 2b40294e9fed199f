#pragma once

#include <string>

#include "engine/core/field_table.h"
#include "engine/core/signal.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_fwd.h"

/// The main menu's small windows.
namespace Tarmavion {

/// Where the menu may reach out to. An empty address hides what needs it.
struct MenuLinks {
    static constexpr const char* ResourcePath = "MenuLinks";

    std::string newsFeed, connectivityProbe, channel;
};

constexpr auto Fields(std::type_identity<MenuLinks>) {
    using engine::Member;
    using R = MenuLinks;
    return std::tuple{
        Member("newsFeed", &R::newsFeed),
        Member("connectivityProbe", &R::connectivityProbe),
        Member("channel", &R::channel),
    };
}

/// Shows the release notes once for each version, and holds game time meanwhile.
class UpdateNewsPanel final : public engine::Component {
public:
    static constexpr const char* KEY = "LVS";

    engine::Ref<engine::Object> panel;
    engine::Ref<engine::ui::Label> titleText, bodyText;
    engine::Ref<engine::ui::Button> closeBtn;
    std::string newsText;

    void Close();

private:
    void OnStart() override;

    engine::Subscription clicks;
};

/// Shows a panel once on each device.
class FirstTimeLaunch final : public engine::Component {
public:
    static constexpr const char* FirstLaunchKey = "HasLaunchedBefore";

    engine::Ref<engine::Object> firstTimePanel;

    void OnClosePanel() { firstTimePanel->SetActive(false); }

private:
    void OnStart() override;
};

/// Warns when an address does not answer. It asks as the menu opens.
class InternetCheckPopup final : public engine::Component {
public:
    int timeout = 2;  ///< seconds
    std::string testUrl;
    engine::Ref<engine::Object> noInternetPopup;
    engine::Ref<engine::ui::Label> messageText;

    void CheckInternetConnection();
    void ClosePopup();

private:
    void OnStart() override { CheckInternetConnection(); }
    engine::Routine Probe();
};

}  // namespace Tarmavion

namespace QRX::Menu {

/// Asks before it opens the game's channel outside the game.
class ChannelLinkMenu final : public engine::Component {
public:
    std::string ChannelUrl;
    engine::Ref<engine::Object> confirmationWindow;

    void ShowConfirmation();
    void Confirm();
    void Cancel();

private:
    void OnDisable() override { Cancel(); }
};

}  // namespace QRX::Menu

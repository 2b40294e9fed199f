/*
 * Runs the menu's small windows, each independent of the others. The release notes and the
 * first-launch panel decide at their start from saved preferences, the connection warning waits
 * for a web request, and the channel link waits for the player's confirmation. What differs is
 * when a window counts as seen: the release notes when closed, the first-launch panel as soon as
 * it is shown.
 */
#include "shell/menus/popups.h"

#include "engine/core/log.h"
#include "engine/core/version.h"
#include "engine/input/device.h"
#include "engine/net/http.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace Tarmavion {

void UpdateNewsPanel::OnStart() {
    struct Check {
        bool done = false;
    };
    // The exchange comes first, so the run's one check is spent whatever the version says. With
    // "1.2" saved and "1.3" running, the first start shows the notes and a second start in the
    // same run does not.
    const bool due = !std::exchange(PerRun<Check>().done, true) &&
                     Prefs().GetString(KEY) != ApplicationVersion();
    panel->SetActive(due);
    if (!due) return;
    titleText->SetText(fmt::format("v{}", ApplicationVersion()));
    bodyText->SetText(QrxUiLocalization::TranslateKnown(newsText));
    Time::SetScale(0.0f);
    clicks = closeBtn->clicked.Subscribe([this] { Close(); });
}

void UpdateNewsPanel::Close() {
    panel->SetActive(false);
    // Saved only on closing, so notes still open when the game quits come back in the next run.
    Prefs().SetString(KEY, std::string(ApplicationVersion()));
    Prefs().Flush();
    Time::SetScale(1.0f);
}

void FirstTimeLaunch::OnStart() {
    const bool first = !Prefs().Has(FirstLaunchKey);
    firstTimePanel->SetActive(first);
    if (!first) return;
    // Saved at once, so the panel does not return even if the player quits without closing it.
    Prefs().SetInt(FirstLaunchKey, 1);
    Prefs().Flush();
}

void InternetCheckPopup::CheckInternetConnection() {
    if (!testUrl.empty()) Run(Probe());
}

Routine InternetCheckPopup::Probe() {
    const HttpExchange exchange({.address = testUrl,
                                 .timeoutSeconds = static_cast<float>(timeout),
                                 .followRedirects = true});
    while (!exchange.Done()) co_await NextFrame();
    // Any result but success brings up the warning, a timeout included.
    if (exchange.Response().result == HttpResult::Success)
        co_return LogInfo("Operation completed.");
    if (noInternetPopup) noInternetPopup->SetActive(true);
    if (messageText) messageText->SetText(QrxUiLocalization::Text("NoInternet"));
}

void InternetCheckPopup::ClosePopup() {
    if (noInternetPopup) noInternetPopup->SetActive(false);
}

}  // namespace Tarmavion

namespace QRX::Menu {

void ChannelLinkMenu::ShowConfirmation() {
    // The largest index asks for the last place among the siblings, however many there are.
    confirmationWindow->SetSiblingIndex(std::numeric_limits<int>::max());
    confirmationWindow->SetActive(true);
}

void ChannelLinkMenu::Confirm() {
    // The window closes before the link is raised.
    Cancel();
    Device::Current().openLink.Raise(ChannelUrl);
}

void ChannelLinkMenu::Cancel() {
    if (confirmationWindow) confirmationWindow->SetActive(false);
}

}  // namespace QRX::Menu

/*
 * Keeps one ads manager for the run and routes the provider's signals back to whoever asked for an
 * ad. A request stores its callbacks first and then calls the provider; the reward, close and
 * failure signals, a throw while showing, the timeout and destruction all end in the handlers that
 * take those callbacks out and run them. A stored request also blocks a second one with callbacks
 * for the same format. No ad is shown until the provider has reported success.
 */
#include "shell/ads/ads_manager.h"

#include "engine/core/log.h"
#include "engine/scene/per_run.h"
#include "engine/scene/resources.h"
#include "engine/scene/scenes.h"

namespace Tarmavion {

using namespace engine;

namespace {

struct AdsState {
    Ref<AdsManager> instance;
    bool warnedOfNoManager = false;
};

std::string_view NameOf(AdFormat format) {
    return format == AdFormat::Rewarded ? "rewarded ad" : "interstitial";
}

}  // namespace

void AdsManager::Install() {
    Object::Create("AdsManager").Add<AdsManager>();
}

AdsManager* AdsManager::Instance() {
    return PerRun<AdsState>().instance.Get();
}

bool AdsManager::TryShowRewardedAd(Callback completed, Callback closed) {
    AdsManager* manager = Instance();
    if (!manager || manager->rewarded || !manager->IsReady(AdFormat::Rewarded)) return false;
    // Stored before Show, so that a provider that closes or fails during the call already finds
    // the callbacks.
    manager->rewarded = {std::move(completed), std::move(closed)};
    return manager->Show(AdFormat::Rewarded);
}

bool AdsManager::TryShowInterstitialAd(Callback closed) {
    AdsManager* manager = Instance();
    // Tests whether a request is stored, not whether its callback is callable, so an empty
    // callback blocks a second request too.
    if (!manager || manager->interstitialClosed) return false;
    if (!manager->IsReady(AdFormat::Interstitial)) return false;
    manager->interstitialClosed = std::move(closed);
    // Started before Show, so that a close during that call can stop it.
    manager->fallbackTimer = manager->Run(manager->GiveUpOnInterstitial());
    return manager->Show(AdFormat::Interstitial);
}

bool AdsManager::TryShowInterstitialAd() {
    AdsManager* manager = Instance();
    if (!manager) manager = Scenes::Find<AdsManager>();
    // Warns once for each stretch without a manager: the flag is set while none is found and
    // cleared as soon as one is.
    const bool warned = std::exchange(PerRun<AdsState>().warnedOfNoManager, !manager);
    if (manager) {
        manager->ShowInterstitialAd();
    } else if (!warned) {
        LogWarning("No ads manager was found. The interstitial was skipped.");
    }
    return manager != nullptr;
}

void AdsManager::ShowInterstitialAd() {
    ShowIfLoaded(AdFormat::Interstitial);
}

void AdsManager::ShowRewardedVideoAd() {
    if (!rewarded) ShowIfLoaded(AdFormat::Rewarded);
}

void AdsManager::ShowBannerAd() {
    if (!Available()) return;
    PrepareBanner();
    banner->SetVisible(true);
    if (!banner->IsReady()) banner->Load();
}

void AdsManager::HideBannerAd() {
    if (banner) banner->SetVisible(false);
}

void AdsManager::OnCreate() {
    // The first manager stays. A later one disables and destroys itself without taking over the
    // shared reference.
    if (Instance()) {
        SetEnabled(false);
        return Owner().Destroy();
    }
    PerRun<AdsState>().instance = *this;
    Owner().KeepAcrossScenes();
}

void AdsManager::OnStart() {
    try {
        ConnectProvider();
    } catch (const std::exception& failure) {
        // A throw ends like a failure that the provider reports: it is logged and `initialized`
        // stays false, so no ad is shown.
        OnInitialized(failure.what());
    }
}

void AdsManager::OnDestroy() {
    // The callbacks must not be able to start another ad.
    initialized = false;
    OnClosed(AdFormat::Rewarded);
    OnClosed(AdFormat::Interstitial);
    subscriptions.Clear();
}

void AdsManager::ConnectProvider() {
    provider = Resources::Load<AdsProvider>(AdsProvider::ResourcePath);
    if (!provider) return OnInitialized("There is no provider.");

    subscriptions += provider->rewardEarned.Subscribe([this] { OnRewardEarned(); });
    subscriptions += provider->closed.Subscribe([this](AdFormat format) { OnClosed(format); });
    subscriptions +=
        provider->failedToShow.Subscribe([this](AdFormat format, const std::string& error) {
            LogWarning("The {} failed to show: {}", NameOf(format), error);
            OnClosed(format);
        });
    // Holds a Ref, as the answer may come after the manager has gone.
    provider->Initialize([self = Ref(*this)](const std::optional<std::string>& error) {
        if (self) self->OnInitialized(error);
    });
}

void AdsManager::OnInitialized(const std::optional<std::string>& error) {
    if (error) return LogError("Ads initialisation failed: {}", *error);
    PrepareBanner();
    initialized = true;
    LogInfo("Ads are initialised: {}", provider->Id());
}

void AdsManager::PrepareBanner() {
    if (!banner) {
        // Size and placement are applied only when the banner is first fetched, the position on
        // every call, so a changed bannerPosition takes effect at the next ShowBannerAd.
        banner = &provider->Banner(bannerSize);
        banner->SetPlacement(bannerPlacement);
    }
    banner->SetPosition(bannerPosition);
}

bool AdsManager::IsReady(AdFormat format) const {
    return Available() && provider->IsReady(format);
}

bool AdsManager::Show(AdFormat format) {
    try {
        const bool isRewarded = format == AdFormat::Rewarded;
        provider->Show(format, isRewarded ? rewardedPlacement : interstitialPlacement);
        return true;
    } catch (const std::exception& failure) {
        LogWarning("The {} could not be shown: {}", NameOf(format), failure.what());
        // Clears the stored request and runs its `closed`, although the caller also gets false.
        // Without this the request would block later ones.
        OnClosed(format);
        return false;
    }
}

void AdsManager::ShowIfLoaded(AdFormat format) {
    if (!Available()) return;
    if (!provider->IsReady(format)) return LogInfo("The {} is not loaded.", NameOf(format));
    Show(format);
}

void AdsManager::OnRewardEarned() {
    LogInfo("The ad's reward was earned: 1 reward");
    if (!rewarded) return;
    // Taken out before the call, so a repeated signal cannot reward twice. The request itself
    // stays until the ad closes.
    if (const Callback completed = std::exchange(rewarded->completed, nullptr)) completed();
}

void AdsManager::OnClosed(AdFormat format) {
    Callback closed;
    if (format == AdFormat::Rewarded) {
        // The request is emptied before its callback runs, so that callback may ask for another
        // ad, and a second close finds nothing to run.
        closed = std::exchange(rewarded, std::nullopt).value_or(RewardedRequest{}).closed;
    } else {
        fallbackTimer.Stop();
        closed = std::exchange(interstitialClosed, std::nullopt).value_or(nullptr);
    }
    if (closed) closed();
}

Routine AdsManager::GiveUpOnInterstitial() {
    // Counts real time, so a game that is paused or slowed does not put off the timeout.
    co_await RealSeconds(InterstitialCallbackTimeout);
    LogWarning("The interstitial's close callback timed out.");
    OnClosed(AdFormat::Interstitial);
}

}  // namespace Tarmavion

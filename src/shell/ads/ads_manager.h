#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/services/ads_provider.h"

namespace Tarmavion {

/// The one manager of the run's ads: turns the provider's notices into the callbacks of whoever
/// asked. It knows nothing of rewards.
///
/// A callback may run after its scene has gone, so it must hold a `Ref` and never a pointer.
class AdsManager final : public engine::Component {
public:
    using Callback = std::function<void()>;

    /// Real seconds after which an interstitial counts as closed, whatever the provider says.
    static constexpr double InterstitialCallbackTimeout = 60.0;

    bool adsEnabled = true;
    engine::Vec2 bannerSize{960.0f, 120.0f};
    engine::Vec2 bannerPosition{0.5f, 0.0f};  ///< shares of the screen
    std::string interstitialPlacement = "interstitial";
    std::string rewardedPlacement = "rewarded";
    std::string bannerPlacement = "banner";

    /// Start-up: makes the manager.
    static void Install();
    /// Null when there is none.
    static AdsManager* Instance();

    // False means that no ad is on screen. `closed` has then not run, unless the provider threw.

    /// `completed` runs when the reward is earned, `closed` when the ad closes or fails to show.
    static bool TryShowRewardedAd(Callback completed, Callback closed);
    /// `closed` runs once: when the ad closes, fails to show or times out.
    static bool TryShowInterstitialAd(Callback closed);

    /// For menu actions that do not wait. True when there is a manager, with or without an ad.
    static bool TryShowInterstitialAd();

    void ShowInterstitialAd();
    void ShowRewardedVideoAd();
    void ShowBannerAd();
    void HideBannerAd();

private:
    struct RewardedRequest {
        Callback completed, closed;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void ConnectProvider();
    void OnInitialized(const std::optional<std::string>& error);
    void PrepareBanner();
    bool Available() const { return adsEnabled && initialized; }
    bool IsReady(engine::AdFormat format) const;
    bool Show(engine::AdFormat format);
    void ShowIfLoaded(engine::AdFormat format);
    void OnRewardEarned();
    void OnClosed(engine::AdFormat format);
    engine::Routine GiveUpOnInterstitial();

    std::shared_ptr<engine::AdsProvider> provider;
    engine::BannerView* banner = nullptr;
    bool initialized = false;
    std::optional<RewardedRequest> rewarded;
    std::optional<Callback> interstitialClosed;
    engine::RoutineHandle fallbackTimer;
    engine::Subscriptions subscriptions;
};

}  // namespace Tarmavion

#pragma once

#include "shell/ads/ads_manager.h"

namespace Tarmavion {

/// Shows an interstitial some of the time.
class InterstitialChance final : public engine::Component {
public:
    float chance = 0.5f;  ///< 0..1

    void ShowInterstitialWithChance();
    /// Whether an ad is on screen; if so, `closed` runs when it has gone.
    static bool TryShowThen(float chance, AdsManager::Callback closed);
};

/// Actions for buttons, which go to the ads manager.
class AdTriggerButtons final : public engine::Component {
public:
    engine::Ref<AdsManager> adsManager;  ///< found when unset

    /// Has no effect, on purpose: no button may bring a banner up.
    void ShsowBanner() {}
    void HideBanner();
    void ShowInterstitial();
    void ShowRewarded();

private:
    void OnCreate() override;
};

}  // namespace Tarmavion

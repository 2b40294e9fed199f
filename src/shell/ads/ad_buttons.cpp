/*
 * Passes button actions and chance-based requests on to the ads manager. The button calls do
 * nothing when no manager is set or found.
 */
#include "shell/ads/ad_buttons.h"

#include "engine/scene/scenes.h"
#include "engine/scene/world.h"

namespace Tarmavion {

using namespace engine;

void InterstitialChance::ShowInterstitialWithChance() {
    if (Rng().Chance(chance)) AdsManager::TryShowInterstitialAd();
}

bool InterstitialChance::TryShowThen(float chance, AdsManager::Callback closed) {
    // When the draw fails, no ad is asked for, and `closed` is dropped without being run.
    return Rng().Chance(chance) && AdsManager::TryShowInterstitialAd(std::move(closed));
}

void AdTriggerButtons::HideBanner() {
    if (adsManager) adsManager->HideBannerAd();
}

void AdTriggerButtons::ShowInterstitial() {
    if (adsManager) adsManager->ShowInterstitialAd();
}

void AdTriggerButtons::ShowRewarded() {
    if (adsManager) adsManager->ShowRewardedVideoAd();
}

void AdTriggerButtons::OnCreate() {
    if (!adsManager) adsManager = Scenes::Find<AdsManager>(Inactive::Include);
}

}  // namespace Tarmavion

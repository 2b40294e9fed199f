#pragma once

#include <memory>

#include "engine/scene/template.h"
#include "engine/services/ads_provider.h"

namespace engine {

class AdCard;

/// Ads that need no network: cards of the game's own, one at a time.
class HouseAds final : public AdsProvider {
public:
    /// A format without a template is never ready.
    struct Cards {
        TemplatePtr rewarded, interstitial;  ///< each with an `AdCard` on its root
        TemplatePtr banner;                  ///< a canvas whose first child is the strip
    };

    explicit HouseAds(Cards cards) : cards(std::move(cards)) {}

    void Initialize(Listener done) override { done(std::nullopt); }
    std::string Id() const override { return "house"; }
    bool IsReady(AdFormat format) const override;
    void Show(AdFormat format, std::string_view placement) override;
    BannerView& Banner(Vec2 size) override;

private:
    const TemplatePtr& CardFor(AdFormat format) const;

    Cards cards;
    Ref<AdCard> showing;
    Subscriptions cardNotices;
    std::unique_ptr<BannerView> banner;
};

}  // namespace engine

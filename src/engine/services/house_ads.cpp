/*
 * Shows ads built from templates and kept across scene loads. Show puts a card on screen and
 * passes its signals on as the provider's own, while `showing` marks it as open until it closes.
 * The banner works apart from this: its settings are stored at any time and reach the screen once
 * Load has built the strip.
 */
#include "engine/services/house_ads.h"

#include "engine/services/ad_card.h"
#include "engine/ui/box.h"

namespace engine {
namespace {

Object& PutOnScreen(const Template& card, std::string_view name) {
    Object& root = card.Instantiate();
    root.SetName(std::string(name));
    root.KeepAcrossScenes();
    return root;
}

class HouseBanner final : public BannerView {
public:
    HouseBanner(TemplatePtr strip, Vec2 size) : strip(std::move(strip)), size(size) {}

    void SetPlacement(std::string_view name) override { placement = name; }
    void SetPosition(Vec2 point) override {
        anchor = point;
        Refresh();
    }
    void SetVisible(bool on) override {
        visible = on;
        Refresh();
    }
    bool IsReady() const override { return static_cast<bool>(root); }
    void Load() override {
        // A second Load adds no second strip. The placement is used only here, as the new object's
        // name.
        if (strip && !root) root = PutOnScreen(*strip, placement);
        Refresh();
    }

private:
    void Refresh() const {
        if (!root) return;
        // The template's root needs a first child with a Box: that child is placed, while the root
        // is switched on and off.
        ui::Box::Of(root->Child(0)).Place(anchor, Vec2(0.0f), size);
        root->SetActive(visible);
    }

    TemplatePtr strip;
    Vec2 size;
    std::string placement;
    Vec2 anchor = ui::Anchor::Bottom;
    bool visible = false;
    Ref<Object> root;
};

}  // namespace

bool HouseAds::IsReady(AdFormat format) const {
    // Interstitial and rewarded ads share `showing`, so an open card of either format makes both
    // unready. A banner needs only its template.
    return CardFor(format) && (format == AdFormat::Banner || !showing);
}

void HouseAds::Show(AdFormat format, std::string_view placement) {
    if (format == AdFormat::Banner || !IsReady(format)) {
        throw std::logic_error("No such ad is ready.");
    }
    // The card must have an AdCard, since its signals are used straight away.
    showing = PutOnScreen(*CardFor(format), placement).Get<AdCard>();
    cardNotices.Clear();
    if (format == AdFormat::Rewarded) {
        cardNotices += showing->finished.Subscribe([this] { rewardEarned.Raise(); });
    }
    cardNotices += showing->closed.Subscribe([this, format] {
        // Emptied before the notice goes out, so a listener that asks IsReady no longer finds this
        // card in the way.
        showing = nullptr;
        closed.Raise(format);
    });
}

BannerView& HouseAds::Banner(Vec2 size) {
    // The first call fixes the strip and the size; later calls return the same view, whatever size
    // they pass.
    if (!banner) banner = std::make_unique<HouseBanner>(cards.banner, size);
    return *banner;
}

const TemplatePtr& HouseAds::CardFor(AdFormat format) const {
    if (format == AdFormat::Banner) return cards.banner;
    return format == AdFormat::Rewarded ? cards.rewarded : cards.interstitial;
}

}  // namespace engine

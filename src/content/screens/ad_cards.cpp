/*
 * Turns the ad settings sheet into a rewarded card, an interstitial card and a banner, with a null
 * template for a format that is switched off. The two cards share one builder, which puts an
 * AdCard on the root first and then hands it the countdown, the bar and both footer groups as they
 * are made.
 */
#include "content/screens/ad_cards.h"

#include "content/screens/title_art.h"
#include "engine/core/sheet.h"
#include "engine/services/ad_card.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

constexpr int AdSortOrder = 31500;  ///< over the loading screen: a menu action may show one
constexpr int BannerSortOrder = 800;

void AddPoster(Node panel) {
    const auto poster = panel.Group("Poster").Grow();
    poster.Add<ui::Mask>().cornerRadius = 14;
    AddDuskSkyline(poster, 0.28f);
    AddLogo(poster, 72).At(Anchor::Top, {0, -12});
    poster.Label("Slogan").Phrase("ads.slogan").At(Anchor::Top, {0, -96});
}

// Both states of the footer lie in the same 64-unit strip: the countdown group starts visible and
// the finished row hidden, and the card receives them as whileRunning and whenFinished.
void AddFooter(Node panel, AdCard& card, bool rewarded) {
    const auto footer = panel.Group("Footer").Height(64);

    const auto running = footer.Group("Running");
    if (rewarded) {
        // The right inset of 60 holds the hint back from the edge where the countdown is aligned.
        running.Label("Hint", "", TextRole::Caption)
            .Phrase("ads.watch_hint")
            .AlongTop(44, {0, 0, 60, 0});
    }
    card.countdown =
        running.Label("Countdown", "", TextRole::Heading).AlongTop(44).Align(Anchor::Right);
    card.progressFill = running.ProgressBar("Bar").AlongBottom(10);
    card.whileRunning = running;

    const auto finished = footer.Row("Finished").Hidden();
    if (rewarded) {
        finished.Image("Tick", Icon::Check, 36, Palette::Good);
        finished.Label("Earned").Phrase("ads.earned").Colored(Palette::Good).Grow();
    } else {
        // Without the earned text nothing else in the row would grow, so the spacer takes the free
        // width and keeps the button at the right.
        finished.Spacer();
    }
    finished.Button("Finish Ad", "", Tone::Primary)
        .Phrase("ads.done")
        .Size(350, 64)
        .OnClick("Close", card, &AdCard::Close);
    card.whenFinished = finished;
}

/// A rewarded card leaves the screen around it usable, so the player can browse meanwhile.
void BuildAdCard(Object& root, bool rewarded, float seconds) {
    const auto canvas = MakeCanvas(root, AdSortOrder);
    auto& card = root.Add<AdCard>();
    card.seconds = seconds;
    if (!rewarded) canvas.Backdrop("Backdrop");

    const auto panel = canvas.Panel("Ad Card").At(Anchor::Center).Size(760, 440);
    panel.AsColumn({.spacing = 14, .padding = {24, 20, 24, 12}});
    const auto header = panel.Row("Header").Height(60);
    header.Image("Icon", Icon::Video, 34, TuningUiTheme::Accent);
    header.Label("Ad Label").Phrase("ads.label").Colored(TuningUiTheme::Accent).Grow();
    // This cross and the footer's button call the same AdCard::Close, without telling it which of
    // them was pressed.
    header.IconButton("Close Ad", Icon::Close, Tone::Secondary, 60)
        .OnClick("Close", card, &AdCard::Close);
    AddPoster(panel);
    AddFooter(panel, card, rewarded);
}

void BuildBanner(Object& root) {
    const auto strip = MakeCanvas(root, BannerSortOrder).Panel("Ad Banner");
    strip.AsRow({.spacing = 28, .padding = {28, 0}});
    strip.Label("Ad Label", "", TextRole::Caption).Phrase("ads.label");
    AddLogo(strip, 44);
    strip.Label("Slogan").Phrase("ads.slogan").Grow().Align(Anchor::Right);
}

TemplatePtr CardTemplate(const Sheet& format, bool rewarded) {
    // The flag is read first, so a format that is switched off needs no "seconds" entry.
    if (!format.Require<bool>("enabled")) return nullptr;
    const auto seconds = format.Require<float>("seconds");
    // Captured by value: the template keeps its own copies and does not need the sheet to live on.
    return MakeTemplate("Ad", [=](Object& root) { BuildAdCard(root, rewarded, seconds); });
}

}  // namespace

HouseAds::Cards AdCards(const Sheet& settings) {
    const bool hasBanner = settings["banner"].Require<bool>("enabled");
    return {.rewarded = CardTemplate(settings["rewarded"], true),
            .interstitial = CardTemplate(settings["interstitial"], false),
            .banner = hasBanner ? MakeTemplate("Banner", BuildBanner) : nullptr};
}

}  // namespace Tarmavion::Content

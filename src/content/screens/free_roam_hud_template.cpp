/*
 * Builds the free roam HUD on one canvas: the challenge prompt, the how-to window, the panel of a
 * running challenge, the result window, and the flash and notices. BuildFreeRoamHud creates the
 * canvas and its safe area, and each helper then adds its part and stores references to the
 * widgets in the FreeRoamHud. Most texts and the badge icons are left empty here, to be set
 * through those references. Widgets are mostly placed by fractions of their parent, counted from
 * its bottom left corner, so bands that share a parent must be kept from overlapping by hand.
 */
#include "content/screens/free_roam_hud_template.h"

#include <string>

#include "content/screens/notice_band.h"
#include "content/screens/widgets.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/modal.h"
#include "modes/free_roam/free_roam_hud.h"
#include "procedural/sounds/sounds.h"

namespace Tarmavion::Content {

using namespace engine;
using FreeRoam::FreeRoamHud;

namespace {

/// Over the driving controls, the career's HUD and the maps, under the pause screen.
constexpr int FreeRoamSortOrder = 36;
/// The popup and the gain toast, over the panels: a crate may drop or a prop pay while one is open.
constexpr int NoticeSortOrder = FreeRoamSortOrder + 1;
const Color Muted = TuningUiTheme::Muted;
// The faint colour in which the rating stars start.
const Color StarOff{1.0f, 1.0f, 1.0f, 0.18f};

/// A centred label that shrinks to fit the band between two heights of its parent.
Widget<ui::Label> Line(Node parent, std::string name, TextRole role, float from, float to,
                       float side = 0.07f) {
    return parent.Label(std::move(name), "", role)
        .Span({side, from}, {1.0f - side, to})
        .Align(Anchor::Center);
}

/// The badge of a challenge kind: its icon on a round plate of its colour.
Widget<ui::Image> KindBadge(Node parent, float size) {
    // The icon is returned, not the plate, so callers that want to move the badge have to go
    // through the icon's parent. The icon takes 0.62 of the plate, about 60 on a plate of 96, and
    // has no picture yet.
    const auto plate =
        parent.Shape("Badge Plate", {0.0f, 0.0f, 0.0f, 0.35f}, ui::Mask::Round).Size(size, size);
    return plate.Image("Icon", Picture(), size * 0.62f).At(Anchor::Center);
}

void AddStars(Node row, std::vector<Ref<ui::Image>>& stars, float size) {
    // Appended from left to right, so index 0 is the first star. The list must be empty beforehand
    // for its indices to match the row.
    for (int i = 0; i < 3; ++i)
        stars.emplace_back(*row.Image("Star " + std::to_string(i + 1), Icon::Star, size, StarOff));
}

void AddPrompt(Node screen, FreeRoamHud& hud) {
    const auto panel = screen.Panel("Challenge Prompt").At(Anchor::Center, {0, 30}).Size(820, 600);
    hud.prompt = panel.Object();
    const auto badge = KindBadge(panel, 96);
    // Moves the plate, which is the parent of the returned icon. Both anchors are at the middle of
    // the top edge, so the position counts from there: 70 down.
    ui::Box::Of(*badge.Object().Parent()).SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    ui::Box::Of(*badge.Object().Parent()).SetAnchoredPosition({0, -70});
    hud.promptIcon = *badge;
    hud.promptKind = *Line(panel, "Kind", TextRole::Heading, 0.74f, 0.8f).FontSize(30);
    hud.promptTitle = *Line(panel, "Title", TextRole::Title, 0.64f, 0.74f);
    hud.promptGoal = *panel.Paragraph("Goal", "", TextRole::Body)
                          .Span({0.08f, 0.47f}, {0.92f, 0.63f})
                          .Align({0.5f, 1.0f});
    // Long goals shrink to fit their band, but not below 20.
    hud.promptGoal->minFontSize = 20;
    hud.promptGoal->autoSize = true;

    const auto table = panel.Row("Thresholds", {.spacing = 18, .expand = true})
                           .Span({0.08f, 0.31f}, {0.92f, 0.45f});
    // Cell i shows i + 1 stars, so promptThresholds[0] is the text for one star and
    // promptThresholds[2] the text for three. These stars are fixed decoration in full colour and
    // are not kept in the HUD.
    for (int i = 0; i < 3; ++i) {
        const auto cell = table.Card("Star Cell " + std::to_string(i + 1));
        const auto stars =
            cell.Row("Stars", {.spacing = 2, .align = {0.5f, 0.5f}}).Span({0, 0.52f}, {1, 0.95f});
        for (int s = 0; s <= i; ++s) stars.Image("Star", Icon::Star, 30, Color::Hex(0xFFAD0F));
        hud.promptThresholds.emplace_back(
            *Line(cell, "Threshold", TextRole::Heading, 0.06f, 0.52f, 0.04f).FontSize(28));
    }
    const auto best = panel.Row("Best", {.spacing = 12, .align = {0.5f, 0.5f}})
                          .Span({0.08f, 0.23f}, {0.92f, 0.3f});
    // The text and the three stars share one centred row, so they stay together as a group
    // whatever the length of the text.
    hud.promptBest = *best.Label("Text", "", TextRole::Body).Colored(Muted);
    AddStars(best, hud.promptBestStars, 30);
    hud.promptReward = *Line(panel, "Reward", TextRole::Body, 0.17f, 0.23f);

    const auto start =
        panel.Button("Start", "", Tone::Primary, Icon::Play).Span({0.25f, 0.03f}, {0.75f, 0.15f});
    hud.startButton = *start;
    // The caption is kept apart from the button because the button is made without text.
    hud.startLabel = start.Caption();
    hud.promptHelp =
        *panel.IconButton("Help", Icon::Info, Tone::Bare, 72).At(Anchor::TopLeft, {14, -14});
    hud.promptClose =
        *panel.IconButton("Close", Icon::Close, Tone::Bare, 72).At(Anchor::TopRight, {-14, -14});
}

void AddHowTo(Node screen, FreeRoamHud& hud) {
    const auto backdrop = screen.Backdrop("How To Play").Colored({0.0f, 0.0f, 0.0f, 0.45f});
    // The HUD holds the backdrop, so showing or hiding it takes the window along.
    hud.howTo = backdrop.Object();
    const auto panel = backdrop.Panel("Window").At(Anchor::Center).Size(780, 560);
    const auto badge = KindBadge(panel, 88);
    ui::Box::Of(*badge.Object().Parent()).SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    ui::Box::Of(*badge.Object().Parent()).SetAnchoredPosition({0, -66});
    hud.howToIcon = *badge;
    hud.howToKind = *Line(panel, "Kind", TextRole::Heading, 0.72f, 0.78f).FontSize(28);
    hud.howToTitle = *Line(panel, "Title", TextRole::Title, 0.62f, 0.72f);
    for (int i = 0; i < 3; ++i) {
        // The rules begin at 0.58, 0.45 and 0.32. Each is 0.12 high, which leaves a gap of 0.01,
        // and the last one ends at 0.20, clear of the Ok button's top at 0.16. A fourth rule would
        // run into the button.
        const float top = 0.58f - 0.13f * i;
        // Left and right edge are both anchored at 0.08, which gives no width; the inset of -44
        // then pushes the right edge out by 44. The height is 0.08 of 560, about 45, so the plate
        // comes out nearly round.
        const auto number =
            panel.Shape("Step " + std::to_string(i + 1), TuningUiTheme::Accent, ui::Mask::Round)
                .Span({0.08f, top - 0.09f}, {0.08f, top - 0.01f}, {0, 0, -44, 0});
        number.Label("Number", std::to_string(i + 1), TextRole::Heading)
            .Align(Anchor::Center)
            .Colored(TuningUiTheme::OnAccent);
        const auto rule = panel.Paragraph("Rule " + std::to_string(i + 1), "", TextRole::Body)
                              .Span({0.17f, top - 0.12f}, {0.93f, top});
        // Centred in height, so a short rule lines up with the middle of its band, close to its
        // number.
        rule->align = {0.0f, 0.5f};
        rule->autoSize = true;
        rule->minFontSize = 20;
        hud.howToRules.emplace_back(*rule);
    }
    const auto ok = panel.Button("Ok", "", Tone::Primary).Span({0.3f, 0.04f}, {0.7f, 0.16f});
    hud.howToOk = *ok;
    hud.howToOkLabel = ok.Caption();
}

void AddRun(Node screen, FreeRoamHud& hud) {
    // Under the row of driving buttons along the top.
    const auto panel = screen.Glass("Challenge Run").At(Anchor::Top, {0, -150}).Size(760, 160);
    panel.Object().Get<ui::Image>()->cornerRadius = 22;
    hud.run = panel.Object();
    const auto badge = KindBadge(panel, 76);
    // Anchored to the middle of the left edge, with the plate 62 in from it. The texts start at
    // 0.16 of the width, about 122, to stay clear of the badge.
    ui::Box::Of(*badge.Object().Parent()).SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    ui::Box::Of(*badge.Object().Parent()).SetAnchoredPosition({62, 0});
    hud.runIcon = *badge;
    hud.runTitle =
        *panel.Label("Title", "", TextRole::Caption).Span({0.16f, 0.72f}, {0.84f, 0.93f});
    hud.runTimer = *panel.Label("Timer", "", TextRole::Display).Span({0.16f, 0.3f}, {0.46f, 0.74f});
    hud.runTimer->fontSize = 58;
    hud.runProgress = *panel.Label("Progress", "", TextRole::Hud)
                           .Span({0.16f, 0.06f}, {0.46f, 0.3f})
                           .Colored(TuningUiTheme::Accent);
    hud.runExtra = *panel.Label("Extra", "", TextRole::Hud).Span({0.48f, 0.3f}, {0.83f, 0.74f});
    // The extra text starts switched off, and its place on the right stays empty until it is
    // activated.
    hud.runExtra->Owner().SetActive(false);
    hud.runCancel =
        *panel.IconButton("Cancel", Icon::Close, Tone::Danger, 84).At(Anchor::Right, {-24, 0});
    // A child of the screen and not of the run panel, so the countdown can be shown while the
    // panel is hidden.
    hud.countdown = *screen.Label("Countdown", "", TextRole::Display)
                         .At(Anchor::Center, {0, 80})
                         .FontSize(220)
                         .Colored(TuningUiTheme::Accent);
    hud.countdown->Owner().SetActive(false);
}

void AddFeedback(Node canvas, Node screen, FreeRoamHud& hud) {
    // Hangs on the canvas and not on the safe area, so it is not held back from the screen's
    // margins.
    const auto flash = canvas.Shape("Flash", Colors::White);
    hud.flash = flash.Add<ui::CanvasGroup>();
    // Without this the flash could swallow touches meant for the controls beneath it.
    hud.flash->blocksPointer = false;

    const auto notices = screen.Group("Notices").Fill();
    // A canvas within the canvas: overrideSorting makes its own order count, and 37 puts the
    // notices above the panels at 36. It takes no pointer, so a notice lying over a panel does not
    // stop its buttons from being pressed.
    auto& layer = notices.Add<ui::Canvas>();
    layer.overrideSorting = true;
    layer.sortOrder = NoticeSortOrder;
    layer.takesPointer = false;
    notices.Add<ui::Notice>();

    // Low over the car, so that the road ahead stays in sight.
    const auto popup = notices.Group("Big Popup").At(Anchor::Center, {0, -40}).Size(1100, 220);
    hud.bigPopup = popup.Add<ui::CanvasGroup>();
    hud.bigPopup->blocksPointer = false;
    // No side margin, so the value can use the full 1100 of the popup. It fills the upper part,
    // and the caption has the band below 0.34.
    hud.bigPopupValue = *Line(popup, "Value", TextRole::Display, 0.36f, 1.0f, 0.0f).FontSize(104);
    hud.bigPopupCaption = *Line(popup, "Caption", TextRole::Hud, 0.0f, 0.34f, 0.0f);

    const auto gain =
        notices.Glass("Gain").At(Anchor::Top, NoticeBand::At(NoticeBand::Row::Gains)).Size(620, 72);
    // Half of the height of 72, which rounds the ends fully.
    gain.Object().Get<ui::Image>()->cornerRadius = 36;
    hud.gain = gain.Add<ui::CanvasGroup>();
    hud.gain->blocksPointer = false;
    hud.gainLabel = *Line(gain, "Text", TextRole::Hud, 0.0f, 1.0f, 0.05f);
}

void AddResult(Node screen, FreeRoamHud& hud) {
    const auto backdrop = screen.Backdrop("Challenge Result").Colored({0.0f, 0.0f, 0.0f, 0.4f});
    // As with the how-to window, the backdrop is the object to show or hide.
    hud.result = backdrop.Object();
    const auto panel = backdrop.Panel("Window").At(Anchor::Center).Size(800, 600);
    hud.resultHeadline =
        *Line(panel, "Headline", TextRole::Title, 0.84f, 0.95f).Colored(TuningUiTheme::Accent);
    hud.resultTitle = *Line(panel, "Title", TextRole::Caption, 0.77f, 0.84f);
    const auto stars = panel.Row("Stars", {.spacing = 26, .align = {0.5f, 0.5f}})
                           .Span({0.1f, 0.52f}, {0.9f, 0.76f});
    // Filled in the same order as the prompt's best stars, so a rating maps to indices in the same
    // way in both lists.
    AddStars(stars, hud.resultStars, 112);
    hud.resultScore = *Line(panel, "Score", TextRole::Title, 0.4f, 0.51f);
    hud.resultReward =
        *Line(panel, "Reward", TextRole::Heading, 0.28f, 0.39f).Colored(Color::Hex(0xFFD24A));
    const auto buttons =
        panel.Row("Buttons", {.spacing = 24, .expand = true}).Span({0.08f, 0.05f}, {0.92f, 0.19f});
    const auto retry = buttons.Button("Retry", "", Tone::Primary, Icon::Refresh);
    hud.retryButton = *retry;
    hud.retryLabel = retry.Caption();
    const auto close = buttons.Button("Close", "", Tone::Secondary);
    hud.resultClose = *close;
    hud.resultCloseLabel = close.Caption();
}

}  // namespace

FreeRoamHud& BuildFreeRoamHud(Object& root) {
    const auto canvas = MakeCanvas(root, FreeRoamSortOrder);
    // The helpers fill the HUD's fields through this reference, and the safe area is made once and
    // shared by all of them. The notices do not depend on being built first, as their own canvas
    // sets their order.
    return root.AddWith<FreeRoamHud>([&](FreeRoamHud& hud) {
        const auto screen = canvas.SafeArea();
        AddFeedback(canvas, screen, hud);
        AddRun(screen, hud);
        AddPrompt(screen, hud);
        AddResult(screen, hud);
        AddHowTo(screen, hud);
        // Sits on the root beside the HUD, so hiding one of the panels does not cut a cue off.
        hud.audioSource = root.Add<AudioSource>();
        hud.sounds = Sounds::FreeRoamCues();
    });
}

}  // namespace Tarmavion::Content

/*
 * Fills and shows the free-roam panels from values the caller passes in, and turns button presses
 * into signals. OnCreate wires the buttons and then hides everything, so a panel stays out of
 * sight until its own Show call. Text and colours are written at once, while the flash, popup,
 * gain toast and result reveal run as routines. Their handles are kept so that a repeat call can
 * stop or reuse the one in progress. ShowGain and the running toast animation share the totals and
 * the end time.
 */
#include "modes/free_roam/free_roam_hud.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/text_format.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"

namespace Tarmavion::FreeRoam {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace {

// Waited once before the first star and again after each star, in seconds.
constexpr double StarStep = 0.28;
// Counted from the latest gain, not from the first one on the toast.
constexpr double GainHold = 1.6;
constexpr const char* ThinSpace = "\u2009";

// A missing object is ignored, and one already in the wanted state is left alone, so callers may
// repeat the same call every frame.
void Show(Object* object, bool visible) {
    if (object && object->ActiveSelf() != visible) object->SetActive(visible);
}

void Show(const Ref<Object>& object, bool visible) {
    Show(object.Get(), visible);
}

// Comparing first lets per-frame callers such as UpdateRun pass unchanged text without setting it
// again.
void SetText(ui::Label* label, std::string_view text) {
    if (label && label->Text() != text) label->SetText(text);
}

void SetColor(ui::Graphic* graphic, Color color) {
    if (graphic && graphic->color != color) graphic->color = color;
}

void SetIcon(ui::Image* image, const ui::SpritePtr& icon, Color color) {
    if (!image) return;
    if (image->sprite != icon) image->sprite = icon;
    SetColor(image, color);
}

void SetScale(Component* part, float scale) {
    if (part) part->Owner().SetLocalScale(Vec3(scale, scale, 1.0f));
}

// A panel that was not assigned counts as hidden.
bool Visible(const Ref<Object>& panel) {
    return panel && panel->ActiveSelf();
}

/// Moves a panel in front of its siblings.
void BringToFront(Object& panel) {
    if (panel.Parent()) panel.SetSiblingIndex(panel.Parent()->ChildCount());
}

/// Fades a group's alpha from one value to another over a time of real seconds.
Routine Fade(Ref<ui::CanvasGroup> group, float from, float to, double seconds) {
    const double begun = Time::Unscaled();
    for (;;) {
        const double t = std::clamp((Time::Unscaled() - begun) / seconds, 0.0, 1.0);
        // The group can be gone after any wait, so it is tested again on each pass before it is
        // written.
        if (!group) co_return;
        // Fading from 0.55 to 0 over 0.35 s gives t = 0.5 and alpha 0.275 after 0.175 s.
        group->alpha = from + (to - from) * static_cast<float>(t);
        if (t >= 1.0) break;
        co_await NextFrame();
    }
    // Writes the exact end value, free of any rounding in the sum above.
    group->alpha = to;
}

/// Shrinks a part from a scale to 1 over a time of real seconds.
Routine Settle(Ref<Component> part, float from, double seconds) {
    const double begun = Time::Unscaled();
    for (;;) {
        const double t = std::clamp((Time::Unscaled() - begun) / seconds, 0.0, 1.0);
        if (!part) co_return;
        // The first pass writes about the full start scale before any wait. From 1.6, the half-way
        // scale is 1.3.
        SetScale(part.Get(), from + (1.0f - from) * static_cast<float>(t));
        if (t >= 1.0) break;
        co_await NextFrame();
    }
}

}  // namespace

// With 12500 coins, 80 XP and both flags set, the text is "+", the icon, "12 500", three spaces
// and "+80 XP". The flags alone decide what appears, so an amount of 0 is still printed when its
// flag is set.
std::string FreeRoamHud::RewardText(int coins, int xp, bool showCoins, bool showXp) {
    std::string text;
    if (showCoins) {
        text += "+";
        text += QrxUiLocalization::CurrencyIcon;
        text += " ";
        AppendNumber(text, coins, "N0", ThinSpace);
        text += "   ";
    }
    if (showXp) {
        text += "+";
        AppendNumber(text, xp);
        text += " XP";
    }
    return text;
}

void FreeRoamHud::OnCreate() {
    // The handlers hold this reference and test it before use, so a press that arrives after the
    // HUD is gone does nothing.
    const Ref<FreeRoamHud> self(*this);
    // Taking the signal as a pointer to member lets one helper serve all the buttons that only
    // raise a signal.
    const auto wire = [&](ui::Button* button, const char* name, Signal<> FreeRoamHud::*notice) {
        if (button)
            button->Bind(name, [self, notice] {
                if (self) ((*self).*notice).Raise();
            });
    };
    wire(startButton.Get(), "Start", &FreeRoamHud::StartPressed);
    wire(retryButton.Get(), "Retry", &FreeRoamHud::RetryPressed);
    // Both close buttons raise the same signal and leave their panel open; the listener has to
    // hide it, and can tell the two apart with PromptVisible and ResultVisible.
    wire(promptClose.Get(), "Close", &FreeRoamHud::ClosePressed);
    wire(resultClose.Get(), "Close", &FreeRoamHud::ClosePressed);
    wire(promptHelp.Get(), "Help", &FreeRoamHud::HelpPressed);
    wire(runCancel.Get(), "Cancel", &FreeRoamHud::CancelPressed);
    if (howToOk)
        howToOk->Bind("Ok", [self] {
            if (!self) return;
            // Hidden before the signal goes out, so listeners already see HowToVisible as false.
            self->HideHowTo();
            self->HowToClosed.Raise();
        });
    HideAll();
}

bool FreeRoamHud::PromptVisible() const {
    return Visible(prompt);
}

bool FreeRoamHud::ResultVisible() const {
    return Visible(result);
}

bool FreeRoamHud::HowToVisible() const {
    return Visible(howTo);
}

void FreeRoamHud::HideAll() {
    Show(prompt, false);
    Show(howTo, false);
    Show(run, false);
    Show(result, false);
    SetCountdown({});
    // These three are hidden by alpha alone; their objects are not switched off.
    for (ui::CanvasGroup* group : {flash.Get(), bigPopup.Get(), gain.Get()})
        if (group) group->alpha = 0.0f;
}

void FreeRoamHud::ShowPrompt(const ui::SpritePtr& icon, Color color, std::string_view kind,
                             std::string_view title, std::string_view goal, std::string_view best,
                             int bestStars, const std::vector<std::string>& thresholds,
                             std::string_view reward) {
    SetIcon(promptIcon.Get(), icon, color);
    SetText(promptKind.Get(), kind);
    SetColor(promptKind.Get(), color);
    SetText(promptTitle.Get(), title);
    SetText(promptGoal.Get(), goal);
    SetText(promptBest.Get(), best);
    SetText(promptReward.Get(), reward);
    // A negative bestStars hides the whole row, while 0 shows every star unlit. With 2, the stars
    // at index 0 and 1 are lit and the rest are not.
    for (int i = 0; i < static_cast<int>(promptBestStars.size()); ++i) {
        ui::Image* star = promptBestStars[i].Get();
        if (!star) continue;
        Show(&star->Owner(), bestStars >= 0);
        SetColor(star, i < bestStars ? starOn : starOff);
    }
    const std::size_t shown = std::min(thresholds.size(), promptThresholds.size());
    for (std::size_t i = 0; i < shown; ++i) SetText(promptThresholds[i].Get(), thresholds[i]);
    // Looked up at each showing, so the label follows a language change the next time the prompt
    // opens.
    SetText(startLabel.Get(), QrxUiLocalization::Text("freeroam.start"));
    Show(prompt, true);
}

void FreeRoamHud::HidePrompt() {
    Show(prompt, false);
}

void FreeRoamHud::ShowHowTo(const ui::SpritePtr& icon, Color color, std::string_view kind,
                            std::string_view title, const std::vector<std::string>& rules) {
    SetIcon(howToIcon.Get(), icon, color);
    SetText(howToKind.Get(), kind);
    SetColor(howToKind.Get(), color);
    SetText(howToTitle.Get(), title);
    // Labels beyond the given rules are blanked, or lines of an earlier, longer list would remain.
    for (std::size_t i = 0; i < howToRules.size(); ++i)
        SetText(howToRules[i].Get(), i < rules.size() ? std::string_view(rules[i]) : "");
    SetText(howToOkLabel.Get(), QrxUiLocalization::Text("freeroam.howto.ok"));
    if (howTo) {
        BringToFront(*howTo);
        Show(howTo, true);
    }
}

void FreeRoamHud::HideHowTo() {
    Show(howTo, false);
}

void FreeRoamHud::ShowRun(const ui::SpritePtr& icon, Color color, std::string_view title) {
    SetIcon(runIcon.Get(), icon, color);
    SetText(runTitle.Get(), title);
    Show(run, true);
}

void FreeRoamHud::HideRun() {
    Show(run, false);
}

void FreeRoamHud::UpdateRun(std::string_view timer, std::string_view progress,
                            std::string_view extra) {
    SetText(runTimer.Get(), timer);
    SetText(runProgress.Get(), progress);
    SetText(runExtra.Get(), extra);
    // The label's object goes off as well when there is nothing extra to show.
    if (runExtra) Show(&runExtra->Owner(), !extra.empty());
}

void FreeRoamHud::SetCountdown(std::string_view text) {
    if (!countdown) return;
    // When hiding, the old text is left in place, since the object is switched off right after.
    if (!text.empty()) SetText(countdown.Get(), text);
    Show(&countdown->Owner(), !text.empty());
}

void FreeRoamHud::Play(Sound sound, float volume) {
    // The enum value is the index, so the clips must be listed in the order of Sound. A value past
    // the end or an empty slot plays nothing.
    const auto index = static_cast<std::size_t>(sound);
    if (audioSource && index < sounds.size() && sounds[index])
        audioSource->PlayOneShot(sounds[index], volume);
}

void FreeRoamHud::Flash() {
    if (!flash) return;
    // Two fades at once would both write the same alpha, so the old one is stopped first.
    flashing.Stop();
    flashing = Run(FlashFade());
}

Routine FreeRoamHud::FlashFade() {
    co_await Run(Fade(flash, 0.55f, 0.0f, 0.35));
}

void FreeRoamHud::ShowBigPopup(std::string_view value, std::string_view caption, Color color) {
    SetText(bigPopupValue.Get(), value);
    // Only the value takes the colour; the caption keeps its own.
    SetColor(bigPopupValue.Get(), color);
    SetText(bigPopupCaption.Get(), caption);
    if (!bigPopup) return;
    popping.Stop();
    popping = Run(PopupAnimation());
}

// Lasts about 1.43 s: 0.18 to settle, 0.9 held and 0.35 to fade.
Routine FreeRoamHud::PopupAnimation() {
    bigPopup->alpha = 1.0f;
    co_await Run(Settle(Ref<Component>(*bigPopup), 1.6f, 0.18));
    co_await RealSeconds(0.9);
    co_await Run(Fade(bigPopup, 1.0f, 0.0f, 0.35));
}

void FreeRoamHud::ShowGain(int xp, int coins, std::string_view caption) {
    const double now = Time::Unscaled();
    if (now > gainUntil) {
        gainXp = gainCoins = 0;
        gainCaption.clear();
    }
    gainXp += xp;
    gainCoins += coins;
    // A gain without a caption keeps the one already on the toast.
    if (!caption.empty()) gainCaption = caption;
    gainUntil = now + GainHold;
    SetGainText();
    // An animation in its hold reads gainUntil again each frame, so a later gain lengthens it
    // without a second routine.
    if (gain && !gaining.Running()) gaining = Run(GainAnimation());
}

void FreeRoamHud::SetGainText() {
    std::string text;
    if (!gainCaption.empty()) text += gainCaption + "   ";
    // A total of zero or less is left out, so a gain of XP alone shows no coin part.
    if (gainCoins > 0) {
        text += "+";
        text += QrxUiLocalization::CurrencyIcon;
        text += " ";
        AppendNumber(text, gainCoins);
        text += "   ";
    }
    if (gainXp > 0) {
        text += "<color=#FFAD0F>+";
        AppendNumber(text, gainXp);
        text += " XP</color>";
    }
    SetText(gainLabel.Get(), text);
}

Routine FreeRoamHud::GainAnimation() {
    gain->alpha = 1.0f;
    co_await Run(Settle(Ref<Component>(*gain), 1.25f, 0.12));
    while (Time::Unscaled() < gainUntil) co_await NextFrame();
    co_await Run(Fade(gain, 1.0f, 0.0f, 0.3));
}

void FreeRoamHud::ShowResult(std::string_view headline, std::string_view title, int stars,
                             std::string_view score, int coins, int xp, bool canRetry) {
    SetText(resultHeadline.Get(), headline);
    SetText(resultTitle.Get(), title);
    SetText(resultScore.Get(), score);
    SetText(retryLabel.Get(), QrxUiLocalization::Text("freeroam.retry"));
    SetText(resultCloseLabel.Get(), QrxUiLocalization::Text("freeroam.close"));
    if (retryButton) Show(&retryButton->Owner(), canRetry);
    if (resultReward) {
        Show(&resultReward->Owner(), xp > 0 || coins > 0);
        // Starts the reward at zero for the parts that will be counted up; ResultAnimation later
        // passes the same two flags, so the layout stays the same.
        SetText(resultReward.Get(), RewardText(0, 0, coins > 0, xp > 0));
    }
    // An earlier reveal may have been stopped half-way, leaving stars lit or enlarged.
    for (const Ref<ui::Image>& star : resultStars) {
        SetColor(star.Get(), starOff);
        SetScale(star.Get(), 1.0f);
    }
    if (!result) return;
    BringToFront(*result);
    Show(result, true);
    // Ends a reveal still in progress, which would otherwise light stars and count rewards of the
    // previous result.
    revealing.Stop();
    revealing = Run(ResultAnimation(stars, coins, xp));
}

void FreeRoamHud::HideResult() {
    // Without this the star and reward sounds would go on after the panel is closed.
    revealing.Stop();
    Show(result, false);
}

// Lights the stars one by one, then counts up the reward. Three stars take about 0.28 + 3 * (0.2 +
// 0.28) = 1.72 s before the count begins.
Routine FreeRoamHud::ResultAnimation(int stars, int coins, int xp) {
    co_await RealSeconds(StarStep);
    // Never more than there are images; zero or fewer stars skip the loop.
    const int revealed = std::min(static_cast<int>(resultStars.size()), stars);
    for (int i = 0; i < revealed; ++i) {
        // A copy of the reference, as it is used again after the waits below.
        const Ref<ui::Image> star = resultStars[i];
        SetColor(star.Get(), starOn);
        Play(Sound::Star, 0.9f);
        if (star) co_await Run(Settle(Ref<Component>(*star), 1.7f, 0.2));
        SetScale(star.Get(), 1.0f);
        co_await RealSeconds(StarStep);
    }
    // With nothing earned, the reveal ends here without the reward sound.
    if (coins < 1 && xp < 1) co_return;
    Play(Sound::Reward, 0.8f);
    constexpr double CountSeconds = 0.8;
    const double begun = Time::Unscaled();
    for (double t = 0.0; t < CountSeconds; t = Time::Unscaled() - begun) {
        // Half-way, at 0.4 s, a reward of 250 coins reads 125.
        const double a = t / CountSeconds;
        SetText(resultReward.Get(),
                RewardText(static_cast<int>(std::nearbyint(a * coins)),
                           static_cast<int>(std::nearbyint(a * xp)), coins > 0, xp > 0));
        co_await NextFrame();
    }
    // The loop ends before the share reaches 1, so the exact totals are written here.
    SetText(resultReward.Get(), RewardText(coins, xp, coins > 0, xp > 0));
}

}  // namespace Tarmavion::FreeRoam

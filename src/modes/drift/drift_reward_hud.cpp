/*
 * Runs the drift capsule as a set of modes over one animation routine. ShowDrift and ShowBanked
 * round the coins, call Enter to switch the mode, set targets and punches, then start Animate,
 * which eases the shown values toward those targets each frame and lets Pose write them to the
 * scene. A finished chain also starts HideLater, which turns on the fade after a hold, and the end
 * of the fade goes through Close. Prepare has to succeed before the panel is used, since it checks
 * the required parts and records the rest position.
 */
#include "modes/drift/drift_reward_hud.h"

#include <algorithm>
#include <cmath>

#include "engine/core/text_format.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/ui/box.h"
#include "engine/ui/canvas.h"
#include "engine/ui/placement.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "modes/drift/drift_hud_ring.h"
#include "modes/drift/drift_hud_shape.h"
#include "modes/drift/drift_reward_hud_style.h"
#include "modes/drift/rules/drift_reward_rules.h"

namespace Tarmavion::Drifting {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace {

constexpr float LongestFrame = 0.05f;
constexpr double AmountPunchSeconds = 0.25;

// Runs from 0 at t = 0 to 1 at t = 1 but goes past 1 on the way: at t = 0.5, u is -0.5 and the
// result is about 1.09. Pose turns that into the overshoot of the slide and the scale.
float BackOut(float t) {
    const float u = t - 1.0f;
    return 1.0f + 2.70158f * u * u * u + 1.70158f * u * u;
}

// Clamps on the target, so the value ends exactly equal to it and the != tests in Moving can turn
// false.
float Toward(float value, float target, float most) {
    return value < target ? std::min(target, value + most) : std::max(target, value - most);
}

// Takes a punch from 1 to 0 in the given seconds and stops at exactly 0, which Moving reads as
// finished.
float Decay(float value, float dt, float seconds) {
    return std::max(0.0f, value - dt / seconds);
}

template <class T>
void SetDrawn(const Ref<T>& graphic, bool on) {
    if (graphic) graphic->SetEnabled(on);
}

void SetShown(const Ref<Object>& object, bool on) {
    if (object) object->SetActive(on);
}

void SetScale(Object& object, float scale) {
    object.SetLocalScale(Vec3(scale, scale, 1.0f));
}

}  // namespace

// Indexed by tenths minus 10: i = 7 gives 17 / 10 = 1 and 17 % 10 = 7, so 1.7. The table is built
// on the first call and then shared, so later calls format nothing.
const std::array<std::string, 21>& DriftRewardHud::MultiplierLabels() {
    static const std::array<std::string, 21> labels = [] {
        std::array<std::string, 21> all;
        for (int i = 0; i < 21; ++i) {
            all[i] = "<size=70%>\u00D7</size>" + std::to_string((i + 10) / 10) + "." +
                     std::to_string((i + 10) % 10);
        }
        return all;
    }();
    return labels;
}

void DriftRewardHud::OnEnable() {
    notices += QrxUiLocalization::LanguageChanged.Subscribe([this] { RefreshLabels(); });
    Prepare();
}

void DriftRewardHud::OnDisable() {
    notices.Clear();
    Hide();
}

bool DriftRewardHud::Prepare() {
    if (!panel || !title || !amount) return false;
    if (prepared) return true;
    // The layout goes first because Apply moves the panel, and the rest position read next is the
    // base of every later pose.
    if (styleVersion < CurrentStyle) DriftRewardHudStyle::Apply(*this);
    restPosition = ui::Box::Of(panel->Owner()).AnchoredPosition();
    prepared = true;
    if (mode == Mode::Hidden) panel->Owner().SetActive(false);
    return true;
}

// Switches the mode and gives true only when the capsule was hidden before. It cancels a pending
// or running fade first, so a new chain can take over a capsule that is on its way out. A repeat
// of the current mode changes at most the title.
bool DriftRewardHud::Enter(Mode next, const char* key) {
    hider.Stop();
    fading = false;
    fade = 0.0f;

    Object& root = panel->Owner();
    bool appeared = false;
    const bool showing = mode != Mode::Hidden && root.ActiveSelf();
    if (showing) {
        if (next == mode) {
            if (titleKey != key) {
                titleKey = key;
                RefreshLabels();
            }
            return false;
        }
        panelPunch = 1.0f;
    } else {
        appear = 0.0f;
        // Zeroed before activation so the root does not come up at the alpha of its last showing;
        // shownAlpha follows so that Pose still sees a difference.
        panel->alpha = 0.0f;
        shownAlpha = 0.0f;
        root.SetActive(true);
        appeared = true;
    }

    // Tests the old mode, so this must stay above the assignment. Zero for the shown multiplier
    // marks a fresh chain: ShowDrift then sets the colour at once and skips the ring punch.
    if (next == Mode::Drift && (mode != Mode::Drift || appeared)) {
        shownMultiplier = 0;
        progressShown = progressTarget = 0.0f;
        linkShown = linkTarget = 1.0f;
    }
    mode = next;
    if (walletInfo) {
        walletInfo->SetActive(false);
    } else if (balance) {
        balance->Owner().SetActive(false);
    }

    if (next == Mode::Drift) {
        if (multiplier) multiplier->Owner().SetActive(true);
        SetShown(check, false);
        amount->color = Colors::White;
    } else {
        TintArc(next == Mode::Banked ? Earned : Broken, appeared ? 0.0f : 0.25f);
        progressTarget = 1.0f;
        if (multiplier) {
            multiplier->Owner().SetActive(next == Mode::Interrupted);
            if (next == Mode::Interrupted) {
                multiplier->SetText("!");
                multiplier->color = Broken;
            }
        }
        SetShown(check, next == Mode::Banked);
        SetDrawn(linkTimer, false);
        SetDrawn(linkTrack, false);
        SetDrawn(ringGlow, false);
        amount->color = Earned;
    }
    title->color = next == Mode::Banked ? Earned : next == Mode::Interrupted ? Broken : Caption;
    if (titleKey != key) {
        titleKey = key;
        RefreshLabels();
    }
    return appeared;
}

void DriftRewardHud::RefreshLabels() {
    if (!title || titleKey.empty()) return;
    const std::string text = QrxUiLocalization::Text(titleKey);
    title->SetText(text);
    if (titleShadow) titleShadow->SetText(text);
    if (titlePlate) titlePlate->GetBox().SetWidth(title->PreferredWidth() + 18.0f);
}

void DriftRewardHud::TintArc(Color color, float seconds) {
    if (ringArc && ringArc->Enabled()) ringArc->CrossFade(color, seconds);
}

void DriftRewardHud::SetAmount(int coins) {
    if (coins == shownCoins) return;
    shownCoins = coins;
    amount->SetText(amountChars.Write(coins, '+'));
}

void DriftRewardHud::ShowDrift(int coins, int multiplierTenths, float link) {
    const int rounded = DriftRewardRules::RoundDown(coins);
    if (rounded < 1 || !ActiveAndEnabled() || !Prepare()) return;
    const bool appeared = Enter(Mode::Drift, "drift.active");
    // Keeps the label index in 0 to 20. For 27 tenths the index is 17 and the progress target 17 /
    // 20 = 0.85.
    const int tenths = std::clamp(multiplierTenths, 10, MaximumTenths);
    const bool maxed = multiplierTenths >= MaximumTenths;

    if (tenths != shownMultiplier) {
        const bool wasShown = shownMultiplier != 0;
        const bool wasMaxed = shownMultiplier >= MaximumTenths;
        if (!appeared && wasShown) {
            ringPunch = 1.0f;
            ringStrength = maxed ? 0.28f : 0.1f;
        }
        if (!wasShown || maxed != wasMaxed) {
            TintArc(maxed ? Maxed : Caption, appeared || !wasShown ? 0.0f : 0.35f);
        }
        shownMultiplier = tenths;
        if (multiplier) {
            multiplier->SetText(MultiplierLabels()[tenths - 10]);
            multiplier->color = maxed ? Maxed : Colors::White;
        }
        progressTarget = static_cast<float>(tenths - 10) / 20.0f;
    }
    linkTarget = std::clamp(link, 0.0f, 1.0f);

    const int before = shownCoins;
    SetAmount(rounded);
    // Coins can rise on every sample, so the punch is held to one per 0.25 s of real time.
    if (shownCoins != before && !appeared && Time::Real() >= nextAmountPunch) {
        amountPunch = 1.0f;
        nextAmountPunch = Time::Real() + AmountPunchSeconds;
    }
    StartMotion();
}

void DriftRewardHud::ShowBanked(int coins, std::int64_t currentBalance, bool interrupted) {
    const int rounded = DriftRewardRules::RoundDown(coins);
    if (rounded < 1 || !ActiveAndEnabled() || !Prepare()) return;
    const bool appeared = interrupted ? Enter(Mode::Interrupted, "drift.cancelled")
                                      : Enter(Mode::Banked, "drift.banked");
    SetAmount(rounded);
    if (balance) balance->SetText(balanceChars.Write(currentBalance));
    if (interrupted && !appeared) shake = 1.0f;
    hider = Run(HideLater());
    StartMotion();
}

void DriftRewardHud::Hide() {
    motion.Stop();
    Close();
}

Routine DriftRewardHud::HideLater() {
    co_await RealSeconds(HoldSeconds);
    fading = true;
    StartMotion();
}

void DriftRewardHud::StartMotion() {
    // One routine at most; a running one picks up changed targets on its next frame.
    if (!motion.Running()) motion = Run(Animate());
}

bool DriftRewardHud::Moving() const {
    return panelPunch > 0.0f || shake > 0.0f || amountPunch > 0.0f || ringPunch > 0.0f ||
           progressShown != progressTarget || linkShown != linkTarget || appear < 1.0f ||
           (fading && fade < 1.0f);
}

Routine DriftRewardHud::Animate() {
    while (true) {
        // Read before the step, so values that have just arrived are posed once more before the
        // routine ends.
        const bool moving = Moving();
        const float dt = std::min(Time::UnscaledDelta(), LongestFrame);
        if (appear < 1.0f) appear = std::min(1.0f, appear + dt / 0.26f);
        if (fading) fade = std::min(1.0f, fade + dt / 0.3f);
        panelPunch = Decay(panelPunch, dt, 0.22f);
        shake = Decay(shake, dt, 0.45f);
        amountPunch = Decay(amountPunch, dt, 0.16f);
        ringPunch = Decay(ringPunch, dt, 0.26f);
        progressShown = Toward(progressShown, progressTarget, 1.2f * dt);
        linkShown = Toward(linkShown, linkTarget, 3.0f * dt);
        Pose();
        if (fading && fade >= 1.0f) {
            // Close instead of Hide, which would stop this very routine from inside.
            Close();
            co_return;
        }
        if (!moving) co_return;
        co_await NextFrame();
    }
}

void DriftRewardHud::Pose() {
    if (!prepared) return;
    const float alpha = (1.0f - fade) * std::clamp(appear * 2.5f, 0.0f, 1.0f);
    if (alpha != shownAlpha) {
        panel->alpha = alpha;
        shownAlpha = alpha;
    }
    const float shakeOffset = shake > 0.0f ? shake * std::sin((1.0f - shake) * 42.0f) * 8.0f : 0.0f;
    Object& root = panel->Owner();
    ui::Box::Of(root).SetAnchoredPosition(
        restPosition + Vec2(shakeOffset, (1.0f - BackOut(appear)) * 14.0f + fade * fade * 12.0f));
    // The sine is 0 at punch 1 and at punch 0, so a punch starts and ends at rest size and peaks
    // halfway.
    SetScale(root,
             0.9f + 0.1f * BackOut(appear) + 0.04f * std::sin(Pi * panelPunch) - 0.05f * fade);
    SetScale(amount->Owner(), 1.0f + 0.08f * std::sin(Pi * amountPunch));
    if (ring) SetScale(ring->Owner(), 1.0f + ringStrength * std::sin(Pi * ringPunch));
    if (ringArc) ringArc->SetFill(progressShown);
    // Judged by the target, so the bar goes away as soon as the full allowance is back, even while
    // the shown fill is still catching up.
    const bool linking = mode == Mode::Drift && linkTarget < 1.0f;
    SetDrawn(linkTimer, linking);
    SetDrawn(linkTrack, linking);
    if (linkTimer) linkTimer->SetFill(linkShown);
}

void DriftRewardHud::Close() {
    hider.Stop();
    fading = false;
    shake = amountPunch = ringPunch = fade = panelPunch = 0.0f;
    appear = 1.0f;
    mode = Mode::Hidden;
    // Without Prepare there is no known rest position and perhaps no panel.
    if (!prepared) return;
    Object& root = panel->Owner();
    ui::Box::Of(root).SetAnchoredPosition(restPosition);
    SetScale(root, 1.0f);
    SetScale(amount->Owner(), 1.0f);
    if (ring) SetScale(ring->Owner(), 1.0f);
    SetDrawn(ringGlow, false);
    root.SetActive(false);
}

}  // namespace Tarmavion::Drifting

/*
 * Shows a training run and turns button presses into calls on the bound mode. A level starts in
 * the grid, goes through a driving overlay that can be covered by the pause panel, and ends on the
 * result panel; each show operation hides what the previous stage left open. The update operations
 * keep the last drawn values and touch a widget only when its value changes, so the show
 * operations must first reset that memory, or stale text stays. Presses pass through one gate,
 * which drops them while an action waits for an interstitial to end.
 */
#include "modes/training/parking_training_hud.h"

#include <algorithm>
#include <cmath>

#include "engine/core/text_format.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "engine/ui/box.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/pointer/pointer_router.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "modes/training/parking_mission_selection.h"
#include "modes/training/rules/parking_run_rating.h"
#include "modes/training/training_mode_actions.h"
#include "shell/ads/ad_buttons.h"
#include "shell/scenes/scene_transition.h"
#include "shell/tuning_ui_theme.h"

namespace Tarmavion {

using engine::Routine;
using engine::Time;
using QRX::Localization::QrxUiLocalization;
using Theme = TuningUiTheme;
namespace ui = engine::ui;

namespace {

// Denominator of the hit label alone. The mode ends a run by its own limit, so the two must agree
// or the label misleads.
constexpr int MaxHits = 3;
// The hold is drawn in tenths of a second: 2.0 s gives 20 steps.
constexpr int HoldSteps = static_cast<int>(ParkingTrainingHud::HoldSeconds * 10.0f);

// Accepts a null reference, and skips SetActive when the object already has the wanted state.
void Show(const engine::Ref<engine::Object>& object, bool visible) {
    if (object && object->ActiveSelf() != visible) object->SetActive(visible);
}

void Say(const engine::Ref<ui::Label>& label, std::string_view text) {
    if (label) label->SetText(text);
}

// A colour written straight to the field needs MarkDirty to be redrawn.
void Paint(const engine::Ref<ui::Label>& label, engine::Color color) {
    if (!label) return;
    label->color = color;
    label->MarkDirty();
}

// Switches the widget's owning object, so whatever hangs below that object appears and disappears
// with it.
template <class Widget>
void ShowWidget(const engine::Ref<Widget>& widget, bool visible) {
    if (widget) Show(engine::Ref<engine::Object>(widget->Owner()), visible);
}

void Connect(const engine::Ref<ui::Button>& button, std::function<void()> action) {
    if (button) button->clicked.Connect(std::move(action));
}

/// A primary button is filled with the accent; a secondary one is plain.
void Style(const engine::Ref<ui::Button>& button, const engine::Ref<ui::Label>& label,
           bool primary) {
    // A button without a target graphic takes the image on its own object, so that there is
    // something to fill.
    if (button && !button->targetGraphic) button->targetGraphic = button->Owner().Get<ui::Image>();
    Theme::Select(button.Get(), label.Get(), primary);
    if (button && button->targetGraphic) button->targetGraphic->MarkDirty();
    if (label) label->MarkDirty();
}

/// The few words that tell a driver in the bay what keeps the car from counting, if anything.
const char* MisfitKey(ParkingTrainingHud::BayFit fit) {
    using Fit = ParkingTrainingHud::BayFit;
    // Null means there is nothing to explain: the car fits, or it is away from the bay.
    // UpdateDriving then falls back to the timed opening hint.
    switch (fit) {
        case Fit::Moving: return "misfit_moving";
        case Fit::Askew: return "misfit_askew";
        case Fit::OverLine: return "misfit_over_line";
        case Fit::Fits:
        case Fit::Away: break;
    }
    return nullptr;
}

// Lets Escape press a button only where a tap could: it must be present, active and interactable.
bool Pressable(const engine::Ref<ui::Button>& button) {
    return button && button->ActiveAndEnabled() && button->IsInteractable();
}

void Select(const engine::Ref<ui::Button>& button) {
    if (button) ui::PointerRouter::Current().Select(&button->Owner());
}

void Scale(const engine::Ref<ui::Image>& image, float scale) {
    if (image) image->Owner().SetLocalScale(engine::Vec3(scale, scale, 1.0f));
}

}  // namespace

std::string ParkingTrainingHud::Text(std::string_view key) {
    return QrxUiLocalization::Text(std::string("parking.training.") + std::string(key));
}

// Lights the first `rating` images: a rating of 2 lights indexes 0 and 1 and dims the rest. A null
// entry is skipped but still takes up its index.
void ParkingTrainingHud::ShowStars(const std::vector<engine::Ref<ui::Image>>& images, int rating) {
    for (int i = 0; i < static_cast<int>(images.size()); ++i) {
        ui::Image* star = images[static_cast<std::size_t>(i)].Get();
        if (!star) continue;
        star->color = i < rating ? Theme::Accent : Theme::Track;
        star->MarkDirty();
    }
}

// The button handlers read `mode` when clicked, so binding another mode redirects them without new
// connections.
void ParkingTrainingHud::Bind(ITrainingModeActions& bound) {
    const bool first = mode == nullptr;
    mode = &bound;
    // Connecting again would make one click run its action twice.
    if (!first) return;
    using A = ITrainingModeActions;
    Connect(pauseButton, [this] { Now(&A::Pause); });
    Connect(cameraButton, [this] { Now(&A::ToggleView); });
    Connect(resume, [this] { Now(&A::Resume); });
    Connect(pauseRetry, [this] { AfterInterstitial(&A::Retry); });
    Connect(pauseLevels, [this] { Now(&A::OpenMissions); });
    Connect(pauseExit, [this] { Now(&A::Exit); });
    Connect(resultMenu, [this] { AfterInterstitial(&A::Exit); });
    Connect(resultLevels, [this] { Now(&A::OpenMissions); });
    Connect(resultRetry, [this] { AfterInterstitial(&A::Retry); });
    Connect(resultNext, [this] { Now(&A::Next); });
}

// Runs the action at once, unless another one is waiting for an interstitial; then the press is
// dropped, not queued.
void ParkingTrainingHud::Now(void (ITrainingModeActions::*action)()) {
    if (mode && !pendingAction) (mode->*action)();
}

// Stores the action first, which makes ActionPending true and blocks further presses, then runs it
// when the interstitial ends, or immediately if none is shown.
void ParkingTrainingHud::AfterInterstitial(void (ITrainingModeActions::*action)()) {
    if (!mode || pendingAction) return;
    pendingAction = [this, action] { (mode->*action)(); };
    // The callback may come after the HUD is gone. OnDestroy resets `alive`, this weak pointer
    // expires, and the callback then leaves `this` untouched.
    std::weak_ptr<bool> living = alive;
    const bool shown = InterstitialChance::TryShowThen(leaveInterstitialChance, [this, living] {
        if (!living.expired()) CompletePending();
    });
    // Without an interstitial the action has to be completed here, or the HUD would stay blocked
    // by its own pending action.
    if (!shown) CompletePending();
}

void ParkingTrainingHud::CompletePending() {
    if (!pendingAction) return;
    // Emptied before the call, so that the action finds no pending one and may set its own, and a
    // second completion does nothing.
    std::function<void()> action = std::exchange(pendingAction, {});
    action();
}

void ParkingTrainingHud::OnEnable() {
    languageNotice = QrxUiLocalization::LanguageChanged.Subscribe([this] {
        // The mode redraws its current phase in the new language. An open level grid is left
        // alone.
        if (mode && !(selection && selection->IsOpen())) mode->RefreshText();
    });
}

void ParkingTrainingHud::OnDisable() {
    // Dropping the subscription stops language notices until OnEnable subscribes again.
    languageNotice = {};
}

void ParkingTrainingHud::OnDestroy() {
    // Expires the weak pointer held by an interstitial callback that has yet to arrive.
    alive.reset();
    pendingAction = {};
}

void ParkingTrainingHud::OnFrame() {
    using engine::Input;
    // Ignored during a scene change, when a click could start an action in a scene that is going
    // away.
    if (!Input::Pressed(engine::Key::Escape) || TarmavionSceneTransition::IsLoading()) return;
    // The pause panel is checked first, so Escape resumes while it is open. Both ways use Click
    // and so pass the same gate as a tap.
    if (pause && pause->ActiveInHierarchy()) {
        if (Pressable(resume)) resume->Click();
    } else if (Pressable(pauseButton)) {
        pauseButton->Click();
    }
}

void ParkingTrainingHud::ShowMissions(int completed, int selected, std::function<void(int)> start) {
    HidePanels();
    // Kept in a member because the grid calls back later. The choice goes through Now, so it too
    // is dropped while an action is pending.
    startLevel = std::move(start);
    if (!selection) return;
    selection->Open(
        completed, selected, [this](int index) { Now([this, index] { startLevel(index); }); },
        [this] { Now(&ITrainingModeActions::Exit); });
}

void ParkingTrainingHud::ShowMissions(int count, int completed, int selected, std::string titleKey,
                                      std::function<int(int)> bestRating,
                                      std::function<void(int)> start) {
    // The same flow as the parking grid; the count, title key and ratings are handed on to the
    // selection.
    HidePanels();
    startLevel = std::move(start);
    if (!selection) return;
    selection->Open(
        count, completed, selected, std::move(titleKey), std::move(bestRating),
        [this](int index) { Now([this, index] { startLevel(index); }); },
        [this] { Now(&ITrainingModeActions::Exit); });
}

void ParkingTrainingHud::Now(std::function<void()> action) {
    // An empty function is ignored, since calling it would throw.
    if (!pendingAction && action) action();
}

// Reads the authored sizes once, before ShowCrushDriving changes the hint panel's width. Measuring
// later would take that changed width for the parking one.
void ParkingTrainingHud::MeasureLayout() {
    if (measured) return;
    measured = true;
    if (hintPanel) parkingHintWidth = ui::Box::Of(*hintPanel).Width();
    if (!crushObjectives) return;
    ui::Box& row = ui::Box::Of(*crushObjectives);
    // For a row stretched across its panel this is the sum of both side margins: offsets of 12 and
    // -12 give 24.
    crushPanelPadding = row.OffsetMin().x - row.OffsetMax().x;
    if (auto* stack = crushObjectives->Get<ui::StackLayout>()) crushGroupSpacing = stack->spacing;
    if (crushObjectives->ChildCount() > 0)
        crushGroupWidth = ui::Box::Of(crushObjectives->Child(0)).Width();
}

// The part shared by both driving overlays: closes the other panels, writes the level title and
// forgets the drawn time and rating. Indexes start at 0, so level 0 is shown as number 1.
void ParkingTrainingHud::BeginDriving(int index, int count) {
    MeasureLayout();
    StopReveal();
    if (selection) selection->Close();
    Show(driving, true);
    Show(pause, false);
    Show(result, false);
    Say(level,
        engine::FormatComposite(
            "{0} / {1}", QrxUiLocalization::Format("parking.training.level", index + 1), count));
    // No real value is -1, so the next update is bound to draw both.
    lastRating = -1;
    lastSeconds = -1;
}

void ParkingTrainingHud::ShowDriving(int index, int count,
                                     const ParkingMissionCatalog::Mission& mission, bool heading,
                                     int seconds, int hits, float elapsed, bool facingWrongWay,
                                     BayFit fit) {
    // Also used to redraw a run in progress, for example after a language change, so every value
    // comes from the caller and nothing is taken as fresh.
    BeginDriving(index, count);
    ShowWidget(hitCount, true);
    Show(crushObjectives, false);
    // Restores the parking width in case a crush level resized the panel. Zero means it was never
    // measured.
    if (hintPanel && parkingHintWidth > 0.0f) ui::Box::Of(*hintPanel).SetWidth(parkingHintWidth);
    ShowWidget(hint, true);
    arrowHeading = heading ? 1 : 0;
    // An empty key makes SetHint fetch the phrase again, even if the same hint applies in a new
    // language.
    hintKey.clear();
    Say(holdLabel, Text("hold_hint"));
    lastHits = -1;
    lastHold = -1;
    // Taken from the panel itself, so that the first update switches it only if it differs from
    // what is wanted.
    hintVisible = hintPanel && hintPanel->ActiveSelf() ? 1 : 0;
    // The hold starts at zero here; the next update from the mode brings the real one.
    UpdateDriving(seconds, hits, 0.0f,
                  ParkingRunRating::RateRun(true, mission.timeLimit, elapsed, hits), elapsed,
                  facingWrongWay, fit);
}

void ParkingTrainingHud::UpdateDriving(int seconds, int hits, float held, int rating, float elapsed,
                                       bool facingWrongWay, BayFit fit) {
    // The count turns red from the first hit on.
    if (hits != lastHits) {
        lastHits = hits;
        Say(hitCount, engine::FormatComposite("{0}/{1}", hits, MaxHits));
        Paint(hitCount, hits <= 0 ? Theme::Text : Danger);
    }
    UpdateTimerAndStars(seconds, rating);
    // Rounded down and capped: 1.37 s gives step 13, a fill of 0.65 and the text for 1.3. Beyond 2
    // s it stays at 20.
    const int steps = std::min(HoldSteps, static_cast<int>(std::floor(held * 10.0f)));
    if (steps != lastHold) {
        lastHold = steps;
        // Hidden at step 0, so the first tenth of a second of a hold shows nothing.
        Show(hold, steps > 0);
        if (holdFill) {
            holdFill->fillAmount = static_cast<float>(steps) / HoldSteps;
            holdFill->MarkDirty();
        }
        Say(holdValue, QrxUiLocalization::Number(static_cast<float>(steps) / 10.0f, "0.0"));
    }
    const char* misfit = MisfitKey(fit);
    // A warning about heading or fit shows at any time. The general hint lasts for the first 4 s
    // and gives way as soon as a hold begins.
    const bool visible = facingWrongWay || misfit || (elapsed < HintSeconds && held <= 0.0f);
    if (visible) {
        // Wrong heading outranks a misfit, and a misfit outranks the general hint, which depends
        // on whether the level asks for the arrow's direction.
        SetHint(facingWrongWay      ? "wrong_way_hint"
                : misfit            ? misfit
                : arrowHeading == 1 ? "arrow_hint"
                                    : "hint");
    }
    if ((visible ? 1 : 0) != hintVisible) {
        hintVisible = visible ? 1 : 0;
        Show(hintPanel, visible);
    }
}

void ParkingTrainingHud::SetHint(std::string_view key) {
    // Avoids looking up and laying out the same phrase on each update.
    if (hintKey == key) return;
    hintKey = key;
    Say(hint, Text(key));
}

void ParkingTrainingHud::UpdateTimerAndStars(int seconds, int rating) {
    // 75 seconds read 01:15. The last ten seconds are red, 10 included.
    if (seconds != lastSeconds) {
        lastSeconds = seconds;
        Say(timer, engine::FormatComposite("{0:00}:{1:00}", seconds / 60, seconds % 60));
        Paint(timer, seconds > 10 ? Theme::Text : Danger);
    }
    if (rating != lastRating) {
        lastRating = rating;
        ShowStars(liveStars, rating);
    }
}

void ParkingTrainingHud::ShowCrushDriving(int index, int count, int seconds, int destruction,
                                          int rating, int down,
                                          const ICrushObjectives& objectives) {
    BeginDriving(index, count);
    // Hides the parking widgets, which may still be visible because both trainings share this
    // overlay.
    ShowWidget(hitCount, false);
    Show(parkingImpactIcon, false);
    Show(parkingSensors, false);
    Show(hold, false);
    Show(hintPanel, true);
    if (crushObjectives) {
        const bool rings = objectives.RingCount() > 0;
        ShowWidget(hint, false);
        Show(crushObjectives, true);
        Show(crushRingObjective, rings);
        if (hintPanel) {
            // Fits the panel to two groups, or three with rings, and the gaps between them. With
            // padding 24, spacing 8 and groups of 100 that is 232 or 340.
            ui::Box::Of(*hintPanel)
                .SetWidth(crushPanelPadding + crushGroupSpacing * (rings ? 2 : 1) +
                          crushGroupWidth * (rings ? 3 : 2));
        }
    }
    // Reset so that the update below writes the objectives again, also when only the language has
    // changed.
    lastDestruction = -1;
    lastMannequins = -1;
    lastRings = -1;
    UpdateCrushDriving(seconds, destruction, rating, down, objectives);
}

void ParkingTrainingHud::UpdateCrushDriving(int seconds, int destruction, int rating, int down,
                                            const ICrushObjectives& objectives) {
    UpdateTimerAndStars(seconds, rating);
    if (destruction != lastDestruction) {
        lastDestruction = destruction;
        Say(crushDestruction, engine::FormatComposite("{0}%", destruction));
    }
    const int cleared = objectives.RingsCleared();
    // The totals are not compared, so a change in them alone shows only after the next
    // ShowCrushDriving.
    if (down == lastMannequins && cleared == lastRings) return;
    lastMannequins = down;
    lastRings = cleared;
    const int mannequins = objectives.MannequinCount();
    const int rings = objectives.RingCount();
    if (crushObjectives) {
        Say(crushRings, engine::FormatComposite("{0}/{1}", cleared, rings));
        Say(crushDummies, engine::FormatComposite("{0}/{1}", down, mannequins));
    } else if (rings <= 0) {
        // Without the objective row, the counts are told as a sentence in the hint label.
        Say(hint, QrxUiLocalization::Format("crush.training.hint", down, mannequins, 30));
    } else {
        Say(hint, QrxUiLocalization::Format("crush.training.stunt_hint", cleared, rings, down,
                                            mannequins, 30));
    }
}

void ParkingTrainingHud::ShowPause(bool visible) {
    Show(pause, visible);
    if (!visible) return;
    // Written on each opening, so the panel follows the current language.
    Say(pauseTitle, Text("pause"));
    Say(resumeLabel, Text("resume"));
    Say(pauseRetryLabel, Text("retry"));
    Say(pauseLevelsLabel, Text("levels"));
    Say(pauseExitLabel, Text("exit"));
    // Gives keyboard or gamepad focus to Resume.
    Select(resume);
}

void ParkingTrainingHud::ShowResult(int index, int count, int rating, float elapsed, int hits,
                                    int completed, bool crashed, int rewardCoins) {
    // The order decides the title. On the last of 5 levels with 5 completed, even a three-star
    // pass reads "all_passed"; "perfect" is left for other levels.
    std::string_view key = "passed";
    if (rating <= 0) {
        key = crashed ? "crashed" : "expired";
    } else if (count == index + 1 && count == completed) {
        key = "all_passed";
    } else if (rating >= 3) {
        key = "perfect";
    }
    ShowChallengeResult(index, count, rating, elapsed, Text(key), Text("cones_label"),
                        std::to_string(hits), rewardCoins);
}

void ParkingTrainingHud::ShowChallengeResult(int index, int count, int rating, float elapsed,
                                             std::string_view title, std::string_view statLabel,
                                             std::string_view statValue, int rewardCoins) {
    // Shared by both trainings; the caller supplies the title and the one statistic that differs.
    if (selection) selection->Close();
    Show(driving, false);
    Show(pause, false);
    Show(result, true);
    Say(resultTitle, title);
    Paint(resultTitle, rating <= 0 ? Danger : Theme::Text);
    Say(resultCourse, QrxUiLocalization::Format("parking.training.level", index + 1));
    Say(resultTimeLabel, Text("time_label"));
    Say(resultTime, QrxUiLocalization::Format("parking.training.time_value", elapsed));
    Say(resultConesLabel, statLabel);
    Say(resultCones, statValue);
    Show(resultReward, rewardCoins > 0);
    if (rewardCoins > 0)
        Say(resultRewardAmount, "+" + QrxUiLocalization::Number(rewardCoins, "N0"));
    ShowStars(resultStars, rating);

    // After a defeat or on the last level there is nothing to go on to, so Menu takes the place of
    // Next, and Retry becomes the accented, selected button.
    const bool primary = rating <= 0 || index >= count - 1;
    ShowWidget(resultMenu, primary);
    ShowWidget(resultNext, !primary);
    Style(resultRetry, resultRetryLabel, primary);
    Say(resultMenuLabel, Text("menu"));
    Say(resultLevelsLabel, Text("levels"));
    Say(resultRetryLabel, Text("retry"));
    Say(resultNextLabel, Text("next"));
    Select(primary ? resultRetry : resultNext);

    // A redraw may come while an earlier reveal runs; two of them would fight over the same
    // scales.
    StopReveal();
    reveal = Run(Reveal(rating));
}

Routine ParkingTrainingHud::Reveal(int rating) {
    constexpr float FadeSeconds = 0.18f;
    constexpr float StarSeconds = 0.26f;
    // Earned stars start at zero size to pop in later; unearned ones stay visible at full size.
    for (int i = 0; i < static_cast<int>(resultStars.size()); ++i)
        Scale(resultStars[static_cast<std::size_t>(i)], i < rating ? 0.0f : 1.0f);
    engine::Object* panel = resultPanel.Get();
    const auto setPanel = [&](float alpha, float scale) {
        if (resultGroup) resultGroup->alpha = alpha;
        if (panel) panel->SetLocalScale(engine::Vec3(scale, scale, 1.0f));
    };
    setPanel(0.0f, 0.96f);
    // Unscaled time keeps the reveal moving when game time is slowed or stopped.
    for (float t = 0.0f; t < FadeSeconds; t += Time::UnscaledDelta()) {
        const float alpha = t / FadeSeconds;
        setPanel(alpha, 0.96f + 0.04f * alpha);
        co_await engine::NextFrame();
    }
    // The loop ends on the first frame past the duration, so the last step may fall short of full
    // size and opacity.
    setPanel(1.0f, 1.0f);
    for (int i = 0; i < rating && i < static_cast<int>(resultStars.size()); ++i) {
        for (float t = 0.0f; t < StarSeconds; t += Time::UnscaledDelta()) {
            const float u = t / StarSeconds;
            // Grows to 1.2 over the first 60% of the time, then settles to 1. At u = 0.3 the scale
            // is 0.6, at u = 0.8 it is 1.1.
            const float scale = u < 0.6f ? 1.2f * std::clamp(u / 0.6f, 0.0f, 1.0f)
                                         : 1.2f - 0.2f * std::clamp((u - 0.6f) / 0.4f, 0.0f, 1.0f);
            Scale(resultStars[static_cast<std::size_t>(i)], scale);
            co_await engine::NextFrame();
        }
        Scale(resultStars[static_cast<std::size_t>(i)], 1.0f);
    }
}

void ParkingTrainingHud::StopReveal() {
    // A stopped routine leaves the panel half faded and stars at any size, so the final look is
    // set by hand.
    reveal.Stop();
    if (resultGroup) resultGroup->alpha = 1.0f;
    if (resultPanel) resultPanel->SetLocalScale(engine::Vec3(1.0f));
    for (const auto& star : resultStars) Scale(star, 1.0f);
}

// Clears the screen for the level grid, ending a reveal that may still be running.
void ParkingTrainingHud::HidePanels() {
    StopReveal();
    Show(driving, false);
    Show(pause, false);
    Show(result, false);
}

}  // namespace Tarmavion

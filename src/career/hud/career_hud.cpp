/*
 * Drives the career's screen: the modal panel, the objective with its badge and progress bar, two
 * timed suggestions, the interaction button and the reward toast. The director is bound once the
 * HUD exists; button presses go to it, and it is asked to refresh the waypoint late in each frame.
 * Setters record state in flags such as hasObjective, parkingObjective and onFoot, and
 * RefreshNavigation turns those flags into what is visible, so it has to run after each change to
 * them. Opening a panel resets the modal's layout and contents, so its preview and primary button
 * are set afterwards. Fades and timers run as routines on unscaled time, and hiding or disabling
 * stops them.
 */
#include "career/hud/career_hud.h"

#include <algorithm>
#include <cmath>

#include "career/director/career_director.h"
#include "career/parking/career_parking_hud.h"
#include "career/rules/career_dialogue.h"
#include "engine/core/text_format.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/ui/box.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "vehicle_views/drone/drone_controller.h"
#include "vehicle_views/drone/drone_manager.h"

namespace Tarmavion::Career {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace {

constexpr Color ParkingBadge{0.035f, 0.32f, 0.78f, 1.0f};
constexpr float ModalFadeSeconds = 0.16f;
constexpr const char* DefaultRole = "Твой старый друг";

// Touches the object just when its own flag differs, so callers can state the wanted visibility on
// every refresh. It accepts null, which lets optional parts be passed unchecked.
void Switch(Object* object, bool on) {
    if (object && object->ActiveSelf() != on) object->SetActive(on);
}

// Turns an unset reference into a null pointer, which Switch and LayOut both accept.
template <class T>
Object* ObjectOf(const Ref<T>& ref) {
    return ref ? &ref->Owner() : nullptr;
}

void SetLabel(const Ref<ui::Label>& label, std::string_view text) {
    if (label) label->SetText(QrxUiLocalization::TranslateKnown(text));
}

}  // namespace

void CareerHud::OnCreate() {
    // A screen-scaled HUD keeps its whole reference layout on any aspect, growing on the long side.
    if (auto* canvas = Owner().GetInParents<ui::Canvas>();
        canvas && canvas->scaling == ui::CanvasScaling::Match) {
        canvas->scaling = ui::CanvasScaling::Expand;
    }
    if (ui::Button* panel = career.Get()) {
        ui::Box& box = ui::Box::Of(panel->Owner());
        // Both vertical anchors sit at the top edge, so the extra size of 140 is the panel's whole
        // height: with the pivot at its top it spans 120 to 260 units below the edge. The width
        // follows the parent, from 1.8% to 34.5%.
        box.SetAnchors({0.018f, 1.0f}, {0.345f, 1.0f});
        box.SetPivot({0.5f, 1.0f});
        box.SetAnchoredPosition({0.0f, -120.0f});
        box.SetExtraSize({0.0f, 140.0f});
        if (!objectiveFade) objectiveFade = panel->Owner().GetOrAdd<ui::CanvasGroup>();
    }
    if (ui::Button* shortcut = garageShortcut.Get()) {
        ui::Box& box = ui::Box::Of(shortcut->Owner());
        box.SetAnchor({0.0f, 1.0f});
        box.SetPivot({0.5f, 0.5f});
        box.SetAnchoredPosition({110.0f, -178.0f});
    }
    if (!objectiveBadge && stepNumber && stepNumber->Owner().Parent()) {
        objectiveBadge = stepNumber->Owner().Parent()->Get<ui::Image>();
    }
    // The badge and number looks are saved before any parking objective recolours them;
    // SetParkingObjective puts these values back when parking ends.
    if (objectiveBadge) defaultBadgeColor = objectiveBadge->color;
    if (stepNumber) {
        defaultNumberColor = stepNumber->color;
        defaultNumberSize = stepNumber->fontSize;
    }
}

void CareerHud::OnEnable() {
    // The labels are gathered on the first enable and kept, inactive ones included, so texts in
    // panels that are closed at that moment also follow a language change.
    if (!labelsCollected) {
        labelsCollected = true;
        const Object* parkingPanel = ObjectOf(parkingUi);
        for (ui::Label* label : Owner().GetAllInChildren<ui::Label>(Inactive::Include)) {
            // The parking panel translates its own texts.
            if (parkingPanel && label->Owner().IsWithin(*parkingPanel)) continue;
            localizedLabels.emplace_back(*label);
        }
    }
    languageNotice = QrxUiLocalization::LanguageChanged.Subscribe([this] { RefreshLanguage(); });
    using Norvexa::Drone::DroneManager;
    if (DroneManager* drone = Scenes::Find<DroneManager>(Inactive::Include)) {
        droneNotice = drone->OnStateChanged.Subscribe([this](bool on) { SetDroneActive(on); });
        // The subscription reports changes from here on, so a drone that is already active has to
        // be read once by hand.
        SetDroneActive(drone->drone && drone->drone->Owner().ActiveInHierarchy());
    }
    // Notices are dropped while the HUD is disabled, so a language change made in that time is
    // caught up here.
    RefreshLanguage();
}

void CareerHud::SetDroneActive(bool active) {
    // The career's screen makes way for the drone's own controls while it flies.
    if (ui::CanvasGroup* group = droneVisibility.Get()) {
        // Hiding through the group's alpha leaves the objects' active flags alone, so what was
        // open before the flight shows again after it. Input is turned off as well, since an
        // invisible group could otherwise still take clicks.
        group->alpha = active ? 0.0f : 1.0f;
        group->interactable = !active;
        group->blocksPointer = !active;
    }
    if (parkingUi) parkingUi->SetSuppressed(active);
}

void CareerHud::OnDisable() {
    languageNotice.Reset();
    droneNotice.Reset();
    // The suggestions are withdrawn along with their timers and the toast is switched off, so none
    // of them reappears half finished on the next enable.
    HideAnotherJobSuggestion();
    HideGarageSuggestion();
    reward.Stop();
    Switch(ObjectOf(rewardToast), false);
}

void CareerHud::OnLateFrame() {
    if (CareerDirector* director = owner.Get()) director->RefreshWaypoint();
}

void CareerHud::Bind(CareerDirector& director, Camera* camera) {
    owner = director;
    worldCamera = camera ? Ref<Camera>(*camera) : Ref<Camera>();
    // Buttons are wired on the first call alone. The row handlers capture their index by value,
    // because the loop variable is gone by the time of a click, and they read owner at the click.
    if (!bound) {
        bound = true;
        for (int i = 0; i < ChoiceCount(); ++i) {
            if (CareerChoiceView* row = Choice(i); row && row->button) {
                row->button->Bind("SelectOption", [this, i] {
                    if (owner) owner->SelectOption(i);
                });
            }
        }
        if (primary) primary->Bind("Confirm", director, &CareerDirector::Confirm);
        if (dismiss) dismiss->Bind("DismissPanel", director, &CareerDirector::DismissPanel);
        if (jobs) jobs->Bind("OpenCareer", director, &CareerDirector::OpenCareer);
        if (career) career->Bind("OpenCareer", director, &CareerDirector::OpenCareer);
        if (garageShortcut) {
            garageShortcut->Bind("VisitGarage", director, &CareerDirector::VisitGarage);
        }
        if (interaction) interaction->Bind("Interact", director, &CareerDirector::Interact);
    }
    if (parkingUi) parkingUi->Bind(director);
    if (ui::Box* marker = waypoint.Get()) {
        ui::Box* parent = marker->ParentBox();
        waypointParent = parent ? Ref<ui::Box>(*parent) : Ref<ui::Box>();
    }
    // Ends in a known state: no modal, full modal opacity, no interaction button, and navigation
    // refreshed from the flags.
    CloseModal();
    SetInteraction({}, false);
}

CareerChoiceView* CareerHud::Choice(int index) const {
    return index >= 0 && index < ChoiceCount() ? choices[index].Get() : nullptr;
}

// The parking result counts as a modal although the parking panel draws it, so it also holds back
// the objective, the suggestions and the jobs button.
bool CareerHud::ModalVisible() const {
    return (modal && modal->ActiveSelf()) || (parkingUi && parkingUi->ResultVisible());
}

// A suggestion can be pending yet hidden: an objective or a modal covers it without clearing its
// flag, and its timer keeps running meanwhile.
bool CareerHud::GarageSuggestionVisible() const {
    return garageSuggested && garageShortcut && !hasObjective && !ModalVisible();
}

bool CareerHud::AnotherJobSuggestionVisible() const {
    return anotherJobSuggested && !hasObjective && !ModalVisible();
}

// Places the object at a fraction of its parent. Zero offsets make its edges meet the anchors
// exactly, so {0.065, 0.13} to {0.935, 0.51} fills that share of the parent at any size.
void CareerHud::LayOut(Object* object, Vec2 min, Vec2 max) {
    if (!object) return;
    ui::Box& box = ui::Box::Of(*object);
    box.SetAnchors(min, max);
    box.SetOffsets(Vec2(0.0f), Vec2(0.0f));
}

void CareerHud::OpenPanel(std::string_view title, std::string_view name, std::string_view text,
                          bool conversation) {
    // Has to be read before the modal is switched on. Going from one panel to the next then skips
    // the fade-in, which plays when no modal was up.
    const bool wasShown = ModalVisible();
    Switch(modal.Get(), true);
    RefreshNavigation();
    SetLabel(heading, title);

    const SpeakerLine line = SplitSpeaker(name);
    SetLabel(speaker, line.name);
    // A middle dot in the name marks a speaker given with a role. Without one the default role
    // stands in, translated like any other label.
    const bool hasDot = name.find("\u00B7") != std::string_view::npos;
    if (speakerRole) {
        Switch(&speakerRole->Owner(), conversation);
        SetLabel(speakerRole, hasDot ? line.role : DefaultRole);
    }
    Switch(speakerBadge.Get(), conversation);
    Switch(headerRule.Get(), conversation);

    if (conversation) {
        LayOut(ObjectOf(speaker), {0.25f, 0.815f}, {0.935f, 0.88f});
    } else {
        LayOut(ObjectOf(speaker), {0.065f, 0.8f}, {0.935f, 0.9f});
    }
    // The body and the choice list are put back on each opening, because SetPreview squeezes them
    // to make room and the same objects serve the next panel.
    LayOut(ObjectOf(body), {0.065f, 0.55f}, {0.935f, 0.735f});
    LayOut(choiceList.Get(), {0.065f, 0.13f}, {0.935f, 0.51f});

    SetLabel(body, text);
    // Leftovers of the previous panel are cleared here, so SetPreview and SetPrimary must come
    // after OpenPanel or their work is undone.
    Switch(previewRoot.Get(), false);
    Switch(ObjectOf(primary), false);
    for (int i = 0; i < ChoiceCount(); ++i) {
        if (CareerChoiceView* row = Choice(i)) row->Hide();
    }
    SetInteraction({}, false);
    SetWaypoint(std::nullopt, {});
    if (!wasShown && modalFade) fade = Run(FadeModal());
}

// Eases the opacity in over 0.16 seconds, reaching 0.5 after 0.08. Unscaled time lets it run while
// the game's time is slowed or stopped. The loop ends without drawing the last value, so full
// opacity is set after it.
Routine CareerHud::FadeModal() {
    float elapsed = 0.0f;
    while (elapsed < ModalFadeSeconds) {
        if (modalFade) modalFade->alpha = SmoothStep(0.0f, 1.0f, elapsed / ModalFadeSeconds);
        co_await NextFrame();
        elapsed += Time::UnscaledDelta();
    }
    if (modalFade) modalFade->alpha = 1.0f;
}

void CareerHud::CloseModal() {
    // A fade stopped midway would leave the modal partly transparent, hence the opacity is
    // restored by hand.
    fade.Stop();
    if (modalFade) modalFade->alpha = 1.0f;
    Switch(modal.Get(), false);
    if (parkingUi) parkingUi->HideResult();
    RefreshNavigation();
}

void CareerHud::SetPrimary(std::string_view label) {
    Switch(ObjectOf(primary), true);
    SetLabel(primaryLabel, label);
}

// Moves the speaker and body up and ends the choice list at 0.25 instead of 0.13. The layout
// changes even with no picture; in that case just the preview itself is hidden.
void CareerHud::SetPreview(ui::SpritePtr picture, std::string_view description) {
    Switch(previewRoot.Get(), picture != nullptr);
    if (preview && picture) preview->sprite = picture;
    Switch(ObjectOf(previewName), false);
    SetLabel(previewDescription, description);
    LayOut(ObjectOf(speaker), {0.065f, 0.83f}, {0.935f, 0.9f});
    LayOut(ObjectOf(body), {0.065f, 0.71f}, {0.935f, 0.82f});
    LayOut(choiceList.Get(), {0.065f, 0.25f}, {0.935f, 0.675f});
}

void CareerHud::SetInteraction(std::string_view label, bool available) {
    Switch(ObjectOf(interaction), available);
    // Compares the untranslated label with the last one, so repeated calls with the same text skip
    // the translation. RefreshLanguage clears the stored source to force a new one.
    if (available && label != interactionSource) {
        interactionSource = std::string(label);
        SetLabel(interactionLabel, label);
    }
}

void CareerHud::SetStepNumber(std::string_view text) {
    if (stepNumber) stepNumber->SetText(text);
}

void CareerHud::SetObjective(std::string_view title, std::string_view text) {
    // The suggestion shares its labels and opacity with the objective, so it is withdrawn first:
    // that stops its fade and restores full opacity before the new text appears.
    HideAnotherJobSuggestion();
    if (garageSuggested) HideGarageSuggestion();
    hasObjective = true;
    RefreshNavigation();
    if (title != shownChapter) {
        shownChapter = std::string(title);
        SetLabel(chapter, title);
    }
    if (text != shownObjective) {
        shownObjective = std::string(text);
        SetLabel(objective, text);
    }
    // Number and bar start out blank for a new objective; SetProgress has to follow if they are to
    // show a step.
    SetStepNumber(parkingObjective ? "P" : "");
    Switch(ObjectOf(progressFill), false);
}

void CareerHud::HideObjective() {
    hasObjective = false;
    HideAnotherJobSuggestion();
    RefreshNavigation();
}

// Takes a zero-based index: index 1 of 4 shows "02" and fills the bar to 2 / 4 = 0.5. A count of
// zero or less gives an empty bar instead of a division by zero, and the share is clamped so the
// fill stays inside its track.
void CareerHud::SetProgress(int index, int count) {
    SetStepNumber(parkingObjective ? std::string("P") : FormatNumber(index + 1, "00"));
    if (ui::Image* fill = progressFill.Get()) {
        Switch(&fill->Owner(), true);
        const float share = count > 0 ? static_cast<float>(index + 1) / count : 0.0f;
        ui::Box& box = ui::Box::Of(fill->Owner());
        box.SetAnchors({0.0f, 0.0f}, {std::clamp(share, 0.0f, 1.0f), 1.0f});
        box.SetOffsets(Vec2(0.0f), Vec2(0.0f));
    }
}

void CareerHud::SetParkingObjective(bool parking) {
    if (parking == parkingObjective) return;
    parkingObjective = parking;
    Switch(parkingWaypointIcon.Get(), parking);
    Switch(defaultWaypointIcon.Get(), !parking);
    if (objectiveBadge) objectiveBadge->color = parking ? ParkingBadge : defaultBadgeColor;
    if (stepNumber) {
        stepNumber->color = parking ? Colors::White : defaultNumberColor;
        stepNumber->fontSize = parking ? 48.0f : defaultNumberSize;
        // Leaving parking blanks the badge, since the earlier step number is not kept; the next
        // SetProgress writes it again.
        stepNumber->SetText(parking ? "P" : "");
    }
    RefreshNavigation();
}

void CareerHud::SetFirstDriveObjectiveLayout(bool centered) {
    if (!career) return;
    ui::Box& box = ui::Box::Of(career->Owner());
    // Both layouts are 0.327 of the parent wide; the centred one runs from 0.3365 to 0.6635,
    // evenly around 0.5.
    const Vec2 min{centered ? 0.3365f : 0.018f, 1.0f};
    const Vec2 max{centered ? 0.6635f : 0.345f, 1.0f};
    if (box.AnchorMin() != min || box.AnchorMax() != max) box.SetAnchors(min, max);
}

void CareerHud::ShowParkingResult(float seconds, int hits, int coins) {
    // The parking panel draws the result in place of the modal, which stays empty.
    if (parkingUi) {
        Switch(modal.Get(), false);
        parkingUi->ShowResult(seconds, hits, coins);
    }
    RefreshNavigation();
}

// Expects the balance with the amount already added, since the count starts at their difference. A
// reward that arrives during another's toast replaces it, and stopping the old routine first keeps
// two counters from writing to the same label.
void CareerHud::ShowReward(std::int64_t balance, int amount) {
    if (!rewardToast || !rewardBalance || !rewardGain || amount <= 0) return;
    reward.Stop();
    rewardGain->SetText("+" + FormatNumber(amount, "N0"));
    Switch(&rewardToast->Owner(), true);
    reward = Run(CountReward(balance, amount));
}

// Counts up for 0.8 seconds and then holds the balance until 4 seconds have passed. With a balance
// of 1500 and an amount of 500 it starts at 1000 and shows 1250 at 0.4 seconds, halfway along the
// curve. From 0.8 seconds on the balance is used directly, so rounding down cannot leave the count
// short.
Routine CareerHud::CountReward(std::int64_t balance, int amount) {
    const std::int64_t start = std::max<std::int64_t>(0, balance - amount);
    float elapsed = 0.0f;
    std::int64_t shown = -1;
    while (elapsed < 4.0f) {
        const std::int64_t value =
            elapsed >= 0.8f
                ? balance
                : start +
                      static_cast<std::int64_t>(std::floor(SmoothStep(0.0f, 1.0f, elapsed / 0.8f) *
                                                           static_cast<double>(balance - start)));
        // The label is rewritten when the whole number changes, not on each frame.
        if (value != shown && rewardBalance) {
            shown = value;
            rewardBalance->SetText(FormatNumber(value, "N0"));
        }
        if (rewardToast) {
            // Fades in over 0.15 seconds, stays solid until 3.65 and then fades out: at 3.825
            // seconds the opacity is 0.175 / 0.35 = 0.5.
            rewardToast->alpha = elapsed < 0.15f ? elapsed / 0.15f
                                                 : std::clamp((4.0f - elapsed) / 0.35f, 0.0f, 1.0f);
        }
        co_await NextFrame();
        elapsed += Time::UnscaledDelta();
    }
    Switch(ObjectOf(rewardToast), false);
}

void CareerHud::ShowAnotherJobSuggestion() {
    HideAnotherJobSuggestion();
    hasObjective = false;
    anotherJobSuggested = true;
    anotherJobShownAt = Time::Unscaled();
    SetObjectiveOpacity(1.0f);
    // The labels are about to be overwritten, so the remembered texts must go too. Otherwise
    // SetObjective with the same title as before would see no change and leave the suggestion's
    // text standing.
    shownChapter = shownObjective = {};
    if (chapter) chapter->SetText(QrxUiLocalization::Text("career.job_complete"));
    if (objective) objective->SetText(QrxUiLocalization::Text("career.another_job"));
    SetStepNumber(parkingObjective ? "P" : "+");
    Switch(ObjectOf(progressFill), false);
    RefreshNavigation();
    anotherJobTimer = Run(ExpireAnotherJob());
}

Routine CareerHud::ExpireAnotherJob() {
    co_await RealSeconds(AnotherJobSolidSeconds);
    while (anotherJobSuggested) {
        const float since = static_cast<float>(Time::Unscaled() - anotherJobShownAt);
        // Stays at full opacity for the solid time and then falls in a straight line, reaching 0.5
        // halfway through the fade. Age is measured from the moment of showing, so a late wake-up
        // from the wait is accounted for.
        const float alpha = 1.0f - (since - AnotherJobSolidSeconds) / AnotherJobFadeSeconds;
        if (alpha <= 0.0f) break;
        SetObjectiveOpacity(alpha);
        co_await NextFrame();
    }
    HideAnotherJobSuggestion();
}

void CareerHud::HideAnotherJobSuggestion() {
    anotherJobTimer.Stop();
    if (!anotherJobSuggested) return;
    anotherJobSuggested = false;
    // The next objective is drawn through the same group, so a half-faded opacity must not be left
    // behind.
    SetObjectiveOpacity(1.0f);
    RefreshNavigation();
}

void CareerHud::SetObjectiveOpacity(float alpha) {
    if (objectiveFade && objectiveFade->alpha != alpha) objectiveFade->alpha = alpha;
}

void CareerHud::ShowGarageSuggestion() {
    // Withdraws a pending suggestion first, so that its old timer cannot cut the new one short.
    HideGarageSuggestion();
    if (!garageShortcut) return;
    garageSuggested = true;
    RefreshNavigation();
    garageTimer = Run(ExpireGarage());
}

Routine CareerHud::ExpireGarage() {
    co_await RealSeconds(GarageSuggestionSeconds);
    HideGarageSuggestion();
}

void CareerHud::HideGarageSuggestion() {
    garageTimer.Stop();
    if (!garageSuggested) return;
    garageSuggested = false;
    RefreshNavigation();
}

void CareerHud::SetOnFoot(bool value) {
    onFoot = value;
    RefreshNavigation();
}

// Works out visibility afresh from the flags, so it can be called at any time and in any order
// with other refreshes. A modal hides all of the navigation. Otherwise a parking objective goes to
// the parking panel if there is one, any other objective to the career panel, and with no
// objective that panel can carry the suggestion of another job.
void CareerHud::RefreshNavigation() {
    const bool modalShown = ModalVisible();
    const bool parkingPanelObjective = parkingObjective && parkingUi && hasObjective;
    const bool objectiveShown =
        !modalShown && (hasObjective ? !parkingPanelObjective : AnotherJobSuggestionVisible());
    Switch(ObjectOf(career), objectiveShown);
    if (parkingUi) parkingUi->SetNavigationVisible(parkingPanelObjective && !modalShown);
    if (ui::Button* shortcut = garageShortcut.Get()) {
        // While the career panel shows that suggestion it reaches 260 units below the top, so the
        // shortcut moves from 178 down to 320 to clear it.
        ui::Box::Of(shortcut->Owner())
            .SetAnchoredPosition({110.0f, AnotherJobSuggestionVisible() ? -320.0f : -178.0f});
        Switch(&shortcut->Owner(), GarageSuggestionVisible());
    }
    Switch(ObjectOf(jobs), onFoot && !modalShown);
}

void CareerHud::RefreshLanguage() {
    for (const Ref<ui::Label>& label : localizedLabels) {
        if (!label) continue;
        // Works from the text now on screen, so labels need no stored key; a label whose text
        // stays the same is not written again.
        const std::string translated = QrxUiLocalization::TranslateKnown(label->Text());
        if (translated != label->Text()) label->SetText(translated);
    }
    interactionSource.clear();
    metresFormat = QrxUiLocalization::Text("freeroam.unit.metres");
    kilometresFormat = QrxUiLocalization::Text("freeroam.unit.kilometres");
    decimalMark = QrxUiLocalization::Numbers().decimal;
    shownWaypointMetres = -1;
    // These two texts come from keys, so a pending suggestion is written anew from them in the
    // current language.
    if (anotherJobSuggested) {
        if (chapter) chapter->SetText(QrxUiLocalization::Text("career.job_complete"));
        if (objective) objective->SetText(QrxUiLocalization::Text("career.another_job"));
    }
}

}  // namespace Tarmavion::Career

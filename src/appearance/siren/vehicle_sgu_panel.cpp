/*
 * Shows the siren controls for the player's car and turns keys and pointer presses into calls on
 * its VehicleSgu. After Register, loading a gameplay scene creates the panel unless one exists.
 * BindToPlayer picks the kit and listens to its Changed signal, which leads to Refresh; OnFrame
 * decides whether the kit is usable and reads the keys. Hold buttons go through BeginHold and end
 * the hold on the kit it returned. SetExpanded, Slide and FinishSlide move the drawer through
 * drawerProgress, from 0 for closed to 1 for open.
 */
#include "appearance/siren/vehicle_sgu_panel.h"

#include "appearance/siren/vehicle_sgu.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/per_run.h"
#include "engine/scene/resources.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/pointer/pointers.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace {

constexpr Color Dark{0.08f, 0.08f, 0.08f, 1.0f};

/// What lives for the whole run: the one panel, its template and the online settings.
struct PanelRun {
    Ref<VehicleSguPanel> instance;
    TemplatePtr panelTemplate;
    std::function<bool(std::string_view)> isGameplayScene;
    Subscription sceneLoads;
};

PanelRun& Shared() {
    return PerRun<PanelRun>();
}

// The order is that of the text arrays in RefreshLanguage, which are indexed by this value.
enum class Language { English, Russian, Turkish, Azerbaijani };

Language LanguageOf(std::string_view name) {
    if (name == "Russian") return Language::Russian;
    if (name == "Turkish") return Language::Turkish;
    if (name == "Azerbaijan" || name == "Azerbaijani") return Language::Azerbaijani;
    return Language::English;
}

void OnSceneLoaded(Scene& scene) {
    PanelRun& run = Shared();
    if (!run.isGameplayScene || !run.isGameplayScene(scene.Name()) || run.instance) return;
    // Once loaded, the template is kept for later scenes; a missing one is tried again at the next
    // gameplay scene.
    if (!run.panelTemplate)
        run.panelTemplate = Resources::Load<Template>(VehicleSguPanel::TemplateResource);
    if (!run.panelTemplate) {
        return LogError("The siren panel's template is missing: no resource at \"{}\".",
                        VehicleSguPanel::TemplateResource);
    }
    run.panelTemplate->Instantiate({}, &scene.Top());
}

}  // namespace

void VehicleSguPanel::Register(std::function<bool(std::string_view)> isGameplayScene) {
    PanelRun& run = Shared();
    run.instance = nullptr;
    run.panelTemplate = nullptr;
    run.isGameplayScene = std::move(isGameplayScene);
    run.sceneLoads = Scenes::OnLoaded().Subscribe(OnSceneLoaded);
}

VehicleSguPanel* VehicleSguPanel::Instance() {
    return Shared().instance.Get();
}

void VehicleSguPanel::OnCreate() {
    Shared().instance = *this;
    if (controls) controls->SetActive(false);
    SetExpanded(false, false);
}

void VehicleSguPanel::OnDestroy() {
    // Another panel may have taken the place already and must stay registered.
    if (Shared().instance.Get() == this) Shared().instance = nullptr;
}

void VehicleSguPanel::OnEnable() {
    if (toggleButton) notices += toggleButton->clicked.Subscribe([this] { TogglePanel(); });
    notices += TarmavionVehicleRuntime::VehicleChanged.Subscribe([this] { BindToPlayer(); });
    notices += Traxvel_CarControllerV3::OnTraxvelPlayerSpawned.Subscribe(
        [this](Traxvel_CarControllerV3&) { BindToPlayer(); });
    notices += QrxUiLocalization::LanguageChanged.Subscribe([this] { RefreshLanguage(); });
    RefreshLanguage();
    BindToPlayer();
}

void VehicleSguPanel::OnDisable() {
    notices.Clear();
    SetExpanded(false, false);
    // Unsubscribed before StopAll, whose Changed signal would otherwise run Refresh in the middle
    // of the teardown.
    targetChanges.Reset();
    if (target) target->StopAll();
    target = nullptr;
    boundCar = nullptr;
    selectedObject = nullptr;
    selectedIsInput = false;
    usable = false;
    if (controls) controls->SetActive(false);
}

void VehicleSguPanel::OnApplicationFocus(bool focused) {
    applicationFocused = focused;
    if (!focused) StopAll();
}

void VehicleSguPanel::OnApplicationPause(bool paused) {
    if (paused) StopAll();
}

void VehicleSguPanel::BindToPlayer() {
    Traxvel_CarControllerV3* car = TarmavionVehicleRuntime::ActiveVehicle();
    // Without a kit the same car is looked at again, so one added after the car was bound is found
    // at the next notice.
    if (car == boundCar.Get() && target) return;
    boundCar = car ? Ref<Traxvel_CarControllerV3>(*car) : Ref<Traxvel_CarControllerV3>();
    VehicleSgu* kit = car ? car->Owner().Get<VehicleSgu>() : nullptr;
    if (kit == target.Get()) return;
    if (target) {
        targetChanges.Reset();
        target->StopAll();  // a car that is left behind falls silent
    }
    target = kit ? Ref<VehicleSgu>(*kit) : Ref<VehicleSgu>();
    // No preset or tone is -1, so the next Refresh that shows the controls lays out and colours
    // them anew.
    displayedPreset = displayedTone = -1;
    if (kit) targetChanges = kit->Changed.Subscribe([this] { Refresh(); });
    Refresh();
}

// Returns the kit that took the hold, or null. The button keeps it, so the release reaches the
// right car even if the panel is bound to another by then.
VehicleSgu* VehicleSguPanel::BeginHold(int tone) {
    if (!usable || !target || !target->CanUseLocally() || !target->SupportsTone(tone)) {
        return nullptr;
    }
    target->Press(tone);
    return target.Get();
}

void VehicleSguPanel::StopAll() {
    if (target) target->StopAll();
}

void VehicleSguPanel::OnFrame() {
    const bool now = applicationFocused && target && target->CanUseLocally() && !IsTyping();
    if (now != usable) {
        usable = now;
        // Keys are not read while the kit is unusable, so a release would be missed and a held
        // tone would stay held.
        if (!usable && target) target->StopAll();
        Refresh();
    }
    if (usable) ReadKeys();
}

void VehicleSguPanel::ReadKeys() {
    VehicleSgu& kit = *target;
    for (const auto& [key, tone] : {std::pair{Key::Digit1, 1},
                                    {Key::Digit2, 2},
                                    {Key::Digit3, 3},
                                    {Key::Digit6, 5},
                                    {Key::Minus, 4}}) {
        if (Input::Pressed(key)) kit.ToggleTone(tone);
    }
    // Press is tested before Release, so a key that goes down and up within one frame still sounds
    // for the kit's minimum time.
    for (const auto& [key, tone] : {std::pair{Key::Digit4, 1},
                                    {Key::Digit5, 4},
                                    {Key::Digit7, 2},
                                    {Key::Digit8, 3},
                                    {Key::Digit9, 5}}) {
        if (Input::Pressed(key)) kit.Press(tone);
        if (Input::Released(key)) kit.Release(tone);
    }
    // Read last, so that it also silences a tone key pressed in the same frame.
    if (Input::Pressed(Key::Digit0)) kit.StopAll();
}

bool VehicleSguPanel::IsTyping() {
    Object* selected = ui::SelectedObject();
    if (!selected) {
        selectedObject = nullptr;
        selectedIsInput = false;
        return false;
    }
    if (selected == selectedObject.Get()) return selectedIsInput;
    selectedObject = *selected;
    selectedIsInput = selected->Get<ui::InputField>() != nullptr;
    return selectedIsInput;
}

void VehicleSguPanel::Refresh() {
    if (!controls) return;
    const bool show = usable && target && target->Preset() != 0;
    if (controls->ActiveSelf() != show) controls->SetActive(show);
    if (show) {
        // LayOutButtons resets displayedTone, so ShowTone runs after it and colours the buttons
        // just laid out.
        if (displayedPreset != target->Preset()) LayOutButtons();
        if (displayedTone != target->Tone()) ShowTone();
    } else if (expanded || drawerProgress > 0.0f || slide.Running()) {
        SetExpanded(false, false);
    }
}

// Packs the supported tones into two columns without gaps. The third button placed has count 2,
// which gives column 0 and row 1. Five placed buttons need (5 + 1) / 2 = 3 rows, so the height is
// three row steps plus 20.
void VehicleSguPanel::LayOutButtons() {
    displayedPreset = target->Preset();
    displayedTone = -1;
    int count = 0;
    for (int i = 0; i < std::ssize(ButtonTones) && i < std::ssize(buttonRects); ++i) {
        const int tone = ButtonTones[i];
        const bool shown = tone == 0 || target->SupportsTone(tone);
        if (buttons.size() > static_cast<std::size_t>(i) && buttons[i]) {
            buttons[i]->Owner().SetActive(shown);
        }
        if (!shown || !buttonRects[i]) continue;
        buttonRects[i]->SetAnchoredPosition(
            {firstButtonPosition.x + buttonStep * static_cast<float>(count % 2),
             firstButtonPosition.y - buttonRowStep * static_cast<float>(count / 2)});
        ++count;
    }
    const float height = buttonRowStep * static_cast<float>((count + 1) / 2) + 20.0f;
    if (panel) panel->SetHeight(height);
    if (drawerViewport) drawerViewport->SetHeight(height);
    PlaceDrawer();
}

void VehicleSguPanel::ShowTone() {
    displayedTone = target->Tone();
    for (int i = 0; i < std::ssize(ButtonTones); ++i) {
        const int tone = ButtonTones[i];
        // Tone 0 is never active, so while nothing sounds the stop button keeps its own tint.
        const bool active = tone != 0 && tone == displayedTone;
        if (i < std::ssize(backgrounds) && backgrounds[i]) {
            backgrounds[i]->color = active ? activeTint : tone == 0 ? stopTint : normalTint;
        }
        if (i < std::ssize(labels) && labels[i]) labels[i]->color = active ? Dark : Colors::White;
    }
}

void VehicleSguPanel::PlaceDrawer() {
    if (!panel) return;
    // A panel 200 wide sits at -208 when closed, -104 halfway and 0 when open.
    panel->SetAnchoredPosition({-(panel->Width() + 8.0f) * (1.0f - drawerProgress), 0.0f});
}

void VehicleSguPanel::SetExpanded(bool value, bool animate) {
    expanded = value;
    // drawerProgress stays where it was, so a slide turned round midway starts from there.
    slide.Stop();
    if (!expanded) {
        // A closing drawer stops taking the pointer, so a hold could miss its release.
        for (const Ref<VehicleSguHoldButton>& hold : holdButtons) {
            if (hold) hold->CancelPress();
        }
    }
    // Off while the drawer moves; FinishSlide turns it on again if the drawer ends open.
    if (drawerGroup) {
        drawerGroup->blocksPointer = false;
        drawerGroup->interactable = false;
    }
    if (toggleButton) {
        if (auto* face = toggleButton->Owner().Get<ui::Image>()) {
            face->color = expanded ? activeTint : normalTint;
        }
    }
    if (toggleLabel) toggleLabel->color = expanded ? Dark : Colors::White;
    if (toggleIcon) toggleIcon->color = expanded ? Dark : Colors::White;

    if (!animate || !Owner().ActiveInHierarchy() || !drawerViewport) {
        drawerProgress = expanded ? 1.0f : 0.0f;
        return FinishSlide();
    }
    drawerViewport->Owner().SetActive(true);
    slide = Run(Slide());
}

Routine VehicleSguPanel::Slide() {
    const float start = drawerProgress, goal = expanded ? 1.0f : 0.0f;
    // Only the distance left is timed: with slideDuration at 0.2, going from 0.25 to 1 takes 0.15
    // s. The lower limit keeps the division below from dividing by zero.
    const float duration = std::max(0.01f, std::max(0.0f, slideDuration) * std::abs(goal - start));
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await NextFrame();
        elapsed += Time::UnscaledDelta();
        const float t = Clamp01(elapsed / duration);
        // Eases in and out: a quarter of the time covers about 0.16 of the way, half the time
        // covers half.
        drawerProgress = start + (goal - start) * (t * t * (3.0f - 2.0f * t));
        PlaceDrawer();
    }
    // Set exactly, since Refresh takes any progress above 0 for a drawer that is not shut.
    drawerProgress = goal;
    FinishSlide();
}

void VehicleSguPanel::FinishSlide() {
    PlaceDrawer();
    if (drawerViewport) drawerViewport->Owner().SetActive(expanded);
    if (drawerGroup) {
        drawerGroup->blocksPointer = expanded;
        drawerGroup->interactable = expanded;
    }
}

void VehicleSguPanel::RefreshLanguage() {
    language = QrxUiLocalization::CurrentLanguage();
    const Language chosen = LanguageOf(language);
    static constexpr std::array<const char*, 4> toggles{"SGU", "СГУ", "SİREN", "SİREN"};
    static constexpr std::array<const char*, 4> stops{"Stop", "Стоп", "Durdur", "Dayandır"};
    if (toggleLabel) toggleLabel->SetText(toggles[static_cast<int>(chosen)]);
    for (int i = 0; i < std::ssize(labels) && i < 6; ++i) {
        if (!labels[i]) continue;
        // The first five labels are the numbers 1 to 5 in each language, and the sixth is the stop
        // button's.
        labels[i]->SetText(i < 5 ? std::to_string(i + 1) : stops[static_cast<int>(chosen)]);
    }
    displayedPreset = displayedTone = -1;
    Refresh();
}

void VehicleSguHoldButton::OnPointerDown(ui::PointerEvent& event) {
    // One pointer holds a button at a time; a second finger is ignored until the first hold ends.
    if (pressedVehicle || !event.IsPrimary()) return;
    pressedVehicle = nullptr;
    if (VehicleSgu* kit = panel ? panel->BeginHold(tone) : nullptr) pressedVehicle = *kit;
    pointerId = event.pointerId;
    pressedAt = Time::Real();
}

void VehicleSguHoldButton::OnPointerUp(ui::PointerEvent& event) {
    if (event.pointerId != pointerId) return;
    // The tone has sounded since the pointer went down; a quick release makes EndPress flip its
    // latch, a long one just ends the hold.
    ReleaseHold(toggleOnTap && Time::Real() - pressedAt < HoldThreshold);
}

// Sliding off the button ends the hold without latching, and the later pointer-up finds none to
// end.
void VehicleSguHoldButton::OnPointerExit(ui::PointerEvent& event) {
    if (event.pointerId == pointerId) ReleaseHold(false);
}

void VehicleSguHoldButton::ReleaseHold(bool toggle) {
    // Cleared before EndPress, whose Changed signal can lead back into the panel's Refresh and
    // SetExpanded.
    const Ref<VehicleSgu> kit = std::exchange(pressedVehicle, nullptr);
    if (kit) kit->EndPress(tone, toggle);
}

}  // namespace Tarmavion

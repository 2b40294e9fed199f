/*
 * Shows the state of a parking job and lends the driving camera a top view near the bay.
 * UpdateStatus is fed repeatedly and rewrites a text only when its rounded value changes.
 * RefreshAids is the one place that decides whether the sensors and camera button show, from
 * nearness, the driving panel and suppression, and switching them off also empties the hold gauge
 * and ends the top view. ShowResult closes the driving side before it opens the result.
 */
#include "career/parking/career_parking_hud.h"

#include <algorithm>
#include <cmath>

#include "career/director/career_director.h"
#include "engine/core/text_format.h"
#include "engine/scene/time.h"
#include "engine/ui/box.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/pointer/pointer_router.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "modes/training/parking_training_hud.h"
#include "modes/training/parking_training_radar.h"
#include "shell/tuning_ui_theme.h"

namespace Tarmavion::Career {

using namespace engine;
using QRX::Localization::QrxUiLocalization;
using Mode = Traxvel_Camera::CameraMode;

namespace {

void Show(const Ref<Object>& object, bool visible) {
    if (object && object->ActiveSelf() != visible) object->SetActive(visible);
}

template <class Widget>
void ShowWidget(const Ref<Widget>& widget, bool visible) {
    if (widget) Show(Ref<Object>(widget->Owner()), visible);
}

void Say(const Ref<ui::Label>& label, std::string_view text) {
    if (label && label->Text() != text) label->SetText(text);
}

}  // namespace

void CareerParkingHud::Bind(CareerDirector& director) {
    owner = director;
    // The buttons are wired once, but their callbacks read owner when pressed, so a later Bind
    // with another director still takes effect.
    if (bound) return;
    bound = true;
    if (objectiveButton) {
        objectiveButton->Bind("OpenCareer", [this] {
            if (owner) owner->OpenCareer();
        });
    }
    if (cameraButton) cameraButton->Bind("ToggleCamera", [this] { ToggleCamera(); });
    if (continueButton) {
        continueButton->Bind("ContinueAfterParking", [this] {
            if (owner) owner->ContinueAfterParking();
        });
    }
    if (nextButton) {
        nextButton->Bind("FindNextParkingJob", [this] {
            if (owner) owner->FindNextParkingJob();
        });
    }
}

void CareerParkingHud::OnEnable() {
    languageNotice = QrxUiLocalization::LanguageChanged.Subscribe([this] { RefreshTexts(); });
    // The subscription reports later changes only, so the texts are also written at once for a
    // language chosen while this was disabled.
    RefreshTexts();
}

void CareerParkingHud::OnDisable() {
    languageNotice.Reset();
    // The rig outlives the panel's top view, so its own settings must be put back here.
    LeaveTopView();
}

void CareerParkingHud::RefreshTexts() {
    Say(title, QrxUiLocalization::Text("career.parking_objective"));
    Say(holdLabel, QrxUiLocalization::Text("parking.training.hold_hint"));
    Say(resultTitle, QrxUiLocalization::Text("career.parking_paid"));
    Say(resultTimeLabel, QrxUiLocalization::Text("parking.training.time_label"));
    Say(resultHitsLabel, QrxUiLocalization::Text("parking.training.cones_label"));
    Say(continueText, QrxUiLocalization::Text("career.parking_continue"));
    Say(nextText, QrxUiLocalization::Text("career.parking_next"));
    // The time is the one result value written from a translated format, so it is formatted again
    // from the stored seconds.
    if (ResultVisible()) {
        Say(resultTime, QrxUiLocalization::Format("parking.training.time_value", resultSeconds));
    }
}

void CareerParkingHud::BindCamera(Traxvel_Camera* rig) {
    if (rig == cameraRig.Get()) return;
    // The saved settings belong to the old rig and must return to it before cameraRig points
    // elsewhere.
    LeaveTopView();
    cameraRig = rig ? Ref<Traxvel_Camera>(*rig) : Ref<Traxvel_Camera>();
    RefreshAids();
}

void CareerParkingHud::UpdateStatus(float metres, float seconds, int hitCount, int coins,
                                    bool showAids) {
    // Distance rounds up, so 0.2 m reads 1 m and zero appears only at the target itself. Negative
    // input counts as zero, which keeps -1 free to mean "nothing shown yet".
    const int wholeMetres = static_cast<int>(std::ceil(std::max(0.0f, metres)));
    if (wholeMetres != lastDistance) {
        lastDistance = wholeMetres;
        Say(distance, FormatNumber(wholeMetres) + " m");
    }
    if (hitCount != lastHits) {
        lastHits = hitCount;
        if (hits) {
            hits->SetText(FormatNumber(hitCount));
            hits->color = hitCount > 0 ? ParkingTrainingHud::Danger : TuningUiTheme::Text;
            hits->MarkDirty();
        }
    }
    // Time rounds down: 125.9 seconds become 125 and read 02:05.
    const int whole = static_cast<int>(std::floor(std::max(0.0f, seconds)));
    if (whole != lastSeconds) {
        lastSeconds = whole;
        Say(timer, FormatComposite("{0:00}:{1:00}", whole / 60, whole % 60));
    }
    if (coins != lastPay) {
        lastPay = coins;
        Say(pay, FormatNumber(coins, "N0"));
    }
    nearby = showAids;
    // This runs even if no number changed, because the driving panel may have been switched
    // meanwhile.
    RefreshAids();
}

void CareerParkingHud::RefreshAids() {
    // FeedbackVisible reads the driving panel, so that panel must be switched before this is
    // called.
    const bool aids = nearby && FeedbackVisible();
    Show(sensors, aids);
    ShowWidget(cameraButton, aids && cameraRig);
    if (aids) return;
    SetHold(0.0f);
    LeaveTopView();
}

void CareerParkingHud::SetHold(float seconds) {
    // The gauge moves in tenths: 1.27 seconds give 12 steps, a fill of 12/20 = 0.6 and the text
    // for 1.2. Anything from 2 seconds up stays at 20 steps.
    const int steps = std::clamp(static_cast<int>(std::floor(seconds * 10.0f)), 0, HoldSteps);
    if (steps == lastHold) return;
    lastHold = steps;
    Show(hold, steps > 0);
    if (holdFill) {
        holdFill->fillAmount = static_cast<float>(steps) / HoldSteps;
        holdFill->MarkDirty();
    }
    Say(holdValue, QrxUiLocalization::Number(static_cast<float>(steps) / 10.0f, "0.0"));
}

void CareerParkingHud::Scan(const Object& vehicle, const RigidBody* body, const Bounds& footprint) {
    // The radar depends on the sensors already being shown, so UpdateStatus should run earlier in
    // the same tick.
    if (radar && AidsVisible()) radar->Scan(vehicle, body, footprint);
}

void CareerParkingHud::ToggleCamera() {
    // The view cannot be switched while game time is stopped, or where the aids are hidden.
    if (!AidsVisible() || !cameraRig || Time::Scale() <= 0.0f) return;
    if (parkingView) return LeaveTopView();
    EnterTopView();
}

// The caller must have checked that a rig exists and that the top view is off; entering twice
// would save the parking values as the rig's own.
void CareerParkingHud::EnterTopView() {
    Traxvel_Camera& rig = *cameraRig;
    previousAngle = rig.topCameraAngle;
    previousDistance = rig.topCameraDistance;
    previousOrtho = rig.useOrthoForTopCamera;
    previousMinSize = rig.minimumOrtSize;
    previousMaxSize = rig.maximumOrtSize;
    previousZOffset = rig.maximumZDistanceOffset;
    previousMode = rig.camMode;
    rig.topCameraAngle = {80.0f, 0.0f, 0.0f};
    rig.useOrthoForTopCamera = true;
    rig.camMode = Mode::TOP;
    rig.minimumOrtSize = 9.0f;
    rig.maximumOrtSize = 13.0f;
    rig.topCameraDistance = 25.0f;
    rig.maximumZDistanceOffset = 2.0f;
    parkingView = true;
}

void CareerParkingHud::LeaveTopView() {
    if (!parkingView) return;
    // Cleared before the rig is looked up, so a rig that has gone does not leave the panel
    // believing that the top view is on.
    parkingView = false;
    Traxvel_Camera* rig = cameraRig.Get();
    if (!rig) return;
    rig->topCameraAngle = previousAngle;
    rig->topCameraDistance = previousDistance;
    rig->useOrthoForTopCamera = previousOrtho;
    rig->minimumOrtSize = previousMinSize;
    rig->maximumOrtSize = previousMaxSize;
    rig->maximumZDistanceOffset = previousZOffset;
    // The player may have chosen another view meanwhile.
    if (rig->camMode == Mode::TOP) rig->camMode = previousMode;
}

void CareerParkingHud::ResetCaches() {
    // No clamped distance or time equals -1, so the next UpdateStatus writes them anew.
    lastDistance = lastHits = lastSeconds = lastPay = -1;
}

void CareerParkingHud::ClearJob() {
    nearby = false;
    SetHold(0.0f);
    // Hidden before RefreshAids, which then finds no feedback, hides the sensors and leaves the
    // top view.
    Show(driving, false);
    RefreshAids();
    ResetCaches();
}

void CareerParkingHud::ShowResult(float seconds, int hitCount, int coins) {
    ClearJob();
    resultSeconds = seconds;
    Say(resultTime, QrxUiLocalization::Format("parking.training.time_value", seconds));
    Say(resultHits, FormatNumber(hitCount));
    Say(resultPay, "+" + FormatNumber(coins, "N0"));
    Show(result, true);
    // The time is refreshed here only once the result is visible.
    RefreshTexts();
    if (continueButton) ui::PointerRouter::Current().Select(&continueButton->Owner());
}

void CareerParkingHud::HideResult() {
    Show(result, false);
}

void CareerParkingHud::SetNavigationVisible(bool visible) {
    Show(driving, visible);
    // Hiding the panel therefore also ends the top view, while showing it brings the aids back if
    // the car was last reported near.
    RefreshAids();
}

void CareerParkingHud::SetSuppressed(bool value) {
    // Nearness is kept, so the aids can return as soon as suppression ends.
    suppressed = value;
    RefreshAids();
}

}  // namespace Tarmavion::Career

#pragma once

#include "engine/core/geometry.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"
#include "vehicle_views/cameras/driving_camera.h"

namespace engine {
class RigidBody;
}

namespace Tarmavion {
class ParkingTrainingRadar;
}

namespace Tarmavion::Career {

class CareerDirector;

/// The parking job's part of the career's screen: the status line with distance, time, knocks
/// and pay, the hold gauge, the parking sensors and top view near the bay, and the result panel.
/// It translates its own texts.
class CareerParkingHud final : public engine::Component,
                               public QRX::Localization::IQrxLocalizationOwner {
public:
    static constexpr int HoldSteps = 20;  ///< tenths of a second of the full hold

    engine::Ref<engine::Object> driving, sensors, hold, result;
    engine::Ref<engine::ui::Label> distance, hits, timer, pay, holdValue, holdLabel;
    engine::Ref<engine::ui::Label> title, resultTitle, resultTimeLabel, resultTime;
    engine::Ref<engine::ui::Label> resultHitsLabel, resultHits, resultPay, continueText, nextText;
    engine::Ref<engine::ui::Image> holdFill;
    engine::Ref<engine::ui::Button> objectiveButton, cameraButton, continueButton, nextButton;
    engine::Ref<ParkingTrainingRadar> radar;
    engine::TemplatePtr bayMarker;  ///< floats over the bay; optional
    engine::Ref<Traxvel_Camera> cameraRig;

    /// Wires the buttons to the director.
    void Bind(CareerDirector& director);
    /// The driving camera whose top view the camera button turns on; may be null.
    void BindCamera(Traxvel_Camera* rig);
    void UpdateStatus(float metres, float seconds, int hitCount, int coins, bool showAids);
    void SetHold(float seconds);
    void Scan(const engine::Object& vehicle, const engine::RigidBody* body,
              const engine::Bounds& footprint);
    void ClearJob();
    void ShowResult(float seconds, int hitCount, int coins);
    void HideResult();
    /// Whether the driving panel carries the objective.
    void SetNavigationVisible(bool visible);
    /// True while the drone camera flies, which hides the aids.
    void SetSuppressed(bool value);
    void ToggleCamera();

    bool ResultVisible() const { return result && result->ActiveSelf(); }
    bool FeedbackVisible() const { return driving && driving->ActiveSelf() && !suppressed; }
    bool AidsVisible() const { return sensors && sensors->ActiveSelf(); }
    bool TopView() const { return parkingView; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void RefreshAids();
    void RefreshTexts();
    void EnterTopView();
    void LeaveTopView();
    void ResetCaches();

    engine::Ref<CareerDirector> owner;
    bool bound = false;
    // The rig's own top view, put back when the parking view ends.
    Traxvel_Camera::CameraMode previousMode = Traxvel_Camera::CameraMode::TPS;
    engine::Vec3 previousAngle{0.0f};
    float previousDistance = 0.0f, previousMinSize = 0.0f, previousMaxSize = 0.0f;
    float previousZOffset = 0.0f;
    bool previousOrtho = false;
    bool parkingView = false, nearby = false, suppressed = false;
    int lastDistance = -1, lastHits = -1, lastSeconds = -1, lastPay = -1, lastHold = -1;
    // The result shown, so that it reads again in another language.
    float resultSeconds = 0.0f;
    engine::Subscription languageNotice;
};

}  // namespace Tarmavion::Career

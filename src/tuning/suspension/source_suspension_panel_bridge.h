#pragma once

#include <optional>
#include <string>

#include "engine/core/signal.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// The garage's suspension screen: travel, stiffness, incline and offset of both axles or of one,
/// and the steering lock. Each change acts on the car at once and is kept as its physics tuning.
class SourceSuspensionPanelBridge final : public engine::Component {
public:
    enum class AxleFilter { All, Front, Rear };

    /// The values the screen edits, as one car has them.
    struct SuspensionSnapshot {
        float FrontTravel = 0.0f, RearTravel = 0.0f;
        float FrontStiffness = 0.0f, RearStiffness = 0.0f;
        float FrontDamper = 0.0f, RearDamper = 0.0f;
        float FrontIncline = 0.0f, RearIncline = 0.0f;
        float FrontOffset = 0.0f, RearOffset = 0.0f;
        float Steering = 0.0f;

        static bool CanCapture(const Traxvel_CarControllerV3* car);
        static SuspensionSnapshot Capture(const Traxvel_CarControllerV3& car);
        void Apply(Traxvel_CarControllerV3* car) const;
    };

    engine::Ref<engine::ui::Slider> travelSlider, stiffnessSlider, inclineSlider, offsetSlider,
        steeringSlider;
    engine::Ref<engine::ui::Label> travelText, stiffnessText, inclineText, offsetText, steeringText;
    engine::Ref<engine::ui::Button> allButtonOn, allButtonOff, frontButtonOn, frontButtonOff,
        rearButtonOn, rearButtonOff;
    engine::Ref<engine::ui::Button> resetButton;

    void SelectAll() { SetFilter(AxleFilter::All); }
    void SelectFront() { SetFilter(AxleFilter::Front); }
    void SelectRear() { SetFilter(AxleFilter::Rear); }
    void SetFilter(AxleFilter axles);
    /// Back to the stock values of the car's own roster template, saved at once.
    void ResetSuspensionSettings();

    AxleFilter Filter() const { return filter; }
    Traxvel_CarControllerV3* Vehicle() const { return vehicle.Get(); }

private:
    void OnEnable() override;
    void OnDisable() override;

    void Wire();
    void RefreshFromActiveVehicle();
    void OnPlayerSpawned(Traxvel_CarControllerV3& car);
    void Bind(Traxvel_CarControllerV3* car);
    void SetInteractable();
    void CaptureBaseline();
    void RefreshFilterButtons();
    void RefreshSliders();
    /// The car that edits go to, found again when the bound one has gone.
    Traxvel_CarControllerV3* EditedCar();

    void OnTravel(float value);
    void OnStiffness(float value);
    void OnIncline(float value);
    void OnOffset(float value);
    void OnSteering(float value);
    void WriteTexts();
    void SavePhysicsTuning();
    std::optional<SuspensionSnapshot> FactoryDefaults() const;

    bool Front() const { return filter != AxleFilter::Rear; }
    bool Rear() const { return filter != AxleFilter::Front; }

    engine::Ref<Traxvel_CarControllerV3> vehicle;
    const Traxvel_CarControllerV3* performanceFactory = nullptr;
    std::string vehicleId;
    AxleFilter filter = AxleFilter::All;
    SuspensionSnapshot baseline;
    bool hasBaseline = false;
    bool synchronizing = false;
    bool hasUnsavedChanges = false;
    engine::Subscriptions listeners, notices;
};

}  // namespace Tarmavion

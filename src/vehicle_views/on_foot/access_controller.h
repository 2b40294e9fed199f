#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "vehicle_sim/core/settings_asset.h"
#include "vehicle_views/on_foot/exit_search.h"
#include "wire/motion/motion_sample.h"

namespace engine {
class Renderer;
class VirtualCamera;
}  // namespace engine

namespace Tarmavion {

class OnFootCharacter;
class OnFootCharacterInput;
class PlayerCamera;
class VehicleAccessHud;
class VehicleAccessParkingBrake;

struct VehicleAccessSettings : SettingsAsset<VehicleAccessSettings> {
    static constexpr const char* ResourcePath = "VehicleAccessSettings";
    static const VehicleAccessSettings* Load() { return Find(); }

    engine::TemplatePtr characterTemplate, cameraTemplate, hudTemplate;
    engine::TemplatePtr remoteCharacterTemplate;  ///< other players on foot
    float interactionDistance = 3.75f;            ///< metres from beside the driver's door
    float doorDuration = 0.5f;                    ///< game seconds for each swing
    float maximumExitSpeedKmh = 20.0f;
    float maximumEntrySpeed = 1.0f;  ///< m/s
};

/// Lets the player leave the active car, walk, fly the drone and get back in. It makes and owns the
/// walker, its camera and its HUD.
class VehicleAccessController final : public engine::Component {
public:
    /// The scene's, if it has one.
    static VehicleAccessController* Instance();

    std::vector<engine::Ref<engine::Object>> vehicleControlRoots;  ///< hidden on foot or blocked
    engine::Ref<engine::Object> pauseMenuPanel;
    engine::Ref<VehicleAccessParkingBrake> parkingBrake;  ///< added when unset
    /// After every completed change between driving and walking.
    engine::Signal<> ModeChanged;

    Traxvel_CarControllerV3* OwnedVehicle() const { return vehicle.Get(); }
    OnFootCharacter* Character() const { return character.Get(); }
    engine::Object* CharacterTransform() const;
    OnFootCharacterInput* Input() const;
    engine::Object* PauseMenuPanel() const { return pauseMenuPanel.Get(); }
    bool IsOnFoot() const { return onFoot; }
    bool IsTransitioning() const { return transitioning; }

    bool CanExit() const;
    bool CanEnter() const;
    bool CanLaunchDrone() const;
    /// Gets out or in through the door, whichever is possible, and tells whether it did.
    bool Interact();
    void LaunchDrone();

    /// These two place the player at once. One placed on foot stays so when the car changes.
    void StartOnFoot(engine::Vec3 position, engine::Quat rotation);
    void StartDriving();
    /// For modal screens. The drone blocks too, and input returns when neither does.
    void SetGameplayInputBlocked(bool blocked);
    void RefreshVehicleBinding();
    /// Reports each teleport once.
    QRX::Multiplayer::CharacterMotionState CaptureCharacter();

private:
    struct DriverRenderer {
        engine::Ref<engine::Renderer> renderer;
        bool wasForcedOff = false;
    };

    // access_controller.cpp
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override { RefreshVehicleBinding(); }
    /// Before the input manager, so that the key that gets in or out is no indicator as well.
    int ExecutionOrder() const override { return -70; }
    void OnFrame() override;
    void OnDisable() override;
    void BindVehicle(Traxvel_CarControllerV3* active);
    void GatherSeatedDriver();
    bool Blocked() const { return gameplayInputBlocked || droneActive; }
    bool Free() const { return !Blocked() && !transitioning; }
    void SetBlock(bool& reason, bool on);
    void RefreshHud();

    // access_controller_modes.cpp
    engine::Routine GetOut();
    engine::Routine GetIn();
    void BeginTransition();
    void EndTransition();
    void CancelTransition();
    void SetDriverDoor(bool open) const;
    void PutOnFoot(const engine::Pose& pose);
    void PutInSeat();
    void ReturnToDriving();
    void GiveControl(bool give);
    void EnableCharacter(bool on) const;
    void HideControls();
    void RestoreVehiclePresentation();
    void ShowSeatedDriver() const;

    const VehicleAccessSettings* settings = nullptr;
    engine::Ref<engine::Object> characterHolder;
    engine::Ref<OnFootCharacter> character;
    engine::Ref<engine::VirtualCamera> characterCamera;
    engine::Ref<VehicleAccessHud> hud;

    engine::Ref<Traxvel_CarControllerV3> vehicle;
    DriverSide side;
    std::vector<DriverRenderer> seatedDriverRenderers;
    engine::Ref<PlayerCamera> drivingCamera;
    bool drivingCameraWasEnabled = true;
    std::vector<bool> controlWasActive;
    bool controlsHidden = false;

    bool onFoot = false, standaloneOnFoot = false, characterTeleport = false;
    bool transitioning = false, driverDoorWasOpen = false;
    bool gameplayInputBlocked = false, droneActive = false, vehicleControlBeforeBlock = false;
    double nextUiCheck = 0.0;
    engine::RoutineHandle transition;
    engine::Subscriptions notices;
};

}  // namespace Tarmavion

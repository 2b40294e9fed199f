#pragma once

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/template.h"
#include "engine/ui/ui_fwd.h"
#include "modes/training/training_mode_actions.h"

namespace engine {
class RigidBody;
}

namespace Tarmavion {

class ParkingTrainingHud;
class Traxvel_Camera;
class Traxvel_CarControllerV3;
class VehicleAccessController;

/// What every level-based training in the city shares: switching on for the menu's launch, the
/// start sequence and its 0.1 s evaluation loop, the training car, pausing game time, leaving and
/// the analytics source. Each mode adds its course, its scoring and its result screen.
class TrainingMode : public engine::Component, public ITrainingModeActions {
public:
    enum class Phase { Selection = 0, Running = 1, Result = 2 };

    engine::TemplatePtr trainingCar;
    engine::Ref<Traxvel_Camera> drivingCamera;
    engine::Ref<engine::ui::CanvasGroup> controls;
    engine::Ref<VehicleAccessController> vehicleAccess;
    std::vector<engine::Ref<engine::Object>> hiddenControls;
    engine::Ref<ParkingTrainingHud> hud;

    void Pause() final;
    void Resume() final;
    void ToggleView() final;
    void OpenMissions() final;
    void Exit() final;

    Phase CurrentPhase() const { return phase; }
    int Rating() const { return rating; }
    float Elapsed() const { return elapsed; }
    bool Paused() const { return paused; }
    Traxvel_CarControllerV3* Car() const { return car.Get(); }

protected:
    /// `name` opens the mode's error lines, such as "Parking training".
    explicit TrainingMode(const char* name) : name(name) {}

    void LeaveToMenu();
    /// Takes the previous run's car out of the city, if there is one.
    void RemoveCar();
    /// Puts `vehicle` at the start as the player's car; logs and fails without a rigid body.
    bool SpawnCar(const engine::Template& vehicle, engine::Vec3 position, engine::Quat rotation);
    void SetDriving(bool driving);
    void ClearPause();
    /// Where the player stood when retrying or leaving, as the analytics name it.
    std::string Source() const;

    engine::Ref<Traxvel_CarControllerV3> car;
    engine::Ref<engine::RigidBody> body;
    Phase phase = Phase::Selection;
    int completed = 0;
    int rating = 0;
    int rewardCoins = 0;
    double startedAt = 0.0;
    float elapsed = 0.0f;
    float timeScaleBeforePause = 1.0f;
    bool paused = false;

private:
    void OnCreate() final;
    void OnStart() final;
    void OnDestroy() final;
    engine::Routine StartSequence();
    bool HasReferences() const;

    /// The mode's own launch request, which this instance takes over in the city.
    virtual bool LaunchPending() const = 0;
    virtual void ForgetLaunch() const = 0;
    /// Asked only once the shared references above are all present.
    virtual bool HasModeReferences() const = 0;
    /// The camera and courses, before the HUD is bound.
    virtual void PrepareSession() = 0;
    /// Starts the level the menu asked for; the phase is Running afterwards when it could.
    virtual void StartRequestedLevel() = 0;
    virtual void Evaluate(double now) = 0;
    virtual void ReportExit() const = 0;
    /// The game time scale a cleared pause goes back to.
    virtual float ScaleAfterPause() const { return timeScaleBeforePause; }
    virtual void OnPauseChanged(bool /*nowPaused*/) {}
    virtual void OnViewToggled() {}
    virtual void OnDrivingChanged(bool /*driving*/) {}

    const char* name;
    bool ownsCitySession = false;
};

}  // namespace Tarmavion

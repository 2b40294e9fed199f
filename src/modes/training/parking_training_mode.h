#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/template.h"
#include "engine/ui/ui_fwd.h"
#include "modes/training/parking_mission_catalog.h"
#include "modes/training/parking_training_course.h"
#include "modes/training/training_mode_actions.h"

namespace engine {
class RigidBody;
}

namespace QRX::Multiplayer {
class QrxCameraFacingBillboard;
}

namespace Tarmavion {

class ParkingTargetMarker;
class ParkingTrainingHud;
class ParkingTrainingRadar;
class Traxvel_Camera;
class Traxvel_CarControllerV3;
class VehicleAccessController;

/// Parking training in the city: numbered levels, each a car to put still in a bay within a time
/// limit, knocking at most two things on the way; rated in stars, paid and remembered.
///
/// It runs only when the menu's level grid launched it.
class ParkingTrainingMode final : public engine::Component, public ITrainingModeActions {
public:
    enum class Phase { Selection = 0, Running = 1, Result = 2 };

    static constexpr int MaxHits = 3;

    std::vector<ParkingTrainingCourse> courses;
    std::shared_ptr<const ParkingMissionCatalog> catalog;
    engine::TemplatePtr trainingCar;
    engine::Ref<Traxvel_Camera> drivingCamera;
    engine::Ref<engine::ui::CanvasGroup> controls;
    engine::Ref<VehicleAccessController> vehicleAccess;
    std::vector<engine::Ref<engine::Object>> hiddenControls;
    engine::Ref<ParkingTrainingHud> hud;
    engine::Ref<ParkingTrainingRadar> radar;
    engine::MaterialPtr waitingOutline, parkedOutline;
    engine::Ref<ParkingTargetMarker> bayMarker;
    engine::Ref<QRX::Multiplayer::QrxCameraFacingBillboard> bayBillboard;

    static bool CitySessionRequested();
    static int CompletedMissions(int count);
    static int BestRating(int index);
    static int RateRun(bool passed, int limit, float elapsed, int hits);

    /// Only completed levels and the next one can be played.
    void StartMission(int index);
    /// A cone was knocked by `other`: true when that was this run's car and it counted.
    bool RegisterConeHit(engine::RigidBody* other);
    void RegisterImpact();

    void Pause() override;
    void Resume() override;
    void ToggleView() override;
    void OpenMissions() override;
    void Exit() override;
    void Retry() override;
    void Next() override;
    void RefreshText() override;

    Phase CurrentPhase() const { return phase; }
    int CourseIndex() const { return courseIndex; }
    int Hits() const { return hits; }
    int Rating() const { return rating; }
    bool Paused() const { return paused; }
    Traxvel_CarControllerV3* Car() const { return car.Get(); }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    engine::Routine StartSequence();
    bool HasReferences() const;
    void LeaveToMenu();
    bool SelectLayout(int index);
    void ShowCityRenderers(bool shown);
    void SetDriving(bool enabled);
    void SetBayReady(bool ready);
    void Evaluate(double now);
    void ScanRadar();
    void CountHit();
    void Finish(bool passed, const std::string& reason);
    void ClearPause();
    std::string Source() const;
    const ParkingMissionCatalog::Mission& Mission() const;

    engine::Ref<Traxvel_CarControllerV3> car;
    engine::Ref<engine::RigidBody> body;
    engine::Bounds footprint;
    ParkingTrainingCourse* course = nullptr;
    int courseIndex = 0;
    Phase phase = Phase::Selection;
    int completed = 0;
    int hits = 0;
    int rating = 0;
    int rewardCoins = 0;
    double startedAt = 0.0;
    double parkedAt = -1.0;
    float elapsed = 0.0f;
    bool success = false;
    bool crashed = false;
    bool bayReady = false;
    bool ownsCitySession = false;
    bool paused = false;
    bool facingWrongWay = false;
};

}  // namespace Tarmavion

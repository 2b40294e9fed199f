#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/ref.h"
#include "modes/shared/rules/career_parking_rules.h"
#include "modes/training/parking_mission_catalog.h"
#include "modes/training/parking_training_course.h"
#include "modes/training/training_mode.h"

namespace QRX::Multiplayer {
class QrxCameraFacingBillboard;
}

namespace Tarmavion {

class ParkingTargetMarker;
class ParkingTrainingRadar;

/// Parking training in the city: numbered levels, each a car to put still in a bay within a time
/// limit, knocking at most two things on the way; rated in stars, paid and remembered.
///
/// It runs only when the menu's level grid launched it.
class ParkingTrainingMode final : public TrainingMode {
public:
    static constexpr int MaxHits = 3;

    std::vector<ParkingTrainingCourse> courses;
    std::shared_ptr<const ParkingMissionCatalog> catalog;
    engine::Ref<ParkingTrainingRadar> radar;
    engine::MaterialPtr waitingOutline, parkedOutline;
    engine::Ref<ParkingTargetMarker> bayMarker;
    engine::Ref<QRX::Multiplayer::QrxCameraFacingBillboard> bayBillboard;

    ParkingTrainingMode() : TrainingMode("Parking training") {}

    static bool CitySessionRequested();
    static int CompletedMissions(int count);
    static int BestRating(int index);
    static int RateRun(bool passed, int limit, float elapsed, int hits);

    /// Only completed levels and the next one can be played.
    void StartMission(int index);
    /// A cone was knocked by `other`: true when that was this run's car and it counted.
    bool RegisterConeHit(engine::RigidBody* other);
    void RegisterImpact();

    void Retry() override;
    void Next() override;
    void RefreshText() override;

    int CourseIndex() const { return courseIndex; }
    int Hits() const { return hits; }

private:
    bool LaunchPending() const override { return CitySessionRequested(); }
    void ForgetLaunch() const override;
    bool HasModeReferences() const override;
    void PrepareSession() override;
    void StartRequestedLevel() override;
    void Evaluate(double now) override;
    void ReportExit() const override;
    /// Nothing else changes the game's speed during parking, so a pause ends at full speed.
    float ScaleAfterPause() const override { return 1.0f; }
    void OnDrivingChanged(bool driving) override;
    bool SelectLayout(int index);
    void ShowCityRenderers(bool shown);
    void SetBayReady(bool ready);
    void ScanRadar();
    void CountHit();
    void Finish(bool passed, const std::string& reason);
    const ParkingMissionCatalog::Mission& Mission() const;

    engine::Bounds footprint;
    ParkingTrainingCourse* course = nullptr;
    int courseIndex = 0;
    int hits = 0;
    double parkedAt = -1.0;
    bool success = false;
    bool crashed = false;
    bool bayReady = false;
    bool facingWrongWay = false;
    /// How the car stood against the bay at the last look.
    Career::CareerParkingRules::BayFit fit = Career::CareerParkingRules::BayFit::Away;
};

}  // namespace Tarmavion

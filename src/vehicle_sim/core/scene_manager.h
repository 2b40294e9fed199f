#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "vehicle_sim/core/player_views.h"
#include "vehicle_sim/core/singleton.h"

namespace engine {
class Camera;
class TerrainCollider;
}  // namespace engine

namespace Tarmavion {

class Traxvel_CarControllerV3;
class Traxvel_Recorder;

/// Knows every vehicle of the scene and which one the player drives.
class Traxvel_SceneManager final : public Traxvel_Singleton<Traxvel_SceneManager> {
public:
    enum class RecordMode { Neutral, Play, Record };

    /// In the frame after another live vehicle became the player's; never when there is none.
    static inline engine::Signal<> OnVehicleChanged;
    /// Another handling preset was selected.
    static inline engine::Signal<> OnBehaviorChanged;

    bool registerLastSpawnedVehicleAsPlayerVehicle = true;
    bool disableUIWhenNoPlayerVehicle = false;
    bool loadCustomizationAtFirst = false;
    bool useRecord = false;  ///< every vehicle gets a recorder

    engine::Ref<Traxvel_CarControllerV3> activePlayerVehicle;
    engine::Ref<PlayerCamera> activePlayerCamera;
    engine::Ref<PlayerDashboard> activePlayerCanvas;
    engine::Ref<engine::Camera> activeMainCamera;
    std::vector<engine::Ref<Traxvel_CarControllerV3>> allVehicles;
    std::vector<engine::Ref<Traxvel_Recorder>> allRecorders;
    RecordMode recordMode = RecordMode::Neutral;  ///< that of the first recorder
    std::vector<engine::Ref<engine::TerrainCollider>> terrains;
    bool terrainsInitialized = false;

    void EnrollPlayer(Traxvel_CarControllerV3& vehicle);
    void EnrollPlayer(Traxvel_CarControllerV3& vehicle, bool isControllable);
    void EnrollPlayer(Traxvel_CarControllerV3& vehicle, bool isControllable, bool engineState);
    void ProcessDeRegisterPlayer();

    /// Shows the dashboard while there is a vehicle to drive, and hides it otherwise.
    void VerifyCanvas();
    void SetBehavior(int behaviorIndex);
    void ChangeCamera();

    /// These two toggle every recorder.
    void Record();
    void Play();
    void Stop();

    /// Teleports the player's vehicle and holds it still for a second.
    void ProcessTransport(engine::Vec3 position, engine::Quat rotation);
    void ProcessTransport(Traxvel_CarControllerV3& vehicle, engine::Vec3 position,
                          engine::Quat rotation);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

    void SetSlowMotion(bool on) const;
    void Register(Traxvel_CarControllerV3& vehicle);
    void Unregister(Traxvel_CarControllerV3* vehicle);
    void GatherRecorders();
    void ForEachRecorder(void (Traxvel_Recorder::*action)());
    engine::Routine DropOrphanedRecorders();
    engine::Routine FetchAllTerrains();

    engine::Ref<Traxvel_CarControllerV3> prevActivePlayerVehicle;
    float orgDurationScale = 1.0f;  ///< the time scale that slow motion returns to
    engine::Subscriptions subscriptions;
};

}  // namespace Tarmavion

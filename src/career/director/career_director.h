/*
 * Declares the one component that drives the career, with its private methods grouped by the
 * source file that defines them. HUD controls, engine callbacks and the timed loop all enter here
 * and work on the same fields: progress is the saved record, state reads the mission step over it,
 * and hud shows the result. These are filled in stages by OnCreate and StartUp, so code that can
 * run earlier tests ready or the pointer first. The panel field records which modal is open, and
 * the parking and city helpers run the jobs that need their own logic.
 */
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "career/director/career_parking_port.h"
#include "career/places/career_city_activities.h"
#include "career/places/career_job_point.h"
#include "career/places/career_location.h"
#include "career/places/career_sprint_gate.h"
#include "career/places/career_taxi_route.h"
#include "career/record/career_settings.h"
#include "career/rules/career_conversation_view.h"
#include "career/rules/career_mission_state.h"
#include "engine/core/signal.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "modes/shared/career_port.h"
#include "modes/shared/rules/career_vehicle_placement.h"

namespace engine {
class CameraBrain;
class RigidBody;
class VirtualCamera;
}  // namespace engine

namespace Tarmavion {
class VehicleAccessController;
}

namespace Tarmavion::Career {

// Declared only, since this header holds it by Ref and pointer; a source file that calls it must
// include the full class.
class CareerHud;

/// The one engine of the story career in the city: it resumes the saved mission, shows its step,
/// tests the step on a game-time timer, pays a finished mission once and keeps the record saved.
/// It also hands out the city's jobs and runs its activities.
class CareerDirector final : public engine::Component, public CareerDirectorLink {
public:
    // Tells the shared HUD controls and the refresh code which modal they are dealing with.
    // RefreshCityObjective, for one, writes into the panel body when CityTask is open and to the
    // HUD objective otherwise.
    enum class Panel {
        None = 0,
        Dialogue = 1,
        Cars = 2,
        Task = 3,
        Jobs = 4,
        City = 5,
        CityTask = 6,
        TutorialTip = 7,
        WorldList = 8,
        WorldBoard = 9,
        WorldOffer = 10,
        ParkingResult = 11,
    };
    // Holds the five real offers in a fixed order. None is left out, as it only marks that nothing
    // is selected.
    static constexpr std::array<CityJobOffer, 5> OfferOrder = {
        CityJobOffer::Taxi, CityJobOffer::Delivery, CityJobOffer::Parking, CityJobOffer::Sprint,
        CityJobOffer::Cache};

    // The scene's places and objects.
    std::vector<engine::Ref<CareerJobPoint>> jobPoints;
    engine::Ref<VehicleAccessController> vehicleAccess;
    engine::Ref<engine::Camera> worldCamera;
    engine::Ref<engine::VirtualCamera> conversationCamera;
    // Both start objects are required by CheckSetUp; the player is set down on foot at the
    // position and rotation of this one.
    engine::Ref<engine::Object> playerStart;
    engine::Ref<engine::Object> vehicleStart;
    // Every location needs its own non-empty id to be found. The order matters for duplicates,
    // since IndexLocations keeps the first.
    std::vector<engine::Ref<CareerLocation>> locations;
    engine::Ref<engine::Object> storyActors;
    engine::Ref<engine::Object> drivingJobsButton;
    std::vector<engine::Ref<CareerSprintGate>> sprintGates;

    float tick = 0.2f;         ///< game seconds between evaluations
    float parkingTick = 0.1f;  ///< game seconds between evaluations of a parking job

    CareerDirector();
    ~CareerDirector() override;

    static CareerDirector* Instance();

    // Decided in OnCreate, then withdrawn by StartUp if there is no walker to place, or by
    // StandDownOnline when a room is joined.
    bool OwnsInitialSpawn() const override { return ownsInitialSpawn; }
    bool AllowsFreeRoamChallenge() const override;
    engine::Object* LoanVehicle() const override { return loanVehicle.Get(); }
    bool ParkingIsRunning() const override;

    // Null until StartUp has built the mission state; the same holds for the HUD below.
    const CareerMissionState* State() const { return state.get(); }
    CareerHud* Hud() const { return hud.Get(); }
    Panel OpenPanel() const { return panel; }
    bool Ready() const { return ready; }
    CareerConversationView& ConversationView() { return conversationView; }
    // Null until OnCreate passes its checks, so a disabled career has no activities to ask about.
    const CareerCityActivities* City() const { return city.get(); }

    // Bound to the HUD's controls.
    void SelectOption(int index);
    void Confirm();
    void DismissPanel();
    void OpenCareer();
    void VisitGarage();
    void Interact();
    void ContinueAfterParking();
    void FindNextParkingJob();
    void RefreshWaypoint();

private:
    friend class CareerDirectorTestAccess;

    // career_director.cpp: life and the evaluation loop
    int ExecutionOrder() const override { return -80; }
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    bool CheckSetUp() const;
    void IndexLocations();
    engine::Routine StartUp();
    void PlaceInitialSpawn();
    void ShowInitialState();
    engine::Routine Evaluate();
    void EvaluationTick();
    void OnModeChanged();
    void OnVehicleChanged();
    void CacheVehicle();
    void OnRoomChanged(const std::string& room);
    void StandDownOnline();

    // career_director_flow.cpp: missions, steps and pay
    void PresentStep();
    void Complete(CareerStepKind kind);
    void FinishMission();
    int SettleReward();
    int MissionReward() const;
    void PauseCareer();
    void ResumeCareer();
    void ShowIdle();
    void ShowSuspended();
    void Write() const;

    // career_director_steps.cpp: completion tests, cars and the waypoint
    void TestStep(float dt);
    bool CanInteract() const;
    bool IsAtTaxiStop() const;
    void ShowTutorialTip();
    bool SpawnMissionCar();
    bool SpawnFirstDriveCar();
    bool SpawnCareerVehicle(const engine::TemplatePtr& model, const engine::Object* start,
                            bool loan);
    void RestoreCheckpoint();
    engine::Vec3 PlayerPosition() const;
    bool OnFoot() const;
    bool Driving() const;
    bool Transitioning() const;
    float SpeedSquared() const;

    // career_director_panels.cpp: the modal panels
    void SetModal(bool open);
    void OpenModal(Panel kind, std::string_view title, std::string_view name, std::string_view text,
                   bool conversation);
    void ShowConversation();
    void TakeReply(int index);
    void ShowCars();
    void OpenTask();
    std::string TaskDescription() const;
    void ShowJobs();
    void LeaveToMenu();
    void SetRow(int row, std::string_view text, bool selected);
    CareerLocation* ConversationLocation() const;
    bool FrameConversation(CareerLocation* location);
    void StopOpeningShot();
    void InstallCut();
    void RemoveCut();
    engine::Routine OpeningShot(engine::Pose start, engine::Pose end);
    void RefreshLanguage();

    // career_director_jobs.cpp: boards and jobs
    void RefreshBoards();
    CareerJobPoint* NearbyBoard() const;
    void ShowBoardList();
    void ShowBoard(CareerJobPoint* board);
    void ShowOffer(CityJobOffer offer);
    bool OfferAvailable(CityJobOffer offer) const;
    std::string OfferTitle(CityJobOffer offer) const;
    void SelectWorldRow(int index);
    void CloseWorldPanels();
    void StartSupplyRun();
    bool StartParkingJob();
    void StartTaxi(const CareerTaxiRoute& route);
    void ReportCompletedJob(const std::string& missionId) const;
    bool IsWorldPanel() const;

    // career_director_city.cpp: the sprint and the caches
    void ShowCityPanel();
    void ShowCityTask();
    void SelectCityRow(int index);
    void EvaluateCity();
    void ClaimCache();
    void FinishCity(std::string_view result, int earned);
    void ResumeCity();
    std::string CityObjectiveText() const;
    void RefreshCityObjective(bool force);
    void ClearCityResult();

    // Derived tests
    bool Online() const;
    bool IsParking() const;
    bool IsTaxi() const;
    bool IsSupplyRun() const;
    bool IsFirstDrive() const;
    bool CareerIdle() const;
    bool WorldJobsIdle() const;
    bool FreeRoamBusy() const;
    bool Idle() const;
    bool ModalVisible() const;
    bool TimeRuns() const;
    const CareerStep* CurrentStep() const;
    CareerLocation* FindLocation(const std::string& id) const;
    bool CityActive() const;

    // Borrowed, not owned. It stays null when no settings are found, in which case OnCreate
    // disables the component.
    const CareerSettings* settings = nullptr;
    // Points at the record that CareerSave itself keeps, so a change here is seen by
    // CareerSave::Write without being handed over, but it is not stored until Write is called.
    CareerProgress* progress = nullptr;
    // Built over the progress pointer, so both work on one record and clearing progress->stepId
    // changes what the career counts as resting.
    std::unique_ptr<CareerMissionState> state;
    // Instantiated by StartUp under this component's owner. StandDownOnline deactivates it but
    // leaves the reference set.
    engine::Ref<CareerHud> hud;
    engine::Ref<engine::Object> loanVehicle;
    // The transparent comparison lets a lookup take a string view or literal without building a
    // string first.
    std::map<std::string, engine::Ref<CareerLocation>, std::less<>> locationById;
    // The part of locationById that is marked as a supply destination and has a checkpoint to
    // drive to.
    std::vector<engine::Ref<CareerLocation>> deliveryLocations;
    // The place the current step points at. PresentStep sets it anew for each step and leaves it
    // empty when the step's target matches no location.
    engine::Ref<CareerLocation> target;
    engine::Ref<CareerLocation> framedLocation;
    const CareerDialogueNode* dialogueNode = nullptr;
    // Index into settings->starterCars. The saved choice can be negative, meaning none yet, so it
    // is raised to at least 0 before it is stored here.
    int selectedCar = 0;
    // Cached from the active vehicle by CacheVehicle and renewed on each vehicle change; both are
    // empty when there is no car.
    engine::Ref<engine::RigidBody> vehicleBody;
    engine::Ref<engine::Object> vehicleTransform;
    std::optional<CareerVehiclePlacement> vehiclePlacement;
    Panel panel = Panel::None;
    // True from the end of the set-up in StartUp until StandDownOnline. It guards the callbacks
    // and the public queries.
    bool ready = false;
    // Separates the director that owns the slot from one that found it taken, which must not save
    // or unregister.
    bool registered = false;
    bool ownsInitialSpawn = false;
    bool openingCameraPending = false;
    // Time of the last evaluation for any kind of step, not parking alone. PresentStep moves it to
    // the present, so a new step is not charged for time that passed before it was shown.
    double lastParkingTick = 0.0;
    // Made by a hook and possibly null. PresentStep then suspends the career at a Park step
    // instead of starting it.
    std::unique_ptr<CareerParkingPort> parking;
    std::unique_ptr<CareerCityActivities> city;
    engine::Ref<engine::Object> departureCar;
    engine::Vec3 departureOrigin{0.0f};
    // A negative value means that no standstill is being timed. PresentStep and EvaluationTick put
    // it back whenever the timing must start over.
    float stoppedSince = -1.0f;
    // The point and seconds last shown for a city activity. Comparing against them limits
    // redrawing to real changes, and -1 marks that nothing has been shown.
    int cityDisplayPoint = -1;
    int cityDisplaySeconds = -1;
    // Holds a value only while the outcome of a city activity is on screen; cityResultUntil has a
    // meaning only during that time.
    std::optional<std::string> cityResult;
    std::string cityClaimLabel;
    double cityResultUntil = 0.0;
    // Room for three of the five offers, so a row number indexes this array and not OfferOrder.
    std::array<CityJobOffer, 3> displayedOffers{};
    // Emptied when a mission step or a city activity takes over the HUD, so that a board is no
    // longer followed.
    engine::Ref<CareerJobPoint> trackedJobPoint;
    engine::Ref<CareerJobPoint> openedJobPoint;
    CityJobOffer selectedWorldOffer = CityJobOffer::None;
    CareerTaxiRoute taxiDraft;
    bool jobPointsVisible = false;
    std::string worldJobInteract;
    bool interactPressed = false;
    CareerConversationView conversationView;
    engine::RoutineHandle openingShot, loop;
    using BlendRule =
        std::function<float(const engine::VirtualCamera* from, const engine::VirtualCamera& to)>;
    engine::Ref<engine::CameraBrain> cutBrain;
    std::shared_ptr<const BlendRule> cutRule, previousRule;
    bool cutSpent = false;
    // Filled once by StartUp and dropped together on destruction or when going online. The two
    // below differ: each disable resets them and each enable subscribes again.
    engine::Subscriptions notices;
    engine::Subscription languageNotice, roomNotice;
};

}  // namespace Tarmavion::Career

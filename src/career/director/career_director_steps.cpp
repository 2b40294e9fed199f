/*
 * Tests whether the player has met the condition of the current career step, and puts cars, the
 * player and the waypoint where that step needs them. TestStep reads position and speed through
 * the small state methods at the top and calls Complete once the condition holds. Spawning
 * replaces the active vehicle and renews the shared references to its body and transform, together
 * with the placement that RestoreCheckpoint later uses to set the car down. RefreshWaypoint picks
 * one goal from the tracked board, the city activities and the current step.
 */
#include <limits>

#include "career/director/career_director.h"
#include "career/hud/career_hud.h"
#include "career/rules/career_first_drive.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "localization/ui_localization.h"
#include "modes/shared/physics_world_query.h"
#include "player_data/car_id.h"
#include "player_data/user_data_service.h"
#include "shell/analytics/vehicle_analytics.h"
#include "shell/vehicles/vehicle_roster.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/traxvel.h"
#include "vehicle_views/on_foot/access_controller.h"

namespace Tarmavion::Career {

using namespace engine;
using QRX::Localization::QrxUiLocalization;
using Kind = CareerStepKind;

namespace {

/// A lent car is known in the player document by an id of its own, never by its kind's place in
/// the roster: it comes as Misha keeps it however the player dressed their own car of that kind,
/// and nothing done to it reaches theirs.
std::function<void(Object&)> MarkAsLent(const Template& model) {
    // The id is built now and held by the callback, which therefore does not read the template
    // again. Loans of the same template share one id.
    return [id = "career_loan." + model.Name()](Object& car) { car.Add<CarID>().carID = id; };
}

}  // namespace

bool CareerDirector::OnFoot() const {
    return vehicleAccess && vehicleAccess->IsOnFoot();
}

bool CareerDirector::Driving() const {
    return !OnFoot() && vehicleBody;
}

bool CareerDirector::Transitioning() const {
    return vehicleAccess && vehicleAccess->IsTransitioning();
}

float CareerDirector::SpeedSquared() const {
    // Infinity makes a test for a slow car, such as the one for arrival, fail when nobody is
    // driving.
    if (!Driving()) return std::numeric_limits<float>::infinity();
    const Vec3 velocity = vehicleBody->Velocity();
    return glm::dot(velocity, velocity);
}

Vec3 CareerDirector::PlayerPosition() const {
    // Falls back from the walker to the car, the start point and at last the director's own
    // object, so there is a position even before a car is bound.
    if (OnFoot()) {
        if (const Object* walker = vehicleAccess->CharacterTransform()) return walker->Position();
    }
    if (vehicleTransform) return vehicleTransform->Position();
    return playerStart ? playerStart->Position() : Owner().Position();
}

void CareerDirector::TestStep(float dt) {
    const CareerStep& step = *CurrentStep();
    CareerLocation* place = target.Get();
    const Vec3 player = PlayerPosition();
    switch (step.kind) {
        case Kind::EnterVehicle:
            if (!OnFoot() && vehicleTransform) Complete(Kind::EnterVehicle);
            return;
        case Kind::DriveTo: {
            // Driving past is not enough: outside a taxi job the speed must be under 2 units per
            // second, as 4 is its square.
            const bool arrived = IsTaxi() ? IsAtTaxiStop()
                                          : Driving() && place && place->Contains(player, false) &&
                                                SpeedSquared() < 4.0f;
            if (arrived) Complete(Kind::DriveTo);
            return;
        }
        case Kind::ExitVehicle:
            if (OnFoot() && place && place->Contains(player, false)) Complete(Kind::ExitVehicle);
            return;
        case Kind::Interact: {
            const bool may = CanInteract();
            hud->SetInteraction(step.interactionLabel, may);
            if (may && interactPressed) Complete(Kind::Interact);
            // The press is dropped even when it was not allowed, so a press made out of reach does
            // not fire on arrival.
            interactPressed = false;
            return;
        }
        case Kind::Park:
            if (parking && parking->Tick(dt, !OnFoot(), player)) Complete(Kind::Park);
            return;
        case Kind::DriveAway: {
            if (OnFoot() || !vehicleTransform) return;
            // Another car starts the measurement afresh, so the distance between two cars does not
            // count as driving away.
            if (vehicleTransform.Get() != departureCar.Get()) {
                departureCar = vehicleTransform;
                departureOrigin = vehicleTransform->Position();
            }
            const Vec3 moved = vehicleTransform->Position() - departureOrigin;
            // Only ground movement counts, passed as a square: 3 along x and 4 along z gives 25,
            // and height is left out.
            if (CareerFirstDrive::HasDeparted(moved.x * moved.x + moved.z * moved.z, Driving())) {
                Complete(Kind::DriveAway);
            }
            return;
        }
        case Kind::StopVehicle:
            if (CareerFirstDrive::HasStopped(static_cast<float>(Time::Now()), SpeedSquared(),
                                             Driving(), stoppedSince)) {
                Complete(Kind::StopVehicle);
            }
            return;
        default: return;
    }
}

bool CareerDirector::IsAtTaxiStop() const {
    const CareerLocation* place = target.Get();
    if (!place || !place->Checkpoint() || !vehicleBody || !vehicleTransform || OnFoot()) {
        return false;
    }
    // Both limits are squares: under 1.5 units per second and within 13 units of the checkpoint.
    // At 12 units and speed 1 the values are 144 and 1, which passes.
    return SpeedSquared() < 2.25f &&
           DistanceSquared(place->Checkpoint()->Position(), vehicleTransform->Position()) <= 169.0f;
}

bool CareerDirector::CanInteract() const {
    const CareerStep* step = CurrentStep();
    return ready && !Online() && !progress->suspended && !ModalVisible() && step &&
           step->kind == Kind::Interact && OnFoot() && !Transitioning() && !step->target.empty() &&
           target && target->Contains(PlayerPosition(), true) && TimeRuns();
}

void CareerDirector::Interact() {
    if (!ready || Online()) return;
    if (CityActive()) return ClaimCache();
    if (CareerIdle() && !FreeRoamBusy() && !ModalVisible()) {
        if (CareerJobPoint* board = NearbyBoard()) return ShowBoard(board);
    }
    if (CanInteract()) {
        // Cleared first, or TestStep could use the same press for the next step.
        interactPressed = false;
        Complete(Kind::Interact);
    }
}

void CareerDirector::ShowTutorialTip() {
    const CareerStep& step = *CurrentStep();
    const bool first = state->Index() == 0;
    OpenModal(Panel::TutorialTip, state->Mission()->title,
              QrxUiLocalization::Text(first ? "career.first_drive.welcome_title"
                                            : "career.first_drive.ready_title"),
              step.objective, false);
    SetRow(0, step.interactionLabel, true);
    if (first) SetRow(1, QrxUiLocalization::Text("career.first_drive.later"), false);
}

bool CareerDirector::SpawnCareerVehicle(const TemplatePtr& model, const Object* start, bool loan) {
    if (!model || !start) return false;
    // A pose is found before the old car is touched, so a failed placement leaves the player with
    // the car they had.
    CareerVehiclePlacement placement = MakePlacement(&model->Prototype());
    const Pose marker = start->WorldPose();
    Pose pose;
    if (!placement.TryGetPose(&marker, pose, DefaultRaycastLayers)) return false;

    if (Traxvel_CarControllerV3* old = TarmavionVehicleRuntime::ActiveVehicle()) {
        Traxvel::ProcessDeRegisterPlayerVehicle();
        old->Owner().Destroy();
    }
    Traxvel_CarControllerV3& car =
        Traxvel::ProduceTraxvel(*model, pose.position, pose.rotation, true, true, true,
                                loan ? MarkAsLent(*model) : nullptr);
    loanVehicle = loan ? Ref<Object>(car.Owner()) : Ref<Object>();
    // Kept for RestoreCheckpoint, which needs a placement made for this car's prototype.
    vehiclePlacement.emplace(std::move(placement));
    vehicleAccess->RefreshVehicleBinding();
    vehicleBody = car.Rigid();
    vehicleTransform = car.Owner();
    if (!loan)
        VehicleAnalytics::Played(TarmavionVehicleRoster::FindIndex(*model), Owner().OwningScene());
    return static_cast<bool>(vehicleTransform);
}

bool CareerDirector::SpawnMissionCar() {
    if (!settings || settings->starterCars.empty() || !vehicleStart || !vehicleAccess) {
        return false;
    }
    const int count = static_cast<int>(settings->starterCars.size());
    // Brings a choice from outside the list back into it: with 3 cars, -1 becomes 0 and 7 becomes
    // 2.
    selectedCar = std::clamp(selectedCar, 0, count - 1);
    const CareerVehicleChoice& choice = settings->starterCars[selectedCar];
    if (!choice.vehicleTemplate) return false;
    if (!SpawnCareerVehicle(choice.vehicleTemplate, vehicleStart.Get(), true)) {
        LogWarning(
            "No supporting ground beneath the career vehicle spawn. Move LoanCarSpawn onto a road "
            "or parking area. ({})",
            vehicleStart->Name());
        return false;
    }
    if (settings->startMode == CareerStartMode::StartInCar) vehicleAccess->StartDriving();
    return true;
}

bool CareerDirector::SpawnFirstDriveCar() {
    const int fallback = Prefs().GetInt("SelectedTraxvelVehicle");
    const TemplatePtr own = TarmavionVehicleRoster::TryGet(TarmavionVehicleRoster::ClampIndex(
        QRX::UserData::UserDataService::GetSelectedVehicleIndex(fallback)));
    const TemplatePtr spare =
        settings->starterCars.empty() ? nullptr : settings->starterCars.front().vehicleTemplate;
    const CareerLocation* garage = FindLocation("garage");
    const Object* garageCheckpoint = garage ? garage->Checkpoint() : nullptr;

    // Tried in order until one succeeds: the player's own car at the start, then at the garage,
    // then the spare at the start. The spare is skipped if it is the same template, which has
    // already failed there. A null model or start point simply counts as a failure.
    if (SpawnCareerVehicle(own, vehicleStart.Get(), false) ||
        SpawnCareerVehicle(own, garageCheckpoint, false) ||
        (spare != own && SpawnCareerVehicle(spare, vehicleStart.Get(), false))) {
        return true;
    }
    LogError(
        "Could not place the first-drive car. Check the garage spawn and supporting road "
        "surface.");
    return false;
}

void CareerDirector::RestoreCheckpoint() {
    const CareerStep* step = CurrentStep();
    if (!step || step->kind == Kind::ChooseVehicle) return;
    const int index = state->Index();
    // The target of a drive is its destination, so the search begins one step earlier: for a drive
    // at step 3 it looks at 2, 1 and 0. Other steps begin with their own place.
    const int from = step->kind == Kind::DriveTo ? index - 1 : index;
    CareerLocation* place = nullptr;
    for (int i = from; i >= 0 && !place; --i) {
        place = FindLocation(state->ResolveTarget(state->Mission()->steps[i].target));
    }
    if (!place) {
        if (step->kind == Kind::DriveTo) vehicleAccess->StartDriving();
        return;
    }
    if (const Object* checkpoint = place->Checkpoint(); checkpoint && vehicleBody) {
        const Pose marker = checkpoint->WorldPose();
        Pose pose;
        if (vehiclePlacement && vehiclePlacement->TryGetPose(&marker, pose, DefaultRaycastLayers)) {
            vehicleBody->Teleport(pose);
            // The speed from before the move is removed, or the car would go on rolling at the
            // checkpoint.
            vehicleBody->SetVelocity(Vec3(0.0f));
            vehicleBody->SetAngularVelocity(Vec3(0.0f));
        } else {
            LogWarning(
                "No supporting ground beneath the career parking checkpoint; keeping the "
                "car at its spawn. ({})",
                checkpoint->Name());
        }
    }
    // These steps begin on foot, so the player is set down 2 units from the place; the others
    // start in the car.
    const bool walk = step->kind == Kind::Dialogue || step->kind == Kind::EnterVehicle ||
                      step->kind == Kind::Interact;
    if (walk) {
        vehicleAccess->StartOnFoot(place->Position() + Axis::Back * 2.0f, Quat());
    } else {
        vehicleAccess->StartDriving();
    }
}

void CareerDirector::RefreshWaypoint() {
    if (!ready || !state || !hud) return;
    hud->SetWaypointOrigin(PlayerPosition());
    // A tracked board comes before city activities and career steps, though only while the career
    // is idle.
    if (trackedJobPoint && CareerIdle() && !FreeRoamBusy()) {
        return hud->SetWaypoint(trackedJobPoint->Position(), trackedJobPoint->nameKey);
    }
    if (city && city->Active() == CareerCityActivities::Mode::Sprint) {
        std::optional<Vec3> shown;
        if (const Object* gate = city->SprintTarget()) {
            const Vec3 at = gate->Position();
            // 65 units, squared. Beyond that the marker is shown in any case; nearer, only if the
            // gate is out of view, so it does not cover a gate already on screen.
            const bool far = DistanceSquared(at, PlayerPosition()) > 4225.0f;
            if (far) {
                shown = at;
            } else if (const Camera* camera = worldCamera.Get()) {
                const Vec3 seen = camera->WorldToViewport(at + Axis::Up * 2.0f);
                // The gate counts as seen if it is in front of the camera and clear of the edges:
                // x = 0.5, y = 0.5 hides the marker, x = 0.05 shows it.
                const bool inside = seen.z > 0.0f && seen.x >= 0.12f && seen.x <= 0.88f &&
                                    seen.y >= 0.1f && seen.y <= 0.9f;
                if (!inside) shown = at;
            }
        }
        return hud->SetWaypoint(shown, "city-sprint-gate");
    }
    if (city && city->Active() == CareerCityActivities::Mode::Cache) {
        const CareerLocation* cache = city->Cache();
        return hud->SetWaypoint(cache ? std::optional(cache->Position()) : std::nullopt,
                                "city-cache");
    }

    const CareerStep* step = CurrentStep();
    const bool visible = !ModalVisible() && !progress->suspended && step && !Idle();
    // Called with false as well, so that the parking marker also learns of an open panel or a
    // suspended job.
    if (IsParking() && parking) parking->RefreshMarker(visible);
    std::optional<Vec3> position;
    if (visible) {
        if (IsParking() && parking && parking->NearBay() && hud->HasParkingPanel()) {
            position.reset();
        } else if (IsParking() && parking && parking->Ready()) {
            position = parking->Position();
        } else if (const CareerLocation* place = target.Get()) {
            // A taxi is led to the checkpoint because IsAtTaxiStop measures from there.
            position = IsTaxi() && place->Checkpoint() ? place->Checkpoint()->Position()
                                                       : place->Position();
        } else if (step->kind == Kind::EnterVehicle && vehicleTransform) {
            // Without a target the player is led to the car, and the label below then falls back
            // to the car's as well.
            position = vehicleTransform->Position();
        }
    }
    hud->SetWaypoint(position, target ? std::string_view(target->displayName) : "Твоя машина");
}

}  // namespace Tarmavion::Career

/*
 * Opens, fills and closes the director's modal panels and turns a picked row, a confirmation or a
 * dismissal into the next action. The panel field says what is open: OpenModal sets it,
 * SelectOption and DismissPanel branch on it, and SetModal(false) returns it to None. For the
 * dialogue and car panels SetModal also frames the conversation with its own camera and, while an
 * opening is pending, starts a short opening shot. That shot relies on a blend rule lent to the
 * camera brain, which has to be handed back when the shot ends or is stopped.
 */
#include <limits>

#include "career/director/career_director.h"
#include "career/hud/career_hud.h"
#include "engine/animation/camera_brain.h"
#include "engine/animation/virtual_camera.h"
#include "engine/core/text_format.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "shell/scenes/scene_transition.h"
#include "vehicle_views/on_foot/access_controller.h"

namespace Tarmavion::Career {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace {

constexpr const char* JobsTitle = "ЗАДАНИЯ";
constexpr const char* ResumeRow = "Продолжить задание";
constexpr const char* BackToJobRow = "К заданию";
constexpr const char* PauseRow = "Отложить задание";
constexpr const char* MenuRow = "Главное меню / мультиплеер";

}  // namespace

void CareerDirector::SetRow(int row, std::string_view text, bool selected) {
    if (CareerChoiceView* view = hud->Choice(row)) view->Show(text, nullptr, selected, {});
}

void CareerDirector::OpenModal(Panel kind, std::string_view title, std::string_view name,
                               std::string_view text, bool conversation) {
    // Set before SetModal, which reads it to decide whether the conversation camera is wanted.
    panel = kind;
    SetModal(true);
    hud->OpenPanel(title, name, text, conversation);
}

void CareerDirector::SetModal(bool open) {
    if (vehicleAccess) vehicleAccess->SetGameplayInputBlocked(open);
    bool framed = false;
    if (conversationCamera) {
        const bool talk = open && (panel == Panel::Dialogue || panel == Panel::Cars);
        // Going from one reply to the next, or from the dialogue to the cars, keeps the view as it
        // stands; framing again would disturb a running opening shot.
        if (talk && framedLocation && conversationCamera->Enabled()) {
            framed = true;
        } else if (talk) {
            CareerLocation* location = ConversationLocation();
            framedLocation = location ? Ref<CareerLocation>(*location) : Ref<CareerLocation>();
            framed = FrameConversation(location);
            if (framed) conversationCamera->SetEnabled(true);
        }
        // Reached on closing, on a panel without a conversation and when no pose was found, so the
        // camera is not left on with nobody framed.
        if (!framed) {
            StopOpeningShot();
            conversationCamera->SetEnabled(false);
            framedLocation = {};
        }
    }
    if (!open && hud) {
        panel = Panel::None;
        hud->CloseModal();
    }
}

CareerLocation* CareerDirector::ConversationLocation() const {
    const CareerStep* current = CurrentStep();
    // Walks back from the current step to the last one whose target is a known place. If step 4
    // and step 3 have no target and step 2 names one, step 2 decides.
    for (int i = state->Index(); i >= 0 && current; --i) {
        if (i >= static_cast<int>(state->Mission()->steps.size())) continue;
        const CareerStep& step = state->Mission()->steps[i];
        const std::string& id = state->ResolveTarget(step.target);
        if (id.empty()) continue;
        if (CareerLocation* place = FindLocation(id)) return place;
        // The current step names a place that cannot be found: neither an earlier step nor the
        // nearest place stands in for it. An unknown place in an earlier step only continues the
        // walk.
        if (&step == current) return nullptr;
    }
    // With no place from the steps, the nearest enabled location counts, measured from the walker,
    // else the player's start, else the director's own object.
    const Object* walker = vehicleAccess ? vehicleAccess->CharacterTransform() : nullptr;
    const Vec3 from = walker        ? walker->Position()
                      : playerStart ? playerStart->Position()
                                    : Owner().Position();
    CareerLocation* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const Ref<CareerLocation>& location : locations) {
        if (!location || !location->ActiveAndEnabled()) continue;
        const float distance = DistanceSquared(location->ConversationActor().Position(), from);
        if (distance < best) {
            best = distance;
            nearest = location.Get();
        }
    }
    return nearest;
}

bool CareerDirector::FrameConversation(CareerLocation* location) {
    if (!location || !conversationCamera) return false;
    const Camera* camera = worldCamera.Get();
    const float aspect = camera ? camera->Aspect() : 1.7777778f;
    const float fov = conversationCamera->lens.fieldOfView;
    Object& actor = location->ConversationActor();
    const ConversationSubject subject{&actor, actor.WorldPose()};
    Pose pose;
    if (!conversationView.TryGetPose(&subject, fov, aspect, pose)) return false;
    Object& rig = conversationCamera->Owner();
    // With no opening to play, the camera jumps straight to its pose, and its earlier state is
    // invalidated because the jump is not a movement to follow.
    if (!openingCameraPending) {
        rig.SetWorldPose(pose);
        conversationCamera->InvalidatePreviousState();
        return true;
    }
    // The old shot is stopped before InstallCut, since stopping also removes the cut and would
    // take away the new one.
    StopOpeningShot();
    const Pose start = conversationView.GetOpeningPose(&subject, pose, fov, aspect);
    InstallCut();
    rig.SetWorldPose(start);
    openingShot = Run(OpeningShot(start, pose));
    return true;
}

Routine CareerDirector::OpeningShot(Pose start, Pose end) {
    float elapsed = 0.0f;
    while (elapsed < CareerConversationView::OpeningDuration) {
        // Fetched anew each frame, as the camera can be disabled or destroyed while the routine
        // waits.
        VirtualCamera* camera = conversationCamera.Get();
        if (!camera || !camera->ActiveAndEnabled()) break;
        camera->Owner().SetWorldPose(CareerConversationView::EvaluateOpening(start, end, elapsed));
        co_await NextFrame();
        // Once used, the rule is taken out here and not inside itself, where it would be replaced
        // while still being called.
        if (cutSpent) RemoveCut();
        // Unscaled time lets the shot go on when the game's time is slowed or stopped.
        elapsed += Time::UnscaledDelta();
    }
    // The last evaluated moment lies before the full duration, so the end pose is set outright.
    if (VirtualCamera* camera = conversationCamera.Get()) camera->Owner().SetWorldPose(end);
    RemoveCut();
}

void CareerDirector::StopOpeningShot() {
    openingShot.Stop();
    RemoveCut();
}

void CareerDirector::InstallCut() {
    const Camera* camera = worldCamera.Get();
    CameraBrain* brain = camera ? camera->Owner().Get<CameraBrain>() : nullptr;
    if (!brain || !conversationCamera) return;
    // A cut into the conversation from the world view, once; every other blend as before.
    cutBrain = *brain;
    cutSpent = false;
    previousRule = brain->blendRule;
    auto rule = std::make_shared<BlendRule>();
    *rule = [this, talk = Ref<VirtualCamera>(*conversationCamera)](const VirtualCamera* from,
                                                                   const VirtualCamera& to) {
        // Returns 0 seconds for the first change into the conversation camera and marks the cut as
        // spent. From then on, and for other changes, the earlier rule answers, or the brain's
        // default time if there was none.
        if (!cutSpent && talk && &to == talk.Get() && from != &to) {
            cutSpent = true;
            return 0.0f;
        }
        const float fallback = cutBrain ? cutBrain->defaultBlendSeconds : 0.0f;
        return previousRule ? (*previousRule)(from, to) : fallback;
    };
    cutRule = rule;
    brain->blendRule = rule;
}

void CareerDirector::RemoveCut() {
    // The earlier rule goes back only if the brain still holds ours, so a rule set by others in
    // the meantime is kept. After a first call cutRule is empty, so a second call leaves the brain
    // alone.
    if (CameraBrain* brain = cutBrain.Get(); brain && cutRule && brain->blendRule == cutRule) {
        brain->blendRule = previousRule;
    }
    cutBrain = {};
    cutRule.reset();
    previousRule.reset();
}

// Needs a current step that has a dialogue. The node is looked up by the name kept in progress, so
// a conversation broken off goes on from the same place.
void CareerDirector::ShowConversation() {
    const CareerStep& step = *CurrentStep();
    dialogueNode = step.dialogue->Find(progress->dialogueNode);
    if (!dialogueNode) dialogueNode = step.dialogue->Find("");
    OpenModal(Panel::Dialogue, "ГАРАЖ / ГЛАВА 01", dialogueNode->speaker, dialogueNode->text, true);
    // The HUD may have fewer rows than there are replies: with 5 replies and 4 rows the fifth is
    // not shown.
    const int rows = std::min<int>(dialogueNode->replies.size(), hud->ChoiceCount());
    for (int i = 0; i < rows; ++i) SetRow(i, dialogueNode->replies[i].text, i == 0);
}

void CareerDirector::TakeReply(int index) {
    if (!dialogueNode || index < 0 || index >= static_cast<int>(dialogueNode->replies.size())) {
        return;
    }
    const CareerReply& reply = dialogueNode->replies[index];
    // Pausing wins over a next node. A reply that does neither ends the dialogue and completes the
    // step.
    if (reply.pauseCareer) return PauseCareer();
    if (reply.nextNode.empty()) return Complete(CareerStepKind::Dialogue);
    progress->dialogueNode = reply.nextNode;
    Write();
    ShowConversation();
}

void CareerDirector::ShowCars() {
    OpenModal(Panel::Cars, "МАШИНА ДЛЯ ДЕЛА", "Выбирай любую",
              "Миша одолжит её на задание. Верни в целости!", false);
    const int rows = std::min<int>(settings->starterCars.size(), hud->ChoiceCount());
    for (int i = 0; i < rows; ++i) {
        const CareerVehicleChoice& car = settings->starterCars[i];
        hud->Choice(i)->Show(car.label, car.thumbnail, i == selectedCar, car.description);
    }
    if (selectedCar >= 0 && selectedCar < static_cast<int>(settings->starterCars.size())) {
        const CareerVehicleChoice& car = settings->starterCars[selectedCar];
        hud->SetPreview(car.thumbnail, car.description);
    }
    hud->SetPrimary("Взять эту машину");
}

void CareerDirector::Confirm() {
    if (!ready || Online() || panel != Panel::Cars) return;
    progress->vehicleChoice = selectedCar;
    // The panel closes before the spawn is tried; if no car can be placed, ShowCars opens it again
    // and the step stays open.
    SetModal(false);
    if (SpawnMissionCar()) return Complete(CareerStepKind::ChooseVehicle);
    ShowCars();
}

void CareerDirector::OpenCareer() {
    if (!ready || Online() || Transitioning() || !TimeRuns() || panel == Panel::ParkingResult) {
        return;
    }
    // A challenge's countdown holds the car; a panel opened then would leave it dead.
    if (FreeRoamBusy()) return;
    // The order matters: a running city task comes first, then, when idle, a board within reach,
    // and the job list only if there is none.
    if (CityActive()) return ShowCityTask();
    if (Idle()) {
        if (CareerJobPoint* board = NearbyBoard()) return ShowBoard(board);
        return ShowJobs();
    }
    OpenTask();
}

void CareerDirector::OpenTask() {
    OpenModal(Panel::Task, JobsTitle, state->Mission()->title, TaskDescription(), false);
    SetRow(0, progress->suspended ? ResumeRow : BackToJobRow, true);
    // The label differs, but SelectOption sends both to PauseCareer.
    SetRow(1, IsParking() || IsTaxi() ? QrxUiLocalization::Text("career.cancel_job") : PauseRow,
           false);
    SetRow(2, MenuRow, false);
}

std::string CareerDirector::TaskDescription() const {
    if (IsParking() && parking && parking->Ready()) return parking->Description();
    const CareerStep* step = CurrentStep();
    std::string text = step ? QrxUiLocalization::TranslateKnown(step->objective) : std::string();
    text += "\n";
    text += QrxUiLocalization::Format("career.reward_format",
                                      FormatNumber(progress->rewardCoins, "N0"));
    return text;
}

void CareerDirector::ShowJobs() {
    ClearCityResult();
    OpenModal(Panel::Jobs, "ГАРАЖ", "Нужен надёжный водитель",
              QrxUiLocalization::Text("career.jobs_offer"), false);
    SetRow(0, QrxUiLocalization::Text("career.delivery_job"), true);
    SetRow(1, QrxUiLocalization::Text("career.parking_job"), false);
    SetRow(2, MenuRow, false);
    const bool hasCity = city && (city->HasRoute() || city->CacheCount() > 0 || !jobPoints.empty());
    if (hud->ChoiceCount() >= 4 && hasCity) {
        SetRow(3,
               QrxUiLocalization::Text(jobPoints.empty() ? "city.activity.title"
                                                         : "career.world_jobs.city"),
               false);
    }
}

void CareerDirector::LeaveToMenu() {
    if (Idle()) {
        SetModal(false);
    } else {
        PauseCareer();
    }
    TarmavionSceneTransition::Load(settings->menuScene);
}

void CareerDirector::SelectOption(int index) {
    if (!ready || Online()) return;
    // World panels give their rows a meaning of their own, so they are handled before the switch.
    // In either case the numbers must match the rows set when the panel was opened.
    if (IsWorldPanel()) return SelectWorldRow(index);
    switch (panel) {
        case Panel::Task:
            if (index == 0) return ResumeCareer();
            if (index == 1) return PauseCareer();
            if (index == 2) return LeaveToMenu();
            return;
        case Panel::Cars:
            if (index >= 0 && index < static_cast<int>(settings->starterCars.size())) {
                selectedCar = index;
                ShowCars();
            }
            return;
        case Panel::Dialogue: return TakeReply(index);
        case Panel::Jobs:
            if (index == 0) return StartSupplyRun();
            if (index == 1) {
                StartParkingJob();
                return;
            }
            if (index == 2) return LeaveToMenu();
            if (index == 3) return ShowCityPanel();
            return;
        case Panel::City: return SelectCityRow(index);
        case Panel::CityTask:
            if (index == 0) return ResumeCity();
            if (index == 1) {
                city->Clear();
                return ShowIdle();
            }
            return;
        case Panel::TutorialTip:
            if (index == 0) return Complete(CareerStepKind::TutorialTip);
            if (index == 1 && state->Index() == 0) return PauseCareer();
            return;
        default: return;
    }
}

void CareerDirector::DismissPanel() {
    if (!ready) return;
    if (panel == Panel::ParkingResult) return ShowIdle();
    // A tracked board also leads here with no world panel open, because CloseWorldPanels then
    // writes its objective again.
    if (IsWorldPanel() || (CareerIdle() && !FreeRoamBusy() && trackedJobPoint)) {
        return CloseWorldPanels();
    }
    if (panel == Panel::Dialogue || panel == Panel::Cars) return PauseCareer();
    if (panel == Panel::CityTask) return ResumeCity();
    if (panel == Panel::TutorialTip) {
        // Dismissing a later tip counts as having read it, while dismissing the first puts the
        // career aside.
        if (state->Index() != 0) return Complete(CareerStepKind::TutorialTip);
        return PauseCareer();
    }
    if (Idle()) return ShowIdle();
    if (progress->suspended) return ShowSuspended();
    PresentStep();
}

void CareerDirector::VisitGarage() {
    if (!ready || !hud || !hud->GarageSuggestionVisible() || !TimeRuns() || !vehicleAccess ||
        Transitioning() || settings->menuScene.empty()) {
        return;
    }
    hud->HideGarageSuggestion();
    TarmavionSceneTransition::Load(settings->menuScene);
}

void CareerDirector::ContinueAfterParking() {
    if (panel == Panel::ParkingResult) ShowIdle();
}

void CareerDirector::FindNextParkingJob() {
    if (panel != Panel::ParkingResult || Online()) return;
    SetModal(false);
    // The job list is opened first so that StartParkingJob has a panel in which to say that
    // parking is unavailable.
    ShowJobs();
    StartParkingJob();
}

void CareerDirector::RefreshLanguage() {
    if (!ready || !hud) return;
    // These two labels are cached for the prompts, so they are renewed before any of the panels
    // below returns early.
    cityClaimLabel = QrxUiLocalization::Text("city.activity.claim");
    worldJobInteract = QrxUiLocalization::Text("career.world_jobs.inspect");
    if (panel == Panel::WorldOffer && openedJobPoint) return ShowOffer(selectedWorldOffer);
    if (panel == Panel::WorldBoard) return ShowBoard(openedJobPoint.Get());
    if (panel == Panel::WorldList) return ShowBoardList();
    if (panel == Panel::None && trackedJobPoint && WorldJobsIdle()) {
        return hud->SetObjective(
            QrxUiLocalization::Text("career.world_jobs.title"),
            QrxUiLocalization::Format(
                "career.world_jobs.go_to",
                QrxUiLocalization::Text("career.world_jobs." + trackedJobPoint->nameKey)));
    }
    if (panel == Panel::Task) {
        if (hud->body) hud->body->SetText(TaskDescription());
        return;
    }
    if (panel == Panel::City) return ShowCityPanel();
    if (panel == Panel::CityTask) return ShowCityTask();
    if (panel == Panel::TutorialTip) return ShowTutorialTip();
    if (CityActive()) return RefreshCityObjective(true);
    if (cityResult) {
        hud->SetObjective(QrxUiLocalization::Text("city.activity.title"),
                          QrxUiLocalization::Text("city.activity." + *cityResult));
    }
}

}  // namespace Tarmavion::Career

/*
 * Drives the strip from a repeating Tick that derives the signal from the clock, then updates the
 * countdown and each lane. Sensors feed it in two ways: Tick polls the stage boxes for standing
 * cars, while the start and finish boxes call CrossLine, which times the run and ticks at once.
 * Each lane's DragLaneRun holds its state, and the lamps and boards are worked out afresh from
 * that state and the current signal. The clock must be synchronised before the first tick, which
 * OnEnable sees to.
 */
#include "modes/drag/drag_strip_controller.h"

#include <chrono>

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "localization/ui_localization.h"
#include "player_data/progression/player_progression.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion::DragRacing {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace {

constexpr int RunXp = 10;

// Staging and both lines identify a car by this number, so a run is matched to the car that
// staged.
int IdentityOf(const Traxvel_CarControllerV3& car) {
    return static_cast<int>(car.Owner().Id());
}

}  // namespace

// Rounds to three decimals: 12.3456 becomes "12,346".
std::string DragStripController::ResultNumber(double seconds) {
    // The boards read like the strip's own timing gear, with a decimal comma whatever the language.
    std::string text = fmt::format("{:.3f}", seconds);
    if (const auto point = text.find('.'); point != std::string::npos) text[point] = ',';
    return text;
}

void DragStripController::OnEnable() {
    // The clock and the texts come before the loop, whose first tick already needs both.
    SynchroniseClock();
    for (Lane& lane : lanes) {
        lane.run.Reset();
        lane.resultTime = 0.0;
        lane.display.clear();
    }
    LoadTexts();
    notices += QrxUiLocalization::LanguageChanged.Subscribe([this] { OnLanguageChanged(); });
    loop = Run(Loop());
}

void DragStripController::OnDisable() {
    notices.Clear();
    loop.Stop();
    if (AudioSource* source = speaker.Get()) source->Stop();
    initialized = false;
}

void DragStripController::OnApplicationFocus(bool focused) {
    // UtcSeconds does not notice a change to the system clock, so coming back to the game takes a
    // new anchor.
    if (focused) SynchroniseClock();
}

// Pairs one wall-clock reading with one real-time reading for UtcSeconds to count from. Clearing
// initialized makes the next tick accept the lights without a chime, since the new anchor may have
// moved them.
void DragStripController::SynchroniseClock() {
    const auto sinceEpoch = Time::Utc().time_since_epoch();
    utcAnchor = std::chrono::duration<double>(sinceEpoch).count();
    realtimeAnchor = Time::Real();
    initialized = false;
}

// With anchors of 1000 UTC and 20 real, a real time of 23.5 gives 1003.5. Counting on from the
// anchor keeps the lights steady if the system clock is set meanwhile.
double DragStripController::UtcSeconds() const {
    return utcAnchor + (Time::Real() - realtimeAnchor);
}

void DragStripController::LoadTexts() {
    startText = QrxUiLocalization::Text("drag.start");
    waitText = QrxUiLocalization::Text("drag.wait");
    readyText = QrxUiLocalization::Text("drag.ready");
    falseStartText = QrxUiLocalization::Text("drag.false_start");
    racingText = QrxUiLocalization::Text("drag.racing");
    stagedText = QrxUiLocalization::Text("drag.staged");
    approachText = QrxUiLocalization::Text("drag.approach");
    reactionText = QrxUiLocalization::Text("drag.reaction");
    secondsText = QrxUiLocalization::Text("units.seconds");
}

void DragStripController::OnLanguageChanged() {
    LoadTexts();
    // Forces the countdown board to be rewritten on the next tick, although neither signal nor
    // second need have changed.
    displayedSeconds = -1;
    // Only a finished lane holds a composed text with old words in it; LaneText reads the other
    // states' texts from the members just reloaded.
    for (Lane& lane : lanes)
        if (lane.run.State() == DragRunState::Finished) BuildFinishedText(lane);
}

void DragStripController::BuildFinishedText(Lane& lane) const {
    lane.display = fmt::format("{} {}\n{} {}", ResultNumber(lane.run.Elapsed()), secondsText,
                               reactionText, ResultNumber(lane.run.Reaction()));
}

// Never returns by itself; OnDisable stops it through the handle.
Routine DragStripController::Loop() {
    while (true) {
        Tick();
        co_await RealSeconds(TickSeconds);
    }
}

// The order matters: UpdateLane reads the currentSignal and displayedSeconds that the two calls
// before it set. One cycle object serves both, so light and countdown belong to the same instant.
void DragStripController::Tick() {
    const DragStartCycle cycle(UtcSeconds());
    const double now = Time::Real();
    const bool changed = UpdateSignal(cycle);
    UpdateCountdown(cycle, changed);
    for (Lane& lane : lanes) UpdateLane(lane, now);
}

bool DragStripController::UpdateSignal(const DragStartCycle& cycle) {
    const DragSignal signal = cycle.Signal();
    // Comparing the cycle number too catches a stall that skips ahead to the same signal in a
    // later cycle.
    if (initialized && signal == previousSignal && cycle.Cycle() == previousCycle) return false;
    currentSignal = signal;
    // The first look after the clock was set only takes the lights as they are; a change seen
    // late, after a stall, passes in silence.
    AudioSource* source = speaker.Get();
    // The window of 0.25 s spans five ticks, so a change noticed 0.3 s late stays silent.
    if (initialized && source && cycle.SecondsIntoSignal() < ChimeWindow) {
        const AudioClipPtr& chime =
            signal == DragSignal::Green && startSound ? startSound : countdownSound;
        if (signal != DragSignal::Waiting && chime) source->PlayOneShot(chime);
    }
    initialized = true;
    previousSignal = signal;
    previousCycle = cycle.Cycle();
    return true;
}

void DragStripController::UpdateCountdown(const DragStartCycle& cycle, bool changed) {
    const int seconds = cycle.SecondsUntilStart();
    if (!changed && displayedSeconds == seconds) return;
    // Stored before the board is looked up, because UpdateLane needs the number even on a strip
    // with no countdown board.
    displayedSeconds = seconds;
    DragTextureDisplay* board = countdownDisplay.Get();
    if (!board) return;
    switch (cycle.Signal()) {
        case DragSignal::Waiting:
            // Padded to two digits, so 7 reads "07"; the count after the wait, below, is not
            // padded.
            board->SetText(fmt::format("{}\n{:02d}", waitText, seconds));
            break;
        case DragSignal::Green: board->SetText(startText); break;
        default: board->SetText(fmt::format("{}\n{}", readyText, seconds)); break;
    }
}

// Expired runs are cleared first, then cars are staged, and lamps and board come last, so they
// show the state decided in this same tick.
void DragStripController::UpdateLane(Lane& lane, double now) {
    DragStripSensor* stage = lane.stage.Get();
    Traxvel_CarControllerV3* car = stage ? stage->FirstVehicle() : nullptr;
    const bool present = car != nullptr;
    const RigidBody* body = car ? car->Owner().Get<RigidBody>() : nullptr;
    const bool waiting = currentSignal == DragSignal::Waiting;
    // The limit is a speed of 1.5, squared to 2.25 to avoid a square root.
    const bool holding =
        present && waiting && body && LengthSquared(body->Velocity()) < HoldingSpeedSquared;

    DragLaneRun& run = lane.run;
    // Frees the lane when a car that started never reaches the finish.
    if (run.State() == DragRunState::Racing && now - run.LaunchTime() > maximumRunSeconds)
        run.Reset();
    if ((run.State() == DragRunState::Finished || run.State() == DragRunState::FalseStart) &&
        now - lane.resultTime > ResultSeconds) {
        run.Reset();
    }
    // Staging fills an empty lane or replaces another staged car; it never cuts short a race or a
    // result still on show. A car already waiting when a result expires is staged in the same
    // tick.
    if (holding) {
        const int id = IdentityOf(*car);
        if (run.State() == DragRunState::Empty ||
            (run.State() == DragRunState::Staged && run.VehicleId() != id)) {
            run.Stage(id);
        }
    }
    // A car that rolls off the stage in the last seconds before the ambers stays staged.
    if (run.State() == DragRunState::Staged && !present && waiting &&
        displayedSeconds >= RollOffGrace) {
        // With 9 seconds or more on the countdown an empty stage clears the lane; at 8 it no
        // longer does.
        run.Reset();
    }

    DragStripSensor* preStage = lane.preStage.Get();
    const bool falseStart = run.State() == DragRunState::FalseStart;
    Light(lane.preStageLamp, preStage && preStage->FirstVehicle(), whiteOn);
    Light(lane.stageLamp, present, whiteOn);
    for (std::size_t j = 0; j < lane.amberLamps.size(); ++j) {
        // Lamp j belongs to signal number j + 1, so the list must keep the order of the amber
        // values in DragSignal.
        Light(lane.amberLamps[j], static_cast<int>(currentSignal) == static_cast<int>(j) + 1,
              amberOn);
    }
    // A false start holds back this lane's green and shows red instead, while the other lane keeps
    // its own lights.
    Light(lane.greenLamp, currentSignal == DragSignal::Green && !falseStart, greenOn);
    Light(lane.redLamp, waiting || falseStart, redOn);

    if (DragTextureDisplay* board = lane.resultDisplay.Get()) {
        const std::string& text = LaneText(lane);
        if (board->Text() != text) board->SetText(text);
    }
}

// An unset lamp is skipped, and the material is set only when it differs, as this runs for every
// lamp on each tick.
void DragStripController::Light(const Ref<Renderer>& lamp, bool on,
                                const MaterialPtr& colour) const {
    Renderer* renderer = lamp.Get();
    if (!renderer) return;
    const MaterialPtr& wanted = on ? colour : lampOff;
    if (renderer->GetMaterial() != wanted) renderer->SetMaterial(wanted);
}

// Returns a reference to stored text, which is valid only until the texts are reloaded or the
// lane's result is rebuilt.
const std::string& DragStripController::LaneText(const Lane& lane) const {
    switch (lane.run.State()) {
        case DragRunState::Empty: return approachText;
        case DragRunState::Staged: return stagedText;
        case DragRunState::Racing: return racingText;
        case DragRunState::Finished: return lane.display;
        case DragRunState::FalseStart: return falseStartText;
    }
    return approachText;
}

// Called by the start and finish sensors. The car's speed along this object's forward axis must
// reach 0.5, so that axis has to point down the strip.
void DragStripController::CrossLine(int laneIndex, bool finish, Traxvel_CarControllerV3* vehicle) {
    if (laneIndex < 0 || laneIndex >= static_cast<int>(lanes.size()) || !vehicle) return;
    const RigidBody* body = vehicle->Owner().Get<RigidBody>();
    if (!body) return;
    // Reversing over a line does nothing.
    if (glm::dot(body->Velocity(), Owner().Forward()) < CrossingSpeed) return;

    Lane& lane = lanes[static_cast<std::size_t>(laneIndex)];
    const double now = Time::Real();
    const int id = IdentityOf(*vehicle);
    if (finish) {
        if (lane.run.CrossFinish(id, now)) {
            // Starts the 8 seconds for which the result stays on the board.
            lane.resultTime = now;
            BuildFinishedText(lane);
            // Any car can be timed, but only the player's active one counts for the quest.
            if (vehicle == TarmavionVehicleRuntime::ActiveVehicle())
                Progression::PlayerProgression::Record(Progression::QuestKind::DragRuns, 1, RunXp,
                                                       false);
        }
    } else {
        // The cycle is built for the moment of crossing, as the last tick's signal may be out of
        // date.
        lane.run.CrossStart(id, now, DragStartCycle(UtcSeconds()));
        if (lane.run.State() == DragRunState::FalseStart) lane.resultTime = now;
    }
    // Shows the outcome at once instead of at the next scheduled tick.
    Tick();
}

}  // namespace Tarmavion::DragRacing

/*
 * Samples a car's inputs, pose and velocities at each physics step, and later feeds them back to
 * it. Record and Play act as toggles around one mode, and both go through Stop to leave it. OnStep
 * fills a private take; StoreRecord turns that into a shared, read-only clip, which Replay walks
 * as a coroutine, one entry a step.
 */
#include "vehicle_sim/replay/recorder.h"

#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "vehicle_sim/replay/records.h"

namespace Tarmavion {

using namespace engine;
using PlayerInput = Traxvel_Recorder::PlayerInput;

namespace {

PlayerInput Sample(const Traxvel_CarControllerV3& car) {
    // Filled by position, so the order must match the fields of PlayerInput. Swapping two floats
    // would still compile and would replay, say, braking as steering.
    return {car.throttleSignal,      car.brakeSignal,         car.steerSignal,  car.handbrakeSignal,
            car.clutchSignal,        car.boostSignal,         car.fuelSignal,   car.direction,
            car.txCanGoReverseNow,   car.currentGear,         car.changingGear, car.indicatorsOn,
            car.lowBeamHeadLightsOn, car.highBeamHeadLightsOn};
}

void Apply(const PlayerInput& sample, Traxvel_CarControllerV3& car) {
    // The reverse of Sample: a field added to one must be added to the other, or it is recorded
    // without being replayed.
    car.throttleSignal = sample.throttleSignal;
    car.brakeSignal = sample.brakeSignal;
    car.steerSignal = sample.steerSignal;
    car.handbrakeSignal = sample.handbrakeSignal;
    car.clutchSignal = sample.clutchSignal;
    car.boostSignal = sample.boostSignal;
    car.fuelSignal = sample.fuelSignal;
    car.direction = sample.direction;
    car.txCanGoReverseNow = sample.canGoReverse;
    car.currentGear = sample.currentGear;
    car.changingGear = sample.changingGear;
    car.indicatorsOn = sample.indicatorsOn;
    car.lowBeamHeadLightsOn = sample.lowBeamHeadLightsOn;
    car.highBeamHeadLightsOn = sample.highBeamHeadLightsOn;
}

}  // namespace

void Traxvel_Recorder::Record() {
    // Must be read before Stop, which resets the mode. If a playback was running, Stop ends it and
    // a new recording begins.
    const bool wasRecording = mode == Mode::Record;
    Stop();
    if (wasRecording) return StoreRecord();
    take = {};
    mode = Mode::Record;
}

void Traxvel_Recorder::StoreRecord() {
    if (!carController) return;
    LogInfo("Record saved!");

    Traxvel_Records* shelf = Traxvel_Records::Find();
    // The count is taken before the clip is added, so with three clips on the shelf a car named
    // Sedan gives "3_Sedan". Without a shelf the number is 0.
    take.recordName =
        fmt::format("{}_{}", shelf ? shelf->records.size() : 0, carController->Owner().Name());
    // The exchange moves the lists out and leaves an empty take behind. The recorder and the shelf
    // then share one clip.
    recorded = std::make_shared<RecordedClip>(std::exchange(take, {}));
    if (shelf) shelf->records.push_back(recorded);
}

void Traxvel_Recorder::Play() {
    if (!recorded || !carController) return;
    if (mode == Mode::Play) return Stop();

    mode = Mode::Play;
    // Saved before Replay sets the flag, so that Stop can hand the car back to whatever drove it.
    wasExternal = carController->externalController;
    if (!recorded->transforms.empty())
        carController->Rigid().Teleport(recorded->transforms.front());
    playback = Run(Replay(recorded));
}

void Traxvel_Recorder::Play(ClipPtr clip) {
    if (!clip) return;
    recorded = std::move(clip);
    LogInfo("Replaying record {}", recorded->recordName);
    Play();
}

void Traxvel_Recorder::Stop() {
    // The mode becomes neutral in every case, but only a playback has changed the car and needs
    // the rest.
    if (std::exchange(mode, Mode::Neutral) != Mode::Play) return;
    playback.Stop();
    if (!carController) return;
    carController->externalController = wasExternal;
    // A gear change that was only replayed has nothing that would ever end it.
    carController->changingGear = false;
}

// Only the first pose is applied: from there the recorded velocities carry the car.
Routine Traxvel_Recorder::Replay(ClipPtr clip) {
    // Replay holds the clip by its own shared pointer, so a new choice of `recorded` cannot free
    // it midway. The shorter list sets the length.
    const size_t steps = std::min(clip->inputs.size(), clip->rigids.size());
    for (size_t i = 0; i < steps && carController; ++i) {
        carController->externalController = true;
        Apply(clip->inputs[i], *carController);
        carController->Rigid().SetVelocity(clip->rigids[i].velocity);
        carController->Rigid().SetAngularVelocity(clip->rigids[i].angularVelocity);
        co_await NextStep();
    }
    Stop();
}

void Traxvel_Recorder::OnStep() {
    if (mode != Mode::Record || !carController) return;
    const RigidBody& body = carController->Rigid();
    // The three lists grow together, so one index means the same step in each.
    take.inputs.push_back(Sample(*carController));
    take.transforms.push_back({body.Position(), body.Rotation()});
    take.rigids.push_back({body.Velocity(), body.AngularVelocity()});
}

}  // namespace Tarmavion

/*
 * Keeps one timeline per run, which the frame loop advances and the Time getters read. BeginFrame
 * moves game time on, then TakeStep is called until it returns false, so that physics time follows
 * in fixed steps. During a step, Now and Delta answer with the step's values.
 */
#include "engine/scene/time.h"

#include "engine/core/math.h"
#include "engine/scene/timeline.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

Timeline& Times() {
    return PerRun<Timeline>();
}

}  // namespace

void Timeline::BeginFrame(double realNow) {
    ++frame;
    const double passed = realNow - real;
    // The cap comes before the scale: a 1 s hitch at scale 2 plays 0.25 * 2 = 0.5 s.
    const double played = std::min(passed, longestDelta) * scale;
    real = realNow;
    game += played;
    realDelta = static_cast<float>(passed);
    gameDelta = static_cast<float>(played);
}

bool Timeline::TakeStep() {
    constexpr double roundingSlack = 1e-6;
    // With steps of 0.02, game time 0.05 gives steps at 0.02 and 0.04; the remaining 0.01 waits
    // for a later frame.
    inStep = scale > 0.0f && stepTime + step <= game + roundingSlack;
    if (inStep) stepTime += step;
    return inStep;
}

double Time::Now() {
    const Timeline& times = Times();
    return times.inStep ? times.stepTime : times.game;
}

float Time::Delta() {
    const Timeline& times = Times();
    return times.inStep ? times.step : times.gameDelta;
}

double Time::Unscaled() {
    return Times().real;
}
float Time::UnscaledDelta() {
    return Times().realDelta;
}
double Time::Real() {
    return World::Current().TheClock().RealSeconds();
}
UtcTime Time::Utc() {
    return World::Current().TheClock().UtcNow();
}
LocalTime Time::Local() {
    return World::Current().TheClock().LocalNow();
}
std::int64_t Time::Frame() {
    return Times().frame;
}
float Time::Scale() {
    return Times().scale;
}

void Time::SetScale(float scale) {
    if (IsFinite(scale)) Times().scale = Clamp(scale, 0.0f, 100.0f);
}

float Time::Step() {
    return Times().step;
}

void Time::SetStep(float seconds) {
    // The step must stay above zero: StepFraction divides by it, and repeated TakeStep calls could
    // not catch up without it.
    if (IsFinite(seconds)) Times().step = Clamp(seconds, 0.001f, 1.0f);
}

double Time::StepTime() {
    return Times().stepTime;
}
bool Time::InStep() {
    return Times().inStep;
}

float Time::StepFraction() {
    const Timeline& times = Times();
    // The slack in TakeStep can put `stepTime` just past `game`, which would give a negative
    // share.
    return Clamp01(static_cast<float>((times.game - times.stepTime) / times.step));
}

}  // namespace engine

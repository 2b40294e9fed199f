/*
 * Holds first-time render work to a share of each frame, measured in real time. One state per run
 * serves all the calls: Start hooks it to the Input phase, which stamps the frame's start, and to
 * the Draw phase, which gives the queued steps what time is left. The renderer's requests and the
 * steps share one budget, and a refusal to either marks the frame as not whole.
 */
#include "engine/render/warm_up.h"

#include <deque>

#include "engine/scene/per_run.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct WarmUpState {
    bool running = false;
    bool uncovered = false;
    double frameSeconds = 0.0;
    double frameStart = 0.0;
    bool tookOn = false;
    bool leftOut = false;
    bool starved = false;  ///< the last frame took on nothing and left something out
    bool wholeFrameDrawn = false;
    std::deque<std::function<bool()>> steps;
    Subscriptions frames;

    /// However slow the machine, no two frames in a row leave all of the work out.
    bool TakeOn() {
        // At a budget of 40 ms, a request 41 ms into the frame is refused, unless the last frame
        // was starved and this one has taken on nothing yet. That one request passes however late
        // it comes.
        if (Time::Real() - frameStart >= frameSeconds && (tookOn || !starved)) return false;
        tookOn = true;
        return true;
    }

    void BeginFrame() {
        frameStart = Time::Real();
        // Reads last frame's flags, so it must come before they are reset.
        starved = leftOut && !tookOn;
        tookOn = leftOut = false;
    }

    /// After the frame's drawing, so that the steps have what the frame left.
    void EndFrame() {
        while (!steps.empty()) {
            if (!TakeOn()) {
                leftOut = true;
                break;
            }
            // A step that gives true stays in front and is called again, in this same frame if
            // time remains.
            if (!steps.front()()) steps.pop_front();
        }
        // An empty queue is not enough: MayTakeOn may have refused a draw earlier in the frame.
        wholeFrameDrawn = steps.empty() && !leftOut;
        if (uncovered && wholeFrameDrawn) Stop();
    }

    void Stop() {
        running = uncovered = false;
        steps.clear();
        frames.Clear();
    }
};

WarmUpState& State() {
    return PerRun<WarmUpState>();
}

}  // namespace

void WarmUp::Start(double frameMilliseconds) {
    WarmUpState& state = State();
    state.frameSeconds = frameMilliseconds / 1000.0;
    state.wholeFrameDrawn = false;
    state.uncovered = false;
    if (std::exchange(state.running, true)) return;
    // Stamps the current frame at once, since its Input phase may already be over.
    state.BeginFrame();
    World& world = World::Current();
    state.frames += world.On(Phase::Input).Subscribe([&state] { state.BeginFrame(); });
    state.frames += world.On(Phase::Draw).Subscribe([&state] { state.EndFrame(); });
}

void WarmUp::Stop() {
    State().Stop();
}

bool WarmUp::Running() {
    return State().running;
}

void WarmUp::Uncover(double frameMilliseconds) {
    WarmUpState& state = State();
    if (!state.running) return;
    state.uncovered = true;
    state.frameSeconds = frameMilliseconds / 1000.0;
}

bool WarmUp::Uncovered() {
    return State().uncovered;
}

void WarmUp::Queue(std::function<bool()> step) {
    State().steps.push_back(std::move(step));
}

bool WarmUp::Done() {
    const WarmUpState& state = State();
    return state.steps.empty() && state.wholeFrameDrawn;
}

bool WarmUp::MayTakeOn() {
    WarmUpState& state = State();
    if (!state.running || state.TakeOn()) return true;
    state.leftOut = true;
    return false;
}

}  // namespace engine

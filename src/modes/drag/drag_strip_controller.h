#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/signal.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "modes/drag/drag_strip_sensor.h"
#include "modes/drag/drag_texture_display.h"
#include "modes/drag/rules/drag_lane_run.h"

namespace engine {
class AudioSource;
}

namespace Tarmavion::DragRacing {

/// Runs the two-lane drag strip with no menu: the start tree cycles on the wall clock, so every
/// device shows the same lights, cars that wait on a stage box are staged, the start and finish
/// lines time them, and the boards and lamps show each lane's state. A finished run of the
/// player's car counts for the drag quests.
class DragStripController final : public engine::Component {
public:
    /// Seconds a finished run or a false start stays on its board.
    static constexpr double ResultSeconds = 8.0;

    struct Lane {
        engine::Ref<engine::Renderer> preStageLamp, stageLamp;
        std::vector<engine::Ref<engine::Renderer>> amberLamps;  ///< in the order they light
        engine::Ref<engine::Renderer> greenLamp, redLamp;
        engine::Ref<DragTextureDisplay> resultDisplay;
        engine::Ref<DragStripSensor> preStage, stage;

        DragLaneRun run;
        double resultTime = 0.0;  ///< real seconds at which the result appeared
        std::string display;      ///< the finished run's text
    };

    std::vector<Lane> lanes = std::vector<Lane>(2);
    engine::MaterialPtr lampOff, whiteOn, amberOn, greenOn, redOn;
    engine::Ref<engine::AudioSource> speaker;
    engine::AudioClipPtr countdownSound, startSound;
    engine::Ref<DragTextureDisplay> countdownDisplay;
    float maximumRunSeconds = 90.0f;

    DragSignal CurrentSignal() const { return currentSignal; }
    /// A car's sensor saw it cross a lane's start or finish line.
    void CrossLine(int laneIndex, bool finish, Traxvel_CarControllerV3* vehicle);

    /// A time in seconds as the boards show it: three decimals after a comma, in every language.
    static std::string ResultNumber(double seconds);

private:
    static constexpr double TickSeconds = 0.05;
    static constexpr double ChimeWindow = 0.25;
    static constexpr float HoldingSpeedSquared = 2.25f;
    static constexpr float CrossingSpeed = 0.5f;
    static constexpr int RollOffGrace = 9;

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;

    void SynchroniseClock();
    double UtcSeconds() const;
    void LoadTexts();
    void OnLanguageChanged();
    void BuildFinishedText(Lane& lane) const;
    engine::Routine Loop();
    void Tick();
    bool UpdateSignal(const DragStartCycle& cycle);
    void UpdateCountdown(const DragStartCycle& cycle, bool changed);
    void UpdateLane(Lane& lane, double now);
    void Light(const engine::Ref<engine::Renderer>& lamp, bool on,
               const engine::MaterialPtr& colour) const;
    const std::string& LaneText(const Lane& lane) const;

    DragSignal currentSignal = DragSignal::Waiting;
    DragSignal previousSignal = DragSignal::Waiting;
    std::int64_t previousCycle = 0;
    bool initialized = false;
    int displayedSeconds = -1;
    double utcAnchor = 0.0, realtimeAnchor = 0.0;
    std::string startText, waitText, readyText, falseStartText, racingText, stagedText,
        approachText, reactionText, secondsText;
    engine::RoutineHandle loop;
    engine::Subscriptions notices;
};

}  // namespace Tarmavion::DragRacing

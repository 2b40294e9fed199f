#pragma once

#include <string>

#include "engine/services/analytics_service.h"

namespace Tarmavion {

/// The level events of both training modes, sent to analytics at once or held until it is ready.
class TrainingAnalytics {
public:
    static constexpr int PendingLimit = 32;

    enum class Kind { Start = 0, Finish = 1, Leave = 2 };

    /// One started, finished or left level. Counts below 0 are not sent.
    struct LevelEvent {
        Kind kind = Kind::Start;
        std::string name;
        std::string mode;
        std::string reason;
        std::string source;
        int level = 1;  ///< from 1
        int stars = 0;
        int hits = -1;
        int destruction = -1;
        int dummies = -1;
        int courseVersion = -1;
        float seconds = 0.0f;
        bool replay = false;
        bool firstCompletion = false;
    };

    static LevelEvent Create(Kind kind, std::string name, std::string mode, int index);
    /// What every mode's finish event carries.
    static void FillFinish(LevelEvent& event, int stars, float seconds, bool firstCompletion,
                           const std::string& reason);
    /// What every mode's restart and exit events carry.
    static void FillLeave(LevelEvent& event, const std::string& source, float seconds);
    static void Log(const LevelEvent& event);

    /// The event as analytics receives it, its parameters in their fixed order.
    static engine::AnalyticsEvent Describe(const LevelEvent& event);
    /// "L" and the level with at least two digits: L01, L12, L100.
    static std::string Label(int level);
};

/// The parking levels' events: mode "parking", course set 2.
class ParkingAnalytics {
public:
    static constexpr const char* Mode = "parking";
    static constexpr int CourseVersion = 2;

    static void MissionStarted(int index, bool replay);
    static void MissionFinished(int index, bool passed, float seconds, int hits, int stars,
                                bool firstCompletion, const std::string& reason);
    static void MissionRestarted(int index, const std::string& source, float seconds, int hits);
    static void MissionExited(int index, const std::string& source, float seconds, int hits);

    static TrainingAnalytics::LevelEvent Create(TrainingAnalytics::Kind kind, std::string name,
                                                int index);

private:
    static void LogLeaving(const char* name, int index, const std::string& source, float seconds,
                           int hits);
};

}  // namespace Tarmavion

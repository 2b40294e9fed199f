#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Tarmavion::FreeRoam {

/// The three tasks placed in the city; the value is also the icon and colour index.
enum class ChallengeKind : int { Radar = 0, Trial = 1, Destruction = 2 };

enum class ChallengeState : int { Countdown = 0, Running = 1, Finished = 2, Failed = 3 };

/// The name used in phrase and preference keys: "Radar", "Trial" or "Destruction".
const char* ChallengeKindName(ChallengeKind kind);

/// How a finished attempt is rated and paid: stars against three thresholds, the best score kept,
/// coins for new stars only and XP by the stars won.
struct ChallengeRules {
    static constexpr int MaxStars = 3;

    static bool LowerIsBetter(ChallengeKind kind) { return kind == ChallengeKind::Trial; }
    /// 0 for fewer than three thresholds or a score of 0 or less; else 1 + the highest met.
    static int Stars(ChallengeKind kind, int score, const std::vector<int>& thresholds);
    static bool IsBetter(ChallengeKind kind, int score, int previousBest);
    static int ImprovementCoins(int previousStars, int stars, int coinsPerStar);
    static int CompletionXp(int stars);

    /// A challenge's threshold for star index `star`, the index clamped to the list, in the
    /// score's unit (a trial's seconds become milliseconds); 0 for an empty list.
    static int Threshold(ChallengeKind kind, const std::vector<int>& thresholds, int star);
    /// The three thresholds in the score's unit, each index clamped to the list as `Threshold`
    /// does. A list shorter than three is rated by its length, not by these (see `Rated`).
    static std::vector<int> ScoreThresholds(ChallengeKind kind, const std::vector<int>& thresholds);
    /// Whether a challenge's list names all three requirements; a shorter one rates every run 0
    /// stars, since its clamped thresholds would repeat the last requirement it has.
    static bool Rated(const std::vector<int>& thresholds) {
        return thresholds.size() >= static_cast<std::size_t>(MaxStars);
    }

    /// Whether a start circle of `radius` around `start` holds the position: less than 4 m above
    /// or below and within the radius across.
    static bool BeaconContains(engine::Vec3 start, float radius, engine::Vec3 position);
    /// Whether the path from `from` to `to` passed within `radius` of the checkpoint across and
    /// less than 6 m from it in height, anywhere along the segment.
    static bool Reached(engine::Vec3 checkpoint, float radius, engine::Vec3 from, engine::Vec3 to);
};

/// One attempt at a challenge: its countdown, clock, checkpoints, smashes and how it ended.
class ChallengeRun {
public:
    /// Throws std::out_of_range naming the bad parameter.
    ChallengeRun(ChallengeKind kind, int checkpoints, int targets, double timeLimitSeconds,
                 double countdownSeconds, double now);

    ChallengeKind Kind() const { return kind; }
    int Checkpoints() const { return checkpoints; }
    int Targets() const { return targets; }
    double TimeLimit() const { return timeLimit; }
    ChallengeState State() const { return state; }
    int NextCheckpoint() const { return nextCheckpoint; }
    int Smashed() const { return smashed; }
    int SpeedSum() const { return speedSum; }
    int LastSpeed() const { return lastSpeed; }
    const std::optional<std::string>& FailReason() const { return failReason; }
    double StartTime() const { return countdownEnds; }
    double FinishedAt() const { return finishedAt; }

    bool Ended() const {
        return state == ChallengeState::Finished || state == ChallengeState::Failed;
    }
    double Elapsed(double now) const;
    double Remaining(double now) const;
    double CountdownLeft(double now) const;
    int Score() const;

    /// Makes at most one change of state; returns whether it made one.
    bool Tick(double now);
    bool PassCheckpoint(int index, int speedKmh, double now);
    bool Smash(double now);
    void Fail(std::string reason);

private:
    void End(ChallengeState result, double at);

    ChallengeKind kind;
    int checkpoints;
    int targets;
    double timeLimit;
    ChallengeState state;
    int nextCheckpoint = 0;
    int smashed = 0;
    int speedSum = 0;
    int lastSpeed = 0;
    std::optional<std::string> failReason;
    double countdownEnds;
    double finishedAt = 0.0;
};

}  // namespace Tarmavion::FreeRoam

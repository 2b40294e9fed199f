/*
 * Rates challenge results and runs a single attempt as a state machine driven by the clock
 * readings its caller passes in. A ChallengeRun leaves its countdown through Tick, then counts
 * checkpoints or smashed targets until it ends as finished or failed, after which further events
 * change nothing. Only Tick enforces the time limit. A finished run's Score is in the unit that
 * ScoreThresholds produces, so the two can go to Stars together, while a score of zero stands for
 * no result throughout.
 */
#include "modes/free_roam/rules/challenge_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Tarmavion::FreeRoam {

const char* ChallengeKindName(ChallengeKind kind) {
    switch (kind) {
        case ChallengeKind::Radar: return "Radar";
        case ChallengeKind::Trial: return "Trial";
        case ChallengeKind::Destruction: return "Destruction";
    }
    return "Radar";
}

int ChallengeRules::Stars(ChallengeKind kind, int score, const std::vector<int>& thresholds) {
    if (thresholds.size() < 3 || score <= 0) return 0;
    int stars = 0;
    // The highest threshold met decides. Where lower is better, a score of 70000 against {90000,
    // 75000, 60000} meets the first two and earns 2 stars.
    for (int i = 0; i < 3; ++i) {
        const int need = thresholds[i];
        const bool met = LowerIsBetter(kind) ? score <= need : score >= need;
        if (met) stars = i + 1;
    }
    return stars;
}

bool ChallengeRules::IsBetter(ChallengeKind kind, int score, int previousBest) {
    if (score <= 0) return false;
    // With no earlier result any positive score wins; without this line a lower-is-better score
    // could never beat a stored 0.
    if (previousBest <= 0) return true;
    return LowerIsBetter(kind) ? score < previousBest : score > previousBest;
}

int ChallengeRules::ImprovementCoins(int previousStars, int stars, int coinsPerStar) {
    // Only stars beyond the earlier best pay, so repeating a result gives nothing: going from one
    // star to two at 500 a star pays 500.
    const int gained = std::max(0, std::min(stars, MaxStars) - std::max(0, previousStars));
    const std::int64_t coins = std::int64_t{gained} * std::max(0, coinsPerStar);
    return static_cast<int>(std::min<std::int64_t>(coins, std::numeric_limits<int>::max()));
}

int ChallengeRules::CompletionXp(int stars) {
    return stars <= 0 ? 0 : 30 + 10 * std::min(stars, MaxStars);
}

int ChallengeRules::Threshold(ChallengeKind kind, const std::vector<int>& thresholds, int star) {
    if (thresholds.empty()) return 0;
    // `star` counts from zero, and an index past the end takes the last entry, so a short list
    // repeats its final threshold.
    const int index = std::clamp(star, 0, static_cast<int>(thresholds.size()) - 1);
    const std::int64_t value = thresholds[index];
    if (kind != ChallengeKind::Trial) return static_cast<int>(value);
    // Trial thresholds are scaled by 1000 to match the milliseconds of Score, so 90 becomes 90000.
    // The product is formed in 64 bits and clamped before it is narrowed.
    return static_cast<int>(std::clamp<std::int64_t>(value * 1000, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

std::vector<int> ChallengeRules::ScoreThresholds(ChallengeKind kind,
                                                 const std::vector<int>& thresholds) {
    return {Threshold(kind, thresholds, 0), Threshold(kind, thresholds, 1),
            Threshold(kind, thresholds, 2)};
}

bool ChallengeRules::BeaconContains(engine::Vec3 start, float radius, engine::Vec3 position) {
    if (std::abs(position.y - start.y) >= 4.0f) return false;
    const float dx = position.x - start.x, dz = position.z - start.z;
    return dx * dx + dz * dz <= radius * radius;
}

bool ChallengeRules::Reached(engine::Vec3 checkpoint, float radius, engine::Vec3 from,
                             engine::Vec3 to) {
    // Tests the whole move from `from` to `to`, so a fast car cannot jump over a checkpoint
    // between two frames. Moving from (0, 0) to (30, 0) past a checkpoint at (10, 4) with radius 5
    // gives t = 1/3 and an offset of 4, a hit although both ends lie outside.
    const float dx = to.x - from.x, dz = to.z - from.z;
    const float lengthSquared = dx * dx + dz * dz;
    const float px = checkpoint.x - from.x, pz = checkpoint.z - from.z;
    float t = 0.0f;
    // A car that has barely moved keeps t = 0, which avoids dividing by almost nothing and tests
    // `from` alone.
    if (lengthSquared > 0.0001f) t = std::clamp((px * dx + pz * dz) / lengthSquared, 0.0f, 1.0f);
    const float ox = px - dx * t, oz = pz - dz * t;
    if (ox * ox + oz * oz > radius * radius) return false;
    // Height is taken at that same nearest point, so passing on a road well above or below does
    // not count.
    const float height = from.y + (to.y - from.y) * t;
    return std::abs(height - checkpoint.y) < 6.0f;
}

ChallengeRun::ChallengeRun(ChallengeKind kind, int checkpoints, int targets,
                           double timeLimitSeconds, double countdownSeconds, double now)
    : kind(kind), checkpoints(checkpoints), targets(targets), timeLimit(timeLimitSeconds) {
    if (kind != ChallengeKind::Destruction && checkpoints <= 0)
        throw std::out_of_range("checkpoints");
    if (kind == ChallengeKind::Destruction && targets <= 0) throw std::out_of_range("targets");
    // Written as a negation so that NaN is rejected as well.
    if (!(timeLimitSeconds > 0)) throw std::out_of_range("timeLimitSeconds");
    state = countdownSeconds > 0 ? ChallengeState::Countdown : ChallengeState::Running;
    // Also the zero point of the run's clock, even without a countdown, when it equals `now`.
    countdownEnds = now + std::max(0.0, countdownSeconds);
}

double ChallengeRun::Elapsed(double now) const {
    if (Ended()) return finishedAt - countdownEnds;
    return std::max(0.0, now - countdownEnds);
}

double ChallengeRun::Remaining(double now) const {
    return std::max(0.0, timeLimit - Elapsed(now));
}

double ChallengeRun::CountdownLeft(double now) const {
    return state == ChallengeState::Countdown ? std::max(0.0, countdownEnds - now) : 0.0;
}

int ChallengeRun::Score() const {
    if (state != ChallengeState::Finished) return 0;
    switch (kind) {
        case ChallengeKind::Radar: return speedSum;
        case ChallengeKind::Destruction: return smashed;
        case ChallengeKind::Trial: break;
    }
    // nearbyint keeps the default rounding: halves go to the even neighbour.
    const double milliseconds = std::nearbyint((finishedAt - countdownEnds) * 1000.0);
    // At least 1, since a finished trial scoring 0 would read as no result in Stars and IsBetter.
    return static_cast<int>(std::clamp(milliseconds, 1.0, double{std::numeric_limits<int>::max()}));
}

bool ChallengeRun::Tick(double now) {
    if (state == ChallengeState::Countdown) {
        if (now < countdownEnds) return false;
        // Starting takes up this whole call; the time limit is first looked at on the next one.
        state = ChallengeState::Running;
        return true;
    }
    if (state != ChallengeState::Running || now - countdownEnds < timeLimit) return false;
    // Running out of time still finishes a destruction run that smashed something, with that count
    // as its score. The end is stamped at the limit itself, not at `now`, so a late frame does not
    // lengthen the run.
    if (kind == ChallengeKind::Destruction && smashed > 0) {
        End(ChallengeState::Finished, countdownEnds + timeLimit);
    } else {
        failReason = "time_limit";
        End(ChallengeState::Failed, countdownEnds + timeLimit);
    }
    return true;
}

bool ChallengeRun::PassCheckpoint(int index, int speedKmh, double now) {
    if (kind == ChallengeKind::Destruction || state != ChallengeState::Running) return false;
    // Checkpoints count strictly in order, so touching one again or skipping ahead is ignored.
    if (index != nextCheckpoint) return false;
    if (kind == ChallengeKind::Radar) {
        lastSpeed = std::max(0, speedKmh);
        // A radar run's score is the sum of its speeds: 120 and then 135 give 255.
        speedSum = static_cast<int>(std::min<std::int64_t>(std::int64_t{speedSum} + lastSpeed,
                                                           std::numeric_limits<int>::max()));
    }
    nextCheckpoint = index + 1;
    if (nextCheckpoint >= checkpoints) End(ChallengeState::Finished, now);
    return true;
}

bool ChallengeRun::Smash(double now) {
    if (kind != ChallengeKind::Destruction || state != ChallengeState::Running) return false;
    if (++smashed >= targets) End(ChallengeState::Finished, now);
    return true;
}

void ChallengeRun::Fail(std::string reason) {
    if (Ended()) return;
    failReason = std::move(reason);
    state = ChallengeState::Failed;
    finishedAt = std::max(finishedAt, countdownEnds);
}

void ChallengeRun::End(ChallengeState result, double at) {
    state = result;
    // Never earlier than the clock's zero point, which keeps Elapsed from going negative.
    finishedAt = std::max(at, countdownEnds);
}

}  // namespace Tarmavion::FreeRoam

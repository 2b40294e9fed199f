#include "player_data/progression/rules/quest_catalog.h"

// A row is id, kind, target, coins and XP. The pick indexes into a slot, so moving or adding a row
// changes which quest players have today, and restarts its progress.

namespace Tarmavion::Progression::QuestCatalog {

using enum QuestKind;

const QuestSchedule& Daily() {
    static const QuestSchedule schedule(
        "daily", QuestReward(7500, 250),
        {
            {
                {"d.drive.3km", DriveMeters, 3000, 2500, 60},
                {"d.drive.5km", DriveMeters, 5000, 4000, 90},
                {"d.drive.8km", DriveMeters, 8000, 6000, 120},
            },
            {
                {"d.drift.2000", DriftCoins, 2000, 3000, 70},
                {"d.drift.5000", DriftCoins, 5000, 5000, 110},
                {"d.speed.150", TopSpeedKmh, 150, 2500, 60},
                {"d.speed.190", TopSpeedKmh, 190, 4000, 90},
                {"d.jumps.5", Jumps, 5, 3000, 70},
                {"d.smash.15", SmashProps, 15, 3000, 70},
            },
            {
                {"d.jobs.2", CareerJobs, 2, 5000, 120},
                {"d.taxi.1", TaxiRides, 1, 3000, 80},
                {"d.delivery.1", Deliveries, 1, 3000, 80},
                {"d.parkingjob.1", ParkingJobs, 1, 3000, 80},
            },
            {
                {"d.parkingstars.3", ParkingStars, 3, 3000, 80},
                {"d.crushstars.3", CrushStars, 3, 3000, 80},
                {"d.parkingstars.6", ParkingStars, 6, 5000, 120},
                {"d.crushstars.6", CrushStars, 6, 5000, 120},
            },
            {
                {"d.sprint.1", CitySprints, 1, 3000, 80},
                {"d.drag.2", DragRuns, 2, 2500, 60},
                {"d.drag.4", DragRuns, 4, 4000, 90},
                {"d.challenges.2", FreeRoamChallenges, 2, 3500, 90},
                {"d.challenges.3", FreeRoamChallenges, 3, 5000, 120},
                {"d.airdrop.1", Airdrops, 1, 3000, 80},
            },
        });
    return schedule;
}

const QuestSchedule& Weekly() {
    static const QuestSchedule schedule(
        "weekly", QuestReward(40000, 1500),
        {
            {
                {"w.drive.40km", DriveMeters, 40000, 20000, 500},
                {"w.drive.60km", DriveMeters, 60000, 30000, 700},
            },
            {
                {"w.jobs.10", CareerJobs, 10, 25000, 600},
                {"w.jobs.15", CareerJobs, 15, 35000, 800},
            },
            {
                {"w.parkingstars.20", ParkingStars, 20, 20000, 500},
                {"w.crushstars.20", CrushStars, 20, 20000, 500},
            },
            {
                {"w.drift.30000", DriftCoins, 30000, 20000, 500},
                {"w.drag.15", DragRuns, 15, 20000, 500},
                {"w.jumps.40", Jumps, 40, 20000, 500},
                {"w.smash.100", SmashProps, 100, 20000, 500},
                {"w.challenges.12", FreeRoamChallenges, 12, 25000, 600},
                {"w.airdrop.6", Airdrops, 6, 20000, 500},
            },
        });
    return schedule;
}

bool NeedsCareer(QuestKind kind) {
    return kind == CareerJobs || kind == TaxiRides || kind == Deliveries || kind == ParkingJobs ||
           kind == CitySprints;
}

}  // namespace Tarmavion::Progression::QuestCatalog

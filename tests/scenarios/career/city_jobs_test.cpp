/*
 * Plays the city's side jobs from a returning player's save: a taxi trip from a job board, a timed
 * sprint, and a hunt for three caches. The fixture enters the city before each test and offers
 * moves between walking, sitting in the car and opening the city panel. The tests follow the pay
 * through the coin balance and the progress through the record, and one test closes the boards
 * through a hook.
 */
#include <cmath>

#include "career/director/career_hooks.h"
#include "career/places/career_city_activities.h"
#include "career/places/career_job_point.h"
#include "engine/core/text_format.h"
#include "scenarios/career/career_test.h"

namespace Tarmavion::Career {
namespace {

using namespace engine;
using QRX::UserData::UserDataService;

class CityJobs : public CareerTest {
protected:
    void SetUp() override { Enter(ReturningPlayer); }

    CareerJobPoint& Board(std::string_view name) {
        for (const Ref<CareerJobPoint>& board : Director().jobPoints) {
            if (board && board->nameKey == name) return *board;
        }
        // The method returns a reference and has no null to give, so a missing board ends the test
        // here.
        throw std::runtime_error("no board");
    }
    void WalkTo(Vec3 position) {
        VehicleAccessController::Instance()->StartOnFoot(position, Quat());
        game.Advance(0.8);
    }
    void SitIn() {
        VehicleAccessController::Instance()->StartDriving();
        game.Advance(0.5);
    }
    // Sits in first, since an earlier step may have left the player on foot.
    void OpenCityPanel() {
        SitIn();
        TapSoon("Driving Jobs");
        TapSoon("Around the city");
    }
};

TEST_F(CityJobs, ABoardPlansATaxiTripAndTheFareIsPaidAtTheDropOff) {
    CareerJobPoint& board = Board("garage");
    WalkTo(board.Position() + Axis::Forward * 2.0f);
    TapSoon("Interaction");
    const std::vector<std::string> offers = game.Texts();
    // Three offers a board: the sprint comes after them.
    EXPECT_THAT(offers, testing::IsSupersetOf({"Taxi ride", "Parts delivery", "Parking job"}));
    EXPECT_THAT(offers, testing::Not(testing::Contains("City sprint")));

    TapSoon("Taxi ride");
    // Read before the job starts, to compare the promised fare with the pay in the record further
    // down.
    const std::string fare = game.Read("Career Panel/Window/Body");
    // The pattern asks for a thousands separator, so the fare must be at least 1,000 coins.
    ASSERT_THAT(fare, testing::MatchesRegex("Pick up a passenger and take them to their stop\\. "
                                            "Fare: [0-9]+,[0-9]{3} coins\\."));
    TapSoon("Start the job");
    ASSERT_EQ(Record().missionId, "job.taxi");
    // Copied now, because the record moves on when the job ends.
    const int pay = Record().rewardCoins;
    const Object& pickup = *Place(Record().taxiPickupId)->Checkpoint();
    const Object& dropoff = *Place(Record().taxiDropoffId)->Checkpoint();
    // Distance on the ground, leaving out height; the helper gives the square, hence the root. The
    // same length must lead to the recorded pay through TaxiCoins.
    const float trip = std::sqrt(HorizontalDistanceSquared(pickup.Position(), dropoff.Position()));
    EXPECT_GE(trip, 250.0f);
    EXPECT_LE(trip, 1400.0f);
    EXPECT_GE(std::sqrt(HorizontalDistanceSquared(pickup.Position(), board.Position())), 80.0f);
    EXPECT_EQ(pay, CareerRewards::TaxiCoins(trip));
    EXPECT_THAT(fare, testing::HasSubstr(FormatNumber(pay, "N0")));

    SitIn();
    ParkAt(pickup);
    ASSERT_EQ(Record().stepId, "dropoff");
    // Read after the pickup, so that the difference is what the drop-off alone pays.
    const std::int64_t before = Coins();
    ParkAt(dropoff);
    EXPECT_EQ(Coins(), before + pay);
    EXPECT_EQ(Record().stepId, "");
}

TEST_F(CityJobs, ABusyFreeRoamShutsTheBoardsAndTheJobsButton) {
    CareerJobPoint& board = Board("garage");
    WalkTo(board.Position() + Axis::Forward * 2.0f);
    EXPECT_TRUE(game.Sees("Interaction"));

    bool busy = true;
    // Captures the local by reference, so changing `busy` later is enough and the hook need not be
    // set again.
    CareerHooks::Current().freeRoamBusy = [&busy] { return busy; };
    game.Advance(0.5);
    EXPECT_FALSE(game.Sees("Interaction"));
    EXPECT_FALSE(board.marker->ActiveSelf());
    // Calls the director directly rather than through the button, to show that it refuses by
    // itself while free roam is busy.
    Director().OpenCareer();
    game.Advance(0.3);
    EXPECT_FALSE(Hud().ModalVisible());

    busy = false;
    game.Advance(0.5);
    EXPECT_TRUE(game.Sees("Interaction"));
    EXPECT_TRUE(board.marker->ActiveSelf());
}

TEST_F(CityJobs, TheFirstSprintPaysAndAFasterOneOnlyKeepsTheTime) {
    const std::vector<Ref<CareerSprintGate>>& gates = Director().sprintGates;
    ASSERT_GE(gates.size(), 2u);
    // The run begins 20 m short of the first gate and ends 10 m past the last, so the car crosses
    // both at full speed.
    const Vec3 start = gates.front()->Owner().Position() - Axis::Right * 20.0f;
    const Vec3 finish = gates.back()->Owner().Position() + Axis::Right * 10.0f;
    const auto race = [&](float speed) {
        OpenCityPanel();
        TapSoon("City sprint");
        ParkAt(Director().Owner());
        // The car is placed after the sprint has been chosen, and stands for half a second before
        // the glide begins.
        Car()->Rigid().Teleport({start + Axis::Up * 0.6f, LookRotation(Axis::Right)});
        game.Advance(0.5);
        Glide(start, finish, speed);
        game.Advance(0.5);
    };
    const std::int64_t before = Coins();
    race(25.0f);
    EXPECT_EQ(Coins(), before + 9'000);
    const int first = CareerCityActivities::BestMilliseconds(CareerSave::RewardData());
    EXPECT_GT(first, 0);

    game.Advance(5.0);
    // 40 m/s over the same line must beat the time set at 25 m/s. The balance stays at the first
    // payment of 9,000, while the best time falls.
    race(40.0f);
    EXPECT_EQ(Coins(), before + 9'000);
    const int second = CareerCityActivities::BestMilliseconds(CareerSave::RewardData());
    EXPECT_LT(second, first);
}

TEST_F(CityJobs, EachCachePaysOnceAndTheHuntEndsWhenAllAreFound) {
    const std::int64_t xp = Progression::PlayerProgression::Xp();
    for (int found = 1; found <= 3; ++found) {
        OpenCityPanel();
        TapSoon("Stash hunt");
        // Asked for anew in each round, as the hunt moves on to another cache.
        const CareerLocation* cache = Director().City()->Cache();
        ASSERT_NE(cache, nullptr);
        WalkTo(cache->Position() + Axis::Forward * 1.0f);
        const std::int64_t coins = Coins();
        game.Tap("Interaction");
        // A level reached on the way may pay as well: the cache's own share is in the toast.
        EXPECT_GE(Coins(), coins + 2'500);
        game.Advance(0.3);
        EXPECT_TRUE(Shows("+2,500"));
        EXPECT_EQ(Director().City()->FoundCaches(CareerSave::RewardData()), found);
        // The starting value is from before the loop, so the gain adds up: 50, 100, then 150.
        EXPECT_EQ(Progression::PlayerProgression::Xp(), xp + found * 50);
        // Outlasts the reward toast, so that the next round cannot find this round's "+2,500"
        // still on screen.
        game.Advance(5.0);
    }
    OpenCityPanel();
    EXPECT_FALSE(Shows("Stash hunt"));
    // The sprint is still offered, which shows that the panel is open and the hunt is really gone
    // from it.
    EXPECT_TRUE(Shows("City sprint"));
}

}  // namespace
}  // namespace Tarmavion::Career

/*
 * Checks what free roam pays for landmarks, boards, props and crates, and when it must pay
 * nothing. Each test notes coins and experience, moves the car or the player, and compares the
 * totals afterwards. Landmark finds are also read from the career save, across a restart. Props
 * are built on the spot for the smashing test, which follows each smash through the shared event
 * and the effects it sets off.
 */
#include "career/director/career_hooks.h"
#include "career/director/career_parking_port.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "modes/crush/crush_destruction_effect.h"
#include "modes/free_roam/free_roam_airdrop.h"
#include "modes/free_roam/free_roam_director.h"
#include "modes/free_roam/free_roam_landmark.h"
#include "modes/free_roam/free_roam_smashable.h"
#include "player_data/document/user_data_values.h"
#include "scenarios/free_roam/free_roam_test.h"

namespace Tarmavion::FreeRoam {
namespace {

using namespace engine;
using Progression::PlayerProgression;

/// The city as a returning player drives it.
class FreeRoamRewards : public FreeRoamTest {
protected:
    static FreeRoamLandmark& Landmark(std::string_view id) {
        for (const Ref<FreeRoamLandmark>& landmark : FreeRoam().landmarks)
            if (landmark && landmark->id == id) return *landmark;
        throw std::runtime_error("no landmark");
    }
    static int Counter(std::string_view key) {
        // A landmark not yet found has no entry in the save, which counts as 0.
        return QRX::UserData::ValueAt(Career::CareerSave::RewardData().progression, key)
            .value_or(0);
    }
    /// A resting prop of one cubic metre on the ground ahead of the car.
    static FreeRoamSmashable& Prop(SmashableRules::Kind kind, Vec3 at) {
        Object& object = Object::Create("Prop");
        // The position is the middle of the cube, so half a metre up rests it on the ground.
        object.SetPosition(at + Axis::Up * 0.5f);
        object.Add<RigidBody>(20.0f);
        object.Add<BoxCollider>();
        FreeRoamSmashable& prop = object.AddWith<FreeRoamSmashable>(
            [&](FreeRoamSmashable& smashable) { smashable.kind = kind; });
        return prop;
    }
};

TEST_F(FreeRoamRewards, TheCityHasItsSevenLandmarksAndTheCareerAsksWhetherFreeRoamIsBusy) {
    ASSERT_NE(FreeRoamDirector::Instance(), nullptr);
    EXPECT_EQ(FreeRoam().landmarks.size(), 7u);
    EXPECT_TRUE(FreeRoam().ChallengesAvailable());
    EXPECT_FALSE(FreeRoamDirector::Busy());
    // The career asks through its hook, which must give the same answer as the director.
    EXPECT_FALSE(Career::CareerHooks::Current().freeRoamBusy());
    EXPECT_EQ(FreeRoamDirector::PlayerBody(), &Car()->Rigid());

    // A second director in the scene stands down and leaves the first in charge.
    FreeRoamDirector& second = Object::Create("Second Free Roam").Add<FreeRoamDirector>();
    EXPECT_FALSE(second.Enabled());
    EXPECT_EQ(FreeRoamDirector::Instance(), &FreeRoam());
}

TEST_F(FreeRoamRewards, ALandmarkPaysOnceAndStaysFoundAfterARestart) {
    const FreeRoamLandmark& monument = Landmark("monument");
    const std::int64_t coins = Coins();
    const std::int64_t xp = PlayerProgression::Xp();

    StopAt(monument.Owner().Position() + Axis::Right * 40.0f);
    EXPECT_EQ(Coins(), coins);
    // The landmark's reach ends somewhere between 20 and 40 m, so the first stop pays nothing and
    // this one does.
    StopAt(monument.Owner().Position() + Axis::Right * 20.0f);
    EXPECT_EQ(Coins(), coins + 1000);
    EXPECT_EQ(PlayerProgression::Xp(), xp + 100);
    EXPECT_EQ(Counter("freeroam.landmark.monument"), 1);

    // The car leaves and comes back, since staying inside would not show that a second visit goes
    // unpaid.
    StopAt(monument.Owner().Position() + Axis::Right * 80.0f);
    StopAt(monument.Owner().Position());
    EXPECT_EQ(Coins(), coins + 1000);

    // After the restart the find can be known from the save alone.
    game.Restart();
    game.Advance(1.5);
    SitIn();
    const int index = 3;
    ASSERT_EQ(FreeRoam().landmarks[index]->id, "monument");
    EXPECT_TRUE(FreeRoam().Discovered(index));
    const std::int64_t xpAfterRestart = PlayerProgression::Xp();
    StopAt(Landmark("monument").Owner().Position());
    EXPECT_EQ(Coins(), coins + 1000);
    // Driving itself may earn a point; the landmark's hundred is not paid again.
    EXPECT_LT(PlayerProgression::Xp(), xpAfterRestart + 100);
}

TEST_F(FreeRoamRewards, OnFootALandmarkIsNotFound) {
    const Vec3 park = Landmark("park").Owner().Position();
    const std::int64_t coins = Coins();
    VehicleAccessController::Instance()->StartOnFoot(park, Quat());
    game.Advance(1.0);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Counter("freeroam.landmark.park"), 0);
}

TEST_F(FreeRoamRewards, BoardsAndPropsPayWhenTheCarHitsThemFastEnough) {
    const Vec3 start = Car()->Owner().Position();
    const Vec3 ahead = Car()->Owner().Forward();
    const std::int64_t coins = Coins();
    const std::int64_t xp = PlayerProgression::Xp();

    FreeRoamSmashable& slow = Prop(SmashableRules::Kind::Prop, start + ahead * 6.0f);
    // At 2 m/s the car is too slow to smash a prop; the 3 m/s used further down is enough.
    Glide(start, start + ahead * 10.0f, 2.0f);
    EXPECT_FALSE(slow.IsSmashed());
    EXPECT_EQ(PlayerProgression::Xp(), xp);

    // The second run is 8 m to the side, clear of the prop that was left standing.
    const Vec3 there = start + Car()->Owner().Right() * 8.0f;
    FreeRoamSmashable& board = Prop(SmashableRules::Kind::RewardBoard, there + ahead * 6.0f);
    FreeRoamSmashable& onTop = Prop(SmashableRules::Kind::Prop, there + ahead * 6.0f + Axis::Up);
    FreeRoamSmashable& beside = Prop(SmashableRules::Kind::XpBoard, there + ahead * 7.5f);
    // The board takes both neighbours down with it, so one hit has to give three reports.
    board.knockWith = {onTop, beside};
    // Every smash throws the city's dust and chips from where the prop stood.
    ASSERT_TRUE(FreeRoam().smashEffect);
    CrushDestructionEffect& burst = *FreeRoam().smashEffect;
    // A prop's own effect plays where the car struck it; a stacked link's where the link stood.
    CrushDestructionEffect& own = Object::Create("Own Burst").Add<CrushDestructionEffect>();
    board.effect = own;
    int reports = 0, bursts = 0;
    std::vector<float> ownOffsets;
    float carToBoard = 0.0f;
    // The subscription lasts to the end of the test, as the second stack below is counted through
    // it too.
    const Subscription counting = FreeRoamSmashable::Smashed.Subscribe([&](FreeRoamSmashable& hit) {
        ++reports;
        const bool near = Distance(burst.Owner().Position(), hit.Owner().Position()) < 1.0f;
        bursts += near && burst.dust->ParticleCount() > 0 && burst.chips->ParticleCount() > 0;
        // Props without an effect of their own are left out, so the first hit adds one offset, the
        // board's.
        if (!hit.effect) return;
        // The effect plays a quarter of a metre above its point. Taking that off leaves an offset
        // of nearly zero when it plays where the prop stands.
        ownOffsets.push_back(
            Distance(own.Owner().Position() - Axis::Up * 0.25f, hit.Owner().Position()));
        if (&hit == &board)
            carToBoard = Distance(Car()->Owner().Position(), hit.Owner().Position());
    });
    Glide(there, there + ahead * 10.0f, 3.0f);
    EXPECT_TRUE(board.IsSmashed());
    EXPECT_TRUE(onTop.IsSmashed());
    EXPECT_EQ(reports, 3);
    EXPECT_EQ(bursts, 3);
    ASSERT_EQ(ownOffsets.size(), 1u);
    EXPECT_GT(ownOffsets[0], 0.05f);  // on the car's body, not the board's middle
    // The effect must also be nearer to the board than the car's own position is, which places it
    // between the two.
    EXPECT_LT(ownOffsets[0], carToBoard);
    EXPECT_EQ(Coins(), coins + 250);
    // The three smashes come to 65 points together, and the slow pass before them added none.
    EXPECT_EQ(PlayerProgression::Xp(), xp + 10 + 5 + 50);

    const Vec3 aside = there + Car()->Owner().Right() * 30.0f;
    FreeRoamSmashable& base = Prop(SmashableRules::Kind::Prop, aside);
    FreeRoamSmashable& link = Prop(SmashableRules::Kind::Prop, aside + Axis::Up);
    base.knockWith = {link};
    link.effect = own;
    // This stack is knocked without the car. Its base has no effect, so the one new offset is the
    // link's, played at the link itself.
    base.Knock({0.0f, 0.0f, 8.0f});
    ASSERT_EQ(ownOffsets.size(), 2u);
    EXPECT_LT(ownOffsets[1], 0.01f);
}

TEST_F(FreeRoamRewards, AfterSeventyFiveSecondsOfDrivingACrateFallsSomeWayOffAndPaysWhenReached) {
    FreeRoamAirdrop& drop = *FreeRoam().airdrop;
    EXPECT_GE(drop.spots.size(), 30u);
    EXPECT_FALSE(drop.Owner().ActiveSelf());

    // Time on foot does not count toward the drop.
    const Vec3 start = Car()->Owner().Position();
    // If these 20 seconds counted, the crate would already be falling at the check below: 2.5 + 20
    // + 71 is well over 75.
    VehicleAccessController::Instance()->StartOnFoot(start + Axis::Right * 4.0f, Quat());
    game.Advance(20.0);
    SitIn();
    // About two and a half seconds were driven before.
    game.Advance(71.0);
    EXPECT_FALSE(drop.Active());
    // About 73.5 seconds had been driven at the check above, and this brings it to 76.5, just past
    // the mark.
    game.Advance(3.0);
    ASSERT_TRUE(drop.Active());
    const Vec3 car = Car()->Owner().Position();
    const float away = Distance(Vec2{drop.Target().x, drop.Target().z}, Vec2{car.x, car.z});
    EXPECT_GE(away, 150.0f);
    EXPECT_LE(away, 450.0f);

    const std::int64_t coins = Coins();
    const std::int64_t xp = PlayerProgression::Xp();
    // Being under the crate is not enough while it is in the air. The car waits there, and the
    // reward comes during the next 8 seconds.
    StopAt(drop.Target());  // still high in the air
    EXPECT_TRUE(drop.Active());
    game.Advance(8.0);
    EXPECT_FALSE(drop.Active());
    EXPECT_FALSE(drop.Owner().ActiveSelf());
    // A landmark, board or cache beside the landing spot may pay on top of the crate.
    const std::int64_t paid = Coins() - coins;
    // A lower bound is used because other rewards nearby could add to the sum.
    EXPECT_GE(paid, 250) << paid;
    EXPECT_GE(PlayerProgression::Xp() - xp, 25);
}

}  // namespace
}  // namespace Tarmavion::FreeRoam

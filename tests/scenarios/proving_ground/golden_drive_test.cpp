#include <bit>
#include <cstdint>
#include <cstdio>

#include "proving_ground_test.h"

namespace Tarmavion {
namespace {

using namespace engine;

// The hash of every body after the drive below. Online play and replays need every machine to
// reach the same state from the same inputs, so any change to it must be one that was meant.
// When a change to the physics, the cars or the proving ground is meant to move the bodies, run
// this test, read the hash it prints, and put that here in the same commit, saying why.
constexpr std::uint64_t GoldenHash = 0xB936A69FEE06F2CE;

/// FNV-1a over the bits of every number, so that results equal to the last bit hash equal.
class StateHash {
public:
    void Add(float value) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            hash = (hash ^ ((bits >> shift) & 0xFF)) * 0x100000001B3ULL;
        }
    }
    void Add(Vec3 v) {
        for (int i = 0; i < 3; ++i) Add(v[i]);
    }
    void Add(Quat q) {
        for (int i = 0; i < 4; ++i) Add(q[i]);
    }
    std::uint64_t Value() const { return hash; }

private:
    std::uint64_t hash = 0xCBF29CE484222325ULL;
};

using GoldenDrive = ProvingGround;

/// Bodies in the order of the scene's trees, which the scene's building fixes.
std::uint64_t HashOfEveryBody() {
    StateHash hash;
    for (const RigidBody* body : Scenes::FindAll<RigidBody>(Inactive::Include)) {
        hash.Add(body->Position());
        hash.Add(body->Rotation());
        hash.Add(body->Velocity());
        hash.Add(body->AngularVelocity());
    }
    return hash.Value();
}

/// Away from the line, through a left and a right bend, braking hard, then rolling to rest.
std::uint64_t DriveAndHash(support::GameDriver& game) {
    Time::SetStep(0.02f);
    game.Hold(Key::W);
    game.Advance(2.0);
    game.HoldFor(Key::A, 0.5);
    game.HoldFor(Key::D, 0.8);
    game.Release(Key::W);
    game.HoldFor(Key::S, 1.0);
    game.Advance(1.5);
    return HashOfEveryBody();
}

TEST_F(GoldenDrive, TheSameInputsGiveTheSameBodiesToTheLastBit) {
    const std::uint64_t first = DriveAndHash(game);
    EXPECT_GT(Distance(Position(), Places::Start), 5.0f) << "the car should have driven off";
    std::printf("hash of every body after the drive: 0x%016llX\n",
                static_cast<unsigned long long>(first));
    EXPECT_EQ(first, GoldenHash) << "the simulation's results changed; see GoldenHash";

    // A second run in the same process sees no state left over from the first.
    game.Restart();
    engine::Scenes::Find<engine::NavigationSurface>()->FinishBake();
    Traxvel::SetBehavior(Racing);
    car = Named<Car>("Player Car");
    game.Advance(0.5);
    EXPECT_EQ(DriveAndHash(game), first);
}

}  // namespace
}  // namespace Tarmavion

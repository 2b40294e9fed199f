/*
 * Checks the sounds and sparks that the car makes, by the volume of its audio sources and the
 * number of live particles. One test switches the controller off and feeds revs and throttle to
 * the engine sound by hand; the others drive the car and then take control, equipment or speed
 * away, to see that the effects end with their cause.
 */
#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "test_track.h"

using namespace engine;
using namespace Tarmavion;

namespace {

class Effects : public support::TestTrack {
protected:
    static float Loudness(const Ref<AudioSource>& source) {
        // A stopped source can keep the volume it last had, so it counts as silent here.
        return source->IsPlaying() ? source->Volume() : 0.0f;
    }

    int LiveSparks() const {
        const Object& pools = *car->Owner().Find("All Contact Particles");
        int count = 0;
        // Adds up every particle system below the car's pool object, whichever of them the contact
        // used.
        for (const auto* sparks : pools.GetAllInChildren<ParticleSystem>()) {
            count += sparks->ParticleCount();
        }
        return count;
    }
};

TEST_F(Effects, TheEngineLayersFollowTheRevsAndTheThrottle) {
    Begin();
    // With the controller off, its own update cannot overwrite the revs and throttle set below.
    car->SetEnabled(false);
    car->maxMotorSoundVolume = 1.0f;
    car->throttleSignal = 0.8f;
    for (const auto& [revs, low, medium, high] :
         {std::tuple{0.25f, 0.5f, 0.25f, 0.0f}, {0.75f, 0.4375f, 0.625f, 0.5f}}) {
        car->engineRPM = revs * car->maxEngineRPM;
        car->TickExternalEngineAudio();
        // At a quarter of the revs the low layer is at 0.8 * 0.5 = 0.4 and the medium one at 0.8 *
        // 0.25 = 0.2. The off-throttle layer takes the rest of the pedal: 0.2 * 0.25 = 0.05.
        EXPECT_NEAR(Loudness(car->engineClipLowQ), 0.8f * low, 1e-4f);
        EXPECT_NEAR(Loudness(car->engineClipMedQ), 0.8f * medium, 1e-4f);
        EXPECT_NEAR(Loudness(car->engineClipHighQ), 0.8f * high, 1e-4f);
        EXPECT_NEAR(Loudness(car->engineClipMedOffQ), 0.2f * medium, 1e-4f);
    }
}

TEST_F(Effects, TheReverseWhineEndsThoughControlIsTakenAwayInMidReverse) {
    Begin();
    game.HoldFor(Key::S, 2.5);
    EXPECT_GT(Loudness(car->reversingClipQ), 0.3f);
    car->canControl = false;
    game.Advance(5.0);
    EXPECT_EQ(Loudness(car->reversingClipQ), 0.0f);
}

TEST_F(Effects, NitrousAndTurboFallSilentWhenTakenOffInUse) {
    Begin(Racing, {.setup = {.txUseTurbo = true, .txUseNOS = true}});
    game.Hold(Key::W);
    game.HoldFor(Key::F, 1.0);
    // The product is above zero only if both are heard, and the sum below is zero only if both are
    // silent.
    EXPECT_GT(Loudness(car->NOSClipQ) * Loudness(car->turboClipQ), 0.3f);
    car->txUseNOS = car->txUseTurbo = false;
    game.Frames();
    EXPECT_EQ(Loudness(car->NOSClipQ) + Loudness(car->turboClipQ), 0.0f);
}

TEST_F(Effects, AGlancingHitCrashesAndSparksAlongTheWallUntilTheCarStops) {
    // Has to be set before Begin, which builds the track with it. The wall is turned 10 degrees
    // from the car's path, so driving straight on meets it at a shallow angle.
    scenery = [](Object& top) {
        Object& wall = top.AddChild("Wall", Grid + Vec3(0.0f, 1.0f, 120.0f));
        wall.SetRotation(Euler(0.0f, 10.0f, 0.0f));
        wall.Add<BoxCollider>(Vec3(1.0f, 2.0f, 400.0f));
    };
    Begin();
    ASSERT_TRUE(game.HoldUntil(Key::W, [&] { return bool(car->crashClip); }));
    game.Hold(Key::W);
    game.Hold(Key::A);
    game.Frames(3);
    EXPECT_GT(Loudness(car->crashClip), 0.1f);
    EXPECT_GT(LiveSparks(), 10);
    // W and A still press the car along the wall, so sparks must keep coming after those of the
    // first hit.
    game.Advance(1.5);
    EXPECT_GT(LiveSparks(), 5);

    // Lets go of W and A, so that Space can bring the car to rest; the sparks then die out and the
    // crash sound's reference empties.
    InputFeed::ReleaseAll();
    game.HoldFor(Key::Space, 10.0);
    EXPECT_EQ(LiveSparks(), 0);
    EXPECT_FALSE(car->crashClip);
}

}  // namespace

#include <numeric>

#include "engine/audio/audio_output.h"
#include "player_data/upgrade_notices.h"
#include "scenarios/cockpit/cockpit_test.h"
#include "vehicle_views/sounds/engine_sound_components.h"
#include "vehicle_views/sounds/signal_sound_components.h"

using namespace engine;
using namespace Tarmavion;

namespace {

class CarSounds : public support::CockpitTest {};

TEST_F(CarSounds, ADriveIsHeardWithoutClicksOrClipping) {
    Board("cars/muscle_coupe.json");
    car->TerminateEngine();
    game.Advance(3.0);
    AudioOutput output(AudioOutput::Kind::Loopback);
    ASSERT_TRUE(output.HasDevice());

    float last = 0.0f;
    // A click is a jump between two samples that stands far out from the jumps around it.
    const auto expectClean = [&](const char* stage, double seconds) {
        std::vector<float> jumps;
        float peak = 0.0f;
        Watch(seconds, [&] {
            for (const float sample : output.Listen(game.frameSeconds).left) {
                jumps.push_back(std::abs(sample - std::exchange(last, sample)));
                peak = std::max(peak, std::abs(sample));
            }
        });
        EXPECT_GT(peak, 0.02f) << stage;
        EXPECT_LT(peak, 0.99f) << stage;
        constexpr size_t around = 64;
        int clicks = 0;
        for (size_t i = around; i + around < jumps.size(); ++i) {
            if (jumps[i] < 0.05f) continue;
            const float sum = std::accumulate(&jumps[i - around], &jumps[i + around], -jumps[i]);
            clicks += jumps[i] > 12.0f * sum / (2 * around);
        }
        EXPECT_EQ(clicks, 0) << stage;
    };
    car->ProcessStartEngine();
    expectClean("start", 2.0);
    expectClean("idle", 1.0);
    game.Hold(Key::W);
    expectClean("full throttle", 7.0);
    EXPECT_GT(car->currentGear, 0);
    game.Press(Key::C);
    game.Release(Key::W);
    game.Hold(Key::Space);
    game.Hold(Key::A);
    expectClean("skid, from the driver's seat", 2.0);
    EXPECT_TRUE(Fitted<Audio::VehicleEngineSoundBridge>().useInteriorEmitter);
}

TEST_F(CarSounds, TheStopSoundEndsThoughItsSourceBeganSilent) {
    Board();
    AudioSource& stop = *Fitted<VehicleIgnitionSoundController>().stopEngineSound;
    stop.SetVolume(0.0f);
    stop.loop = true;
    car->TerminateEngine();
    game.Advance(0.5);
    EXPECT_TRUE(stop.IsPlaying());
    game.Advance(2.0);
    EXPECT_FALSE(stop.IsPlaying());
}

TEST_F(CarSounds, TheTurboIsHeardOnlyOnceItIsInstalled) {
    Board();
    const auto& turbo = Fitted<VehicleTurboSound>();
    AccelerateTo(25.0f);
    EXPECT_FALSE(turbo.loopSource->IsPlaying());

    QRX::UserData::UserDataVehicleUpgrades upgrades;
    upgrades.installed[static_cast<int>(VehicleUpgradePart::Turbo)] = 1;
    VehicleUpgradeNotices::Applied.Raise(*car, &upgrades);
    ASSERT_TRUE(game.AdvanceUntil([&] { return turbo.loopSource->IsPlaying(); }, 2.0));
    game.Release(Key::W);
    EXPECT_TRUE(game.AdvanceUntil([&] { return turbo.releaseSource->IsPlaying(); }, 2.0));
    EXPECT_FALSE(turbo.loopSource->IsPlaying());
}

TEST_F(CarSounds, ATapOnTheHornSoundsBothTonesAndLongPressesTakeTurns) {
    Board();
    const DualHornFull& horn = *Scenes::FindAll<DualHornFull>().front();
    const auto press = [&](double seconds) {
        game.Touch("Horn");
        game.Advance(seconds);
        game.Lift();
        game.Frames(2);
        const std::pair heard(horn.fiSound->IsPlaying(), horn.faSound->IsPlaying());
        game.Advance(1.1);
        EXPECT_FALSE(horn.fiSound->IsPlaying() || horn.faSound->IsPlaying());
        return heard;
    };
    EXPECT_EQ(press(0.2), std::pair(true, true));
    EXPECT_EQ(press(1.0), std::pair(true, false));
    EXPECT_EQ(press(1.0), std::pair(false, true));
}

}  // namespace

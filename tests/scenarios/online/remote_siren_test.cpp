/*
 * Checks that a remote car's siren follows the preset and tone in its peer's samples, and that it
 * falls silent when the peer goes stale, removes its kit or leaves. Samples go through the normal
 * packet path, and the tests then read the VehicleSgu on the car. Because cars are pooled, the
 * last test follows one kit from its first player to the next.
 */
#include "appearance/siren/vehicle_sgu.h"
#include "engine/audio/audio_source.h"
#include "scenarios/online/remote_car_test.h"
#include "vehicle_sim/car/car_controller.h"
#include "wire/motion/sgu_catalog.h"

using namespace engine;
using namespace QRX::Multiplayer;
using namespace Tarmavion;

namespace {

class RemoteSiren : public support::RemoteCarTest {
protected:
    /// The first kit that has a first tone.
    static int SoundingPreset() {
        // Numbers start at 1, because preset 0 stands for a car without a kit. That lets 0 also
        // report that no preset has a first tone.
        for (int preset = 1; preset <= SguCatalog::PresetCount; ++preset) {
            if (SguCatalog::GetTone(preset, 1)) return preset;
        }
        return 0;
    }

    // The caller counts the presses: a new press needs a higher number, and a repeated number
    // means nothing new was pressed.
    Sample Siren(Vec3 at, int preset, int tone, std::uint16_t presses) {
        Sample sample = At(at);
        sample.Sgu = {.Preset = static_cast<std::uint8_t>(preset),
                      .Tone = static_cast<std::uint8_t>(tone),
                      .LastPressTone = static_cast<std::uint8_t>(tone),
                      .PressSequence = presses};
        return sample;
    }

    void Send(Remote& remote, const std::vector<Sample>& samples, bool reset = false) {
        // The profile repeats the remote's own name, so sending a siren does not rename the
        // player.
        ASSERT_TRUE(remote.UpdateNetworkState(Profile(0, remote.DisplayName()), Motion(samples),
                                              Now(), reset));
    }
};

TEST_F(RemoteSiren, APeersSirenSoundsWhatItSendsAndFallsSilentWhenThePeerGoesStale) {
    const int preset = SoundingPreset();
    ASSERT_NE(preset, 0);
    Remote& remote = Join(31);
    Send(remote, {Siren({0, 0, 0}, preset, 1, 1)});
    const VehicleSgu* kit = remote.ActiveVehicle()->Owner().Get<VehicleSgu>();
    ASSERT_TRUE(kit);
    ASSERT_TRUE(kit->ToneSource());
    EXPECT_TRUE(kit->IsRemote());
    EXPECT_EQ(kit->Preset(), preset);
    EXPECT_EQ(kit->Tone(), 1);
    EXPECT_TRUE(kit->ToneSource()->IsPlaying());

    remote.MarkStale();
    EXPECT_EQ(kit->Tone(), 0);
    EXPECT_FALSE(kit->ToneSource()->IsPlaying());

    // The next packet restarts playback from what it carries.
    Send(remote, {Siren({0, 0, 1}, preset, 2, 2)});
    EXPECT_EQ(kit->Tone(), 2);
    // Preset 0 with the press count still at 2: taking the kit away must silence it without a new
    // press.
    Send(remote, {Siren({0, 0, 2}, 0, 0, 2)});
    EXPECT_EQ(kit->Preset(), 0);
    EXPECT_FALSE(kit->ToneSource()->IsPlaying()) << "a removed kit is silent at once";
}

TEST_F(RemoteSiren, APooledCarsSirenStopsAndNeverPlaysTheLocalPlayersKit) {
    const int preset = SoundingPreset();
    Remote& first = Join(32);
    Send(first, {Siren({0, 0, 0}, preset, 1, 1)});
    const VehicleSgu* kit = first.ActiveVehicle()->Owner().Get<VehicleSgu>();
    ASSERT_TRUE(kit && kit->ToneSource());
    first.Delete(RemoteDespawnReason::LeftRoom);
    // The kit can still be read here because leaving puts the car into the pool instead of
    // destroying it.
    EXPECT_FALSE(kit->ToneSource()->IsPlaying());

    Remote& second = Join(33);
    Drive(second, {0, 0, 0});
    // Player 33 gets the same car and so the same kit object, which must have lost the preset of
    // player 32.
    ASSERT_EQ(second.ActiveVehicle()->Owner().Get<VehicleSgu>(), kit);
    EXPECT_TRUE(kit->IsRemote());
    EXPECT_EQ(kit->Preset(), 0);
    EXPECT_FALSE(kit->CanUseLocally());
}

}  // namespace

/*
 * Drives roster cars on the test track and checks their sounds, either in the mixed output or
 * through the play state of single sources. In the drive test a loopback device supplies the mix,
 * which is appended to one growing buffer while the start of each stage is noted. The loudness and
 * click checks read that buffer afterwards, so they belong after the last recording. The remaining
 * tests board one car, act on it and ask its sources directly.
 */
#include <algorithm>
#include <optional>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/audio/audio_output.h"
#include "player_data/upgrade_notices.h"
#include "scenarios/cockpit/cockpit_test.h"
#include "vehicle_views/sounds/engine_sound_components.h"
#include "vehicle_views/sounds/signal_sound_components.h"

using namespace engine;
using namespace Tarmavion;

namespace {

class CarSounds : public support::CockpitTest {
protected:
    /// A stretch of the drive, and where its samples begin in the recording.
    struct Stage {
        std::string name;
        std::size_t from = 0;
    };

    /// Listens to the mix frame by frame, calling `eachFrame` after every frame.
    void Record(const std::string& stage, double seconds,
                const std::function<void()>& eachFrame = {}) {
        // The stage has to be pushed before any of its samples, because its start is the present
        // end of the buffer and also closes the stage before it.
        stages.push_back({stage, heard.size()});
        Watch(seconds, [&] {
            // One frame's length of sound is asked for after each frame, so the recording keeps
            // pace with the game's time.
            const AudioOutput::Recording part = output->Listen(game.frameSeconds);
            for (std::size_t i = 0; i < part.left.size(); ++i) {
                heard.push_back({part.left[i], part.right[i]});
            }
            if (eachFrame) eachFrame();
        });
    }

    /// Each stage's loudest sample, on the louder side.
    void ExpectAudibleAndUnclipped() const {
        for (std::size_t s = 0; s < stages.size(); ++s) {
            // A stage ends where the next begins, and the last one at the end of the buffer:
            // starts of 0 and 900 give 0 to 899 and 900 onwards. A stage without samples keeps a
            // peak of zero and fails the lower bound.
            const std::size_t to = s + 1 < stages.size() ? stages[s + 1].from : heard.size();
            float peak = 0.0f;
            for (std::size_t i = stages[s].from; i < to; ++i) {
                peak = std::max({peak, std::abs(heard[i].x), std::abs(heard[i].y)});
            }
            EXPECT_GT(peak, 0.02f) << stages[s].name;
            EXPECT_LT(peak, 0.99f) << stages[s].name;
        }
    }

    /// Where the mix jumps from one sample to the next far more steeply than anywhere in the
    /// milliseconds around; even a sharp sound of our own rises over a few samples. The first few.
    std::vector<std::string> Clicks() const {
        // The two samples on either side of a candidate are left out of the comparison, so a click
        // spread over a few samples cannot hide itself. For i = 1000 the windows are 744 to 997
        // and 1003 to 1256.
        constexpr std::ptrdiff_t around = 256, own = 2;  // samples
        constexpr float audible = 0.003f, steeper = 3.0f;
        std::vector<std::string> clicks;
        for (const int side : {0, 1}) {
            std::vector<float> jumps(heard.size());
            // The first sample has no predecessor, so its jump stays zero.
            for (std::size_t i = 1; i < heard.size(); ++i) {
                jumps[i] = std::abs(heard[i][side] - heard[i - 1][side]);
            }
            const auto steepest = [&](std::ptrdiff_t from, std::ptrdiff_t to) {
                return *std::max_element(jumps.begin() + from, jumps.begin() + to);
            };
            // Both windows must fit in the buffer, so the first and last 256 samples are not
            // judged and a recording under 513 samples yields nothing. The signed index keeps the
            // subtractions from wrapping.
            for (std::ptrdiff_t i = around; i + around < std::ssize(jumps); ++i) {
                // A jump of 0.03 is reported when the steepest one around is 0.009, as three times
                // that is 0.027, but not when it is 0.011. The sample tested first lies in the
                // left window, so that test only saves the two scans and never changes the
                // outcome.
                const float jump = jumps[i];
                // Most samples fail the first, cheap test.
                if (jump < audible || jump < steeper * jumps[i - own - 1] ||
                    jump < steeper * std::max(steepest(i - around, i - own),
                                              steepest(i + own + 1, i + around + 1))) {
                    continue;
                }
                // Searching backwards gives the latest stage begun at or before this sample. The
                // first stage starts at 0, so there is a match to dereference.
                const Stage& stage = *std::ranges::find_if(
                    stages.rbegin(), stages.rend(),
                    [&](const Stage& stage) { return stage.from <= std::size_t(i); });
                clicks.push_back(fmt::format("{} {:.3f} in {}, {:.3f} s in",
                                             side ? "right" : "left", jump, stage.name,
                                             float(i - stage.from) / AudioOutput::LoopbackRate));
                // The limit covers both sides together, so five clicks on the left end the search
                // before the right is looked at.
                if (clicks.size() == 5) return clicks;
            }
        }
        return clicks;
    }

    // Empty until a test emplaces it. Record dereferences it unchecked, so the device must be
    // opened first.
    std::optional<AudioOutput> output;
    std::vector<Vec2> heard;  ///< left and right
    std::vector<Stage> stages;
};

class EveryCarSounds : public CarSounds, public testing::WithParamInterface<std::string> {};

TEST_P(EveryCarSounds, ADriveIsHeardWithoutClicksOrClipping) {
    Board(GetParam());
    // The engine is stopped three seconds before the output opens, so the recording begins with
    // the start and not with the shutdown.
    car->TerminateEngine();
    game.Advance(3.0);
    output.emplace(AudioOutput::Kind::Loopback);
    ASSERT_TRUE(output->HasDevice());

    car->ProcessStartEngine();
    Record("start", 2.0);
    Record("idle", 1.0);
    game.Hold(Key::W);
    int shifts = 0;
    // The lambda keeps the last gear between frames. The exchange hands back the old gear while
    // storing the new one, so going from 1 to 2 adds a shift and from 2 to 1 adds none.
    Record("full throttle", 7.0, [&, gear = car->currentGear]() mutable {
        shifts += std::exchange(gear, car->currentGear) < car->currentGear;
    });
    EXPECT_GE(shifts, 2);

    // The key is released in the first frame's callback, so the change of view falls inside the
    // recording and is searched for clicks too.
    game.Hold(Key::C);
    game.Release(Key::W);
    game.Hold(Key::Space);
    game.Hold(Key::A);
    float slide = 0.0f;
    Record("skid, from the driver's seat", 2.0, [&] {
        game.Release(Key::C);
        slide = std::max(slide, std::abs(SlideAngle()));
    });
    EXPECT_GT(slide, 20.0f);
    EXPECT_TRUE(Fitted<Audio::VehicleEngineSoundBridge>().useInteriorEmitter);

    ExpectAudibleAndUnclipped();
    EXPECT_THAT(Clicks(), testing::IsEmpty());
}

TEST_F(CarSounds, TheStopSoundEndsThoughItsSourceBeganSilent) {
    Board();
    AudioSource& stop = *Fitted<VehicleIgnitionSoundController>().stopEngineSound;
    stop.SetVolume(0.0f);
    // A looping source does not end by itself, so the last check passes only if something stops
    // it.
    stop.loop = true;
    car->TerminateEngine();
    game.Advance(0.5);
    EXPECT_TRUE(stop.IsPlaying());
    game.Advance(2.0);
    EXPECT_FALSE(stop.IsPlaying());
}

TEST_F(CarSounds, TheTurboIsHeardOnlyOnceItIsInstalled) {
    Board();
    output.emplace(AudioOutput::Kind::Loopback);  // a whistle that nobody hears is not played
    const auto& turbo = Fitted<VehicleTurboSound>();
    AccelerateTo(25.0f);
    // With the output already open, silence here cannot be blamed on a missing listener.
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
    // Gives which tones still sound two frames after the finger lifts, then waits until both are
    // silent so that one press cannot leak into the next.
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
    // The order matters: the first long press leaves the first tone sounding, the second the
    // other.
    EXPECT_EQ(press(1.0), std::pair(true, false));
    EXPECT_EQ(press(1.0), std::pair(false, true));
}

// Test names come from the file stems, which must differ from one another because GoogleTest
// rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(Roster, EveryCarSounds, testing::ValuesIn(Content::RosterSheets()),
                         support::SheetName);

}  // namespace

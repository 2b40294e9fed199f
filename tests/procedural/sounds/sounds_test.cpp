/*
 * Measures generated clips numerically, so that a synthesis change which clips, drifts or clicks
 * shows without listening. The loop and one-shot tests pass each clip's samples to ExpectClean,
 * then check its ends: a loop must join end to start, and a one-shot must start and end near zero.
 * The last test looks for the firing tone in the engine layers instead.
 */
#include "procedural/sounds/sounds.h"

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "procedural/sounds/engine_sounds.h"
#include "procedural/sounds/siren_kit_sounds.h"
#include "support/world_test.h"

using namespace engine;
using namespace Tarmavion::Content;
using namespace Tarmavion::Content::Sounds;

namespace {

const EngineVoice Lorry{6, 600, 2600, 70, 0.4f, 0.2f, 1.0f}, Racer{10, 1000, 9000, 220, 0.1f, 1.0f};

/// Engine clips are kept by the run that made them, so these tests need a World.
class GeneratedSounds : public support::WorldTest {};

/// Loud enough, never clipping, and without an offset.
void ExpectClean(const std::vector<float>& samples) {
    // A failure here leaves only this helper, so the calling test goes on. NaN samples fail too,
    // since they compare false; an empty clip passes this line but fails below, where 0 / 0 gives
    // a NaN mean.
    ASSERT_TRUE(std::ranges::all_of(samples, [](float s) { return std::abs(s) < 0.95f; }));
    double sum = 0, power = 0;
    for (const float sample : samples) sum += sample, power += sample * sample;
    EXPECT_LT(std::abs(sum / samples.size()), 0.01);
    EXPECT_GT(std::sqrt(power / samples.size()), 0.02);
}

TEST_F(GeneratedSounds, LoopsAreCleanHaveNoSeamAndBeginQuietly) {
    Clips loops{ReverseWhine(), Turbo(),      TurboFlutter(), Supercharger(), Nitrous(),
                AsphaltSkid(),  GravelSkid(), GrassSkid(),    SandSkid(),     Brakes(),
                Wind(),         FlatTyre(),   HornHigh(),     HornLow(),      AirHorn(),
                SirenWail(),    SirenYelp(),  SirenHiLo(),    SirenManual(),  Drone(),
                MenuMusic()};
    for (const EngineVoice& voice : {EngineVoice{}, Lorry, Racer}) {
        for (const auto& layer : EngineSounds(voice).emitter.layers) {
            loops.insert(loops.end(), {layer.pulling, layer.coasting});
        }
    }
    for (const Clip& clip : loops) {
        SCOPED_TRACE(clip->Name());
        const std::vector<float> samples = clip->Samples();
        ExpectClean(samples);
        float steepest = 0;
        // The steepest step among samples 0 to 299 stands for the clip's ordinary motion, so each
        // clip needs at least 300. If that step is 0.05, the two ends may lie at most 0.06 apart.
        for (std::size_t i = 1; i < 300; ++i) {
            steepest = std::max(steepest, std::abs(samples[i] - samples[i - 1]));
        }
        EXPECT_LE(std::abs(samples.front() - samples.back()), steepest * 1.2f);
        // A sound that starts on the loop steps from silence to its first sample.
        EXPECT_LE(std::abs(samples.front()), steepest);
    }
}

TEST_F(GeneratedSounds, EverySirenKitToneIsACleanSeamlessLoopOfItsOwn) {
    const auto& clips = SirenKitClips();
    EXPECT_EQ(clips.size(), 47u);  // the click, and 46 tones: two kits share a horn
    std::vector<std::vector<float>> heard;
    for (const auto& [path, clip] : clips) {
        SCOPED_TRACE(path);
        // Stored before the click is skipped below, so that an index into `heard` matches the
        // position in `clips`, on which the last check relies.
        heard.push_back(clip->Samples());
        ExpectClean(heard.back());
        if (path == "Sgu/click") continue;
        const std::vector<float>& samples = heard.back();
        float steepest = 0;
        for (std::size_t i = 1; i < 300; ++i) {
            steepest = std::max(steepest, std::abs(samples[i] - samples[i - 1]));
        }
        EXPECT_LE(std::abs(samples.front() - samples.back()), steepest * 1.2f);
    }
    // No two kits play the same wail.
    EXPECT_NE(heard[1], heard[5]);
}

TEST_F(GeneratedSounds, OneShotsAreCleanAndBeginAndEndInSilence) {
    const Clips singles{Bump(),
                        TyreDeflate(),
                        TyreInflate(),
                        AirSuspension(),
                        DoorOpen(),
                        DoorClose(),
                        IndicatorTick(),
                        IndicatorTock(),
                        Click(),
                        EngineSounds(Racer).start,
                        EngineSounds(Lorry).stop};
    for (const Clips& clips : {singles, GearShifts(), BlowOffs(), LongBlowOffs(), ExhaustPops(),
                               Crashes(), WoodImpacts(), FreeRoamCues()}) {
        for (const Clip& clip : clips) {
            SCOPED_TRACE(clip->Name());
            const std::vector<float> samples = clip->Samples();
            ExpectClean(samples);
            // Both ends share one budget: 0.003 at each end would already fail.
            EXPECT_LT(std::abs(samples.front()) + std::abs(samples.back()), 0.005f);
        }
    }
}

TEST_F(GeneratedSounds, EveryEngineLayerFiresAtTheRateOfItsCylinders) {
    // At pitch 1 the controller's layers stand for half the maximum rpm.
    const EngineClips& clips = EngineSounds({});
    // 3500 rpm is 58.3 turns a second, and two firings a turn make about 116.7 Hz.
    const float firing = 3500.0f / 60.0f * 2.0f;
    for (const Clip& clip : {clips.idle, clips.low, clips.medium, clips.high}) {
        const std::vector<float> samples = clip->Samples();
        // Correlates the samples with a cosine and a sine of the given frequency, like one bin of
        // a Fourier transform. The length of the pair does not depend on the tone's phase, so
        // layers may start anywhere in their cycle.
        const auto strength = [&](float hertz) {
            Vec2 sum;
            for (std::size_t i = 0; i < samples.size(); ++i) {
                const double turn = 2.0 * Pi * hertz * i / clip->SampleRate();
                sum += samples[i] * Vec2(std::cos(turn), std::sin(turn));
            }
            return Length(sum);
        };
        EXPECT_GT(strength(firing), 10.0f * strength(firing * 1.1f));
    }
}

}  // namespace

/*
 * Builds an emitter from three rpm layers of known tones, sweeps its rpm and checks the samples
 * heard for jumps, for pitch and for silence at zero rpm.
 */
#include "vehicle_sim/sounds/engine_sound_emitter.h"

#include "support/hearing_test.h"

using namespace engine;
using namespace Tarmavion;

namespace {

using EngineSound = support::HearingTest;
using support::Hertz;
using support::Level;
using support::Tone;

TEST_F(EngineSound, FollowsItsRpmWithoutClicksAndFallsSilent) {
    EngineSoundSet sounds;
    for (const float rpm : {1000.0f, 2500.0f, 6000.0f}) {
        sounds.layers.push_back({rpm, Tone(rpm / 20), Tone(rpm / 20)});
    }
    auto& emitter = Object::Create("Engine").Add<EngineSoundEmitter>();
    emitter.Build(sounds, nullptr);
    emitter.rpm = 800.0f;
    emitter.gasPedalPressed = true;
    Hear();

    const std::vector<float> sweep = Hear(90, [&] { emitter.rpm += 52.0f; }).left;
    float sharpest = 0.0f;
    for (std::size_t i = 2; i < sweep.size(); ++i) {
        // The second difference is 0 on a straight ramp but shows a jump in full: samples 0, 0,
        // 0.1 give 0.1, five times the limit.
        sharpest = std::max(sharpest, std::abs(sweep[i] - 2.0f * sweep[i - 1] + sweep[i - 2]));
    }
    EXPECT_LT(sharpest, 0.02f);
    EXPECT_NEAR(Hertz(Hear().left), 300, 4);

    emitter.rpm = 0.0f;
    // This stretch is dropped, so the sound may fade before its level is measured.
    Hear();
    EXPECT_LT(Level(Hear().left), 0.001f);
}

}  // namespace

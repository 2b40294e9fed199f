/*
 * Checks what the player sees and hears of a hit: the camera's kick and the impact voices. A kick
 * is started by Kick(), runs on with time and is written into a camera state by Correct(), which
 * also ends it while time stands still.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "modes/crush/crush_impact_audio.h"
#include "modes/crush/crush_impact_camera.h"
#include "support/world_test.h"

namespace Tarmavion {
namespace {

using namespace engine;

using CrushFeedbackInWorld = support::WorldTest;

TEST_F(CrushFeedbackInWorld, AKickPushesTheViewForwardAndPausingCancelsIt) {
    CrushImpactCamera& kick = Object::Create("Camera").Add<CrushImpactCamera>();
    // Too weak a hit to start a kick at all.
    kick.Kick(0.07f);
    EXPECT_EQ(kick.Strength(), 0.0f);
    kick.Kick(1.2f);
    EXPECT_FLOAT_EQ(kick.Strength(), 0.5f);
    Advance(0.08);
    CameraState state;
    kick.Correct(state, 0.02f);
    EXPECT_GT(state.positionCorrection.z, 0.05f);
    EXPECT_LE(state.positionCorrection.z, 0.14f);
    // A forward vector with y above -0.02 means a nod of at most about 1.1 degrees.
    EXPECT_GT((state.orientationCorrection * Axis::Forward).y, -0.02f);
    EXPECT_LT((state.orientationCorrection * Axis::Forward).y, 0.0f);  // nodding down

    // The kick is dropped by Correct() during the pause, so it does not go on when time runs
    // again.
    Time::SetScale(0);
    kick.Correct(state, 0.02f);
    EXPECT_EQ(kick.Strength(), 0.0f);
    Time::SetScale(1);
    kick.Kick(2.4f);
    Advance(0.3);
    // A fresh state, since the first one still holds the earlier correction.
    CameraState later;
    kick.Correct(later, 0.02f);
    EXPECT_EQ(kick.Strength(), 0.0f);
    EXPECT_EQ(later.positionCorrection, Vec3(0.0f));
}

TEST_F(CrushFeedbackInWorld, ImpactVoicesAreMadeOnceAndFlat) {
    Object& car = Object::Create("Car");
    CrushImpactAudio& audio = car.Add<CrushImpactAudio>();
    audio.Initialize(nullptr, 0.8f);
    // A second call must reuse the voices: the count below stays at two.
    audio.Initialize(nullptr, 0.8f);
    const std::vector<AudioSource*> voices = car.GetAllInChildren<AudioSource>();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[1]->Owner().Name(), "Crush Impact Voice 2");
    EXPECT_EQ(voices[0]->priority, 80);
    EXPECT_EQ(voices[0]->spatialBlend, 0.0f);
    audio.Play(nullptr, 2.4f);  // nothing to play is no fault
    EXPECT_FALSE(voices[0]->IsPlaying());
}

}  // namespace
}  // namespace Tarmavion

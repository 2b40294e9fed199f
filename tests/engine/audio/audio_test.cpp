/*
 * Checks playback in two ways: the Sound tests ask the sources for their state and time, while the
 * Hearing tests record the output and measure its level and frequency on each side. Levels are
 * compared as ratios, so no test depends on how loud the tone itself is.
 */
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_stage.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"
#include "support/hearing_test.h"

using namespace engine;

namespace {

using Sound = support::SoundTest;
using Hearing = support::HearingTest;
using support::Hertz;
using support::Level;
using support::Tone;

TEST_F(Sound, AClipLastsItsLengthOverItsPitchInRealTime) {
    // A stopped game clock must not hold the sound up. The tone is about a second long: at pitch 2
    // it still plays after 0.45 s and is over after 0.55 s.
    Time::SetScale(0.0f);
    for (const float pitch : {1.0f, 2.0f}) {
        AudioSource& source = Playing(Tone(440));
        source.loop = false;
        source.pitch = pitch;
        Advance(0.9 / pitch);
        EXPECT_TRUE(source.IsPlaying());
        Advance(0.2 / pitch);
        EXPECT_FALSE(source.IsPlaying());
    }
}

TEST_F(Sound, PausesHoldTheClipWhereItIs) {
    AudioSource &source = Playing(Tone(440)), &menu = Playing(Tone(440));
    menu.ignoreListenerPause = true;
    Advance(0.25);
    source.Pause();
    Advance(0.25);
    EXPECT_FALSE(source.IsPlaying());
    source.Resume();
    AudioListener::SetPaused(true);
    Advance(0.25);
    // A pause of the listener leaves IsPlaying true, unlike the source's own Pause. The source has
    // moved on only in the first quarter second, while the menu sound ignored the pause for all
    // three.
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.PlaybackTime(), 0.25f, 0.02f);
    EXPECT_NEAR(menu.PlaybackTime(), 0.75f, 0.02f);
}

TEST_F(Sound, AnotherClipOrAnInactiveObjectEndsTheSound) {
    AudioSource& source = Playing(Tone(440));
    source.clip = Tone(220);
    // Setting another clip ends the sound at once, with no frame in between.
    EXPECT_FALSE(source.IsPlaying());

    source.Owner().SetActive(false);
    // Play on an inactive object does nothing, and is not made up for later: the sound below
    // starts because of playOnEnable.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.playOnEnable = true;
    source.Owner().SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(Hearing, ASourceOnTheRightIsLouderOnTheRight) {
    Playing(Tone(440), Vec3(3, 0, 0));
    AudioOutput::Recording heard = Hear();
    EXPECT_GT(Level(heard.right), 2.0f * Level(heard.left));

    ears.SetRotation(Euler(0, 180, 0));
    heard = Hear();
    EXPECT_GT(Level(heard.left), 2.0f * Level(heard.right));
}

TEST_F(Hearing, DoublingThePitchDoublesTheFrequency) {
    AudioSource& source = Playing(Tone(440));
    EXPECT_NEAR(Hertz(Hear().left), 440, 4);
    source.pitch = 2.0f;
    EXPECT_NEAR(Hertz(Hear().left), 880, 4);
}

TEST_F(Hearing, AnApproachingSourceSoundsHigher) {
    Object& car = Playing(Tone(440), Vec3(0, 0, 80)).Owner();
    // At 60 calls a second this is 34.3 m/s, a tenth of the speed of sound, so the tone rises to
    // 440 / (1 - 0.1), about 489 Hz.
    const auto approach = [&] { car.SetPosition(car.Position() + Axis::Back * 34.3f / 60.0f); };
    // The first recording is thrown away, so that the pitch has settled before it is measured.
    Hear(30, approach);
    EXPECT_NEAR(Hertz(Hear(30, approach).left), 440 / 0.9f, 5);
}

TEST_F(Hearing, EveryControlTurnsTheLevelDown) {
    using Change = std::function<void(AudioSource&)>;
    // Each case gets a source of its own, and the master volume is put back afterwards because it
    // outlives the source.
    const auto levelAfter = [&](const Change& change) {
        AudioSource& source = Playing(Tone(6000), Vec3(0, 0, 1));
        change(source);
        const float level = Level(Hear(6).left);
        source.Owner().Destroy();
        AudioListener::SetMasterVolume(1.0f);
        return level;
    };
    const auto throughMixer = [](AudioSource& source) {
        const auto master = std::make_shared<AudioMixerGroup>();
        source.output = std::make_shared<AudioMixerGroup>(AudioMixerGroup{"Cars", master});
        AudioMixer mixer;
        mixer.Expose("Master", master);
        // -6 dB is a factor of 10^(-6/20), about 0.5. It is set on the parent group, so it must
        // reach the source through "Cars", and it must hold after the local mixer is gone.
        mixer.SetFloat("Master", -6.0f);
    };
    const auto linear = [](AudioSource& source) {
        source.rolloff = AudioRolloff::Linear;
        source.maxDistance = 5.0f;
        // The expected 0.75 is a straight fall from full level at 1 m to silence at 5 m: 1 - (2 -
        // 1) / (5 - 1).
        source.Owner().SetPosition({0, 0, 2});
    };
    const std::tuple<const char*, Change, float> cases[] = {
        {"volume", [](AudioSource& s) { s.SetVolume(0.5f); }, 0.5f},
        {"volume above 1", [](AudioSource& s) { s.SetVolume(3.0f); }, 1.0f},
        {"mute", [](AudioSource& s) { s.mute = true; }, 0.0f},
        {"pitch 0", [](AudioSource& s) { s.pitch = 0.0f; }, 0.0f},
        {"distance",
         [](AudioSource& s) {
             // Four times the distance of the 1 m baseline gives a quarter of the level.
             s.Owner().SetPosition({0, 0, 4});
         },
         0.25f},
        {"linear distance", linear, 0.75f},
        {"low pass", [](AudioSource& s) { s.lowPass = AudioFilter{500}; }, 0.0f},
        {"mixer", throughMixer, 0.5f},
        {"master", [](AudioSource&) { AudioListener::SetMasterVolume(0.25f); }, 0.25f},
    };
    // The level of an unchanged source, by which every case is divided.
    const float full = levelAfter([](AudioSource&) {});
    for (const auto& [name, change, share] : cases) {
        EXPECT_NEAR(levelAfter(change) / full, share, 0.03f) << name;
    }
}

TEST_F(Hearing, ASourceIsInEarshotUntilItsSoundFadesOut) {
    AudioSource& source = Playing(Tone(440), Vec3(0, 0, 10));
    source.maxDistance = 20.0f;  // a logarithmic fade ends at three times that, and 20 m more
    const SoundStage& stage = PerRun<SoundStage>();
    // Where it stands, how it rolls off, how much of it is placed, and whether it is heard.
    const std::tuple<float, AudioRolloff, float, bool> cases[] = {
        {10.0f, AudioRolloff::Logarithmic, 1.0f, true},
        {79.0f, AudioRolloff::Logarithmic, 1.0f, true},
        {81.0f, AudioRolloff::Logarithmic, 1.0f, false},
        {19.0f, AudioRolloff::Linear, 1.0f, true},
        {21.0f, AudioRolloff::Linear, 1.0f, false},
        {500.0f, AudioRolloff::Linear, 0.5f, true},
    };
    // The logarithmic limit is 3 * 20 + 20 = 80 m, so 79 is heard and 81 is not; the linear one is
    // 20 m. At a blend of 0.5 half the sound has no place and does not fade, so even 500 m is in
    // earshot.
    for (const auto& [distance, rolloff, blend, heard] : cases) {
        source.Owner().SetPosition({0, 0, distance});
        source.rolloff = rolloff;
        source.spatialBlend = blend;
        EXPECT_EQ(stage.InEarshot(source), heard) << distance;
    }
    ears.Get<AudioListener>()->SetEnabled(false);
    EXPECT_FALSE(stage.InEarshot(source)) << "without a listener";
}

TEST_F(Hearing, OneShotsOverlapAndEnd) {
    AudioSource& source = Playing(nullptr);
    source.PlayOneShot(Tone(440));
    const float one = Level(Hear(6).left);
    source.PlayOneShot(Tone(700));
    // Tones of different frequency add in power, not in amplitude, so two equal ones are the
    // square root of 2 louder than one. The first must still be sounding here.
    EXPECT_NEAR(Level(Hear(6).left) / one, std::sqrt(2.0f), 0.1f);
    Advance(1.0);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_LT(Level(Hear(6).left), 0.001f);
}

TEST_F(Hearing, InACrowdTheLoudestHasAVoiceAndAllKeepPlaying) {
    const AudioClipPtr hum = Tone(100);
    std::vector<AudioSource*> crowd;
    for (int i = 0; i < 300; ++i) crowd.push_back(&Playing(hum, Vec3(0, 0, 400)));
    Hear(1);
    // Added last, after the crowd has already been heard, so it has to win a voice from a quieter
    // source.
    Playing(Tone(900));
    EXPECT_NEAR(Hertz(Hear().left), 900, 6);
    // The 301 sources share 32 voices; those without one are silent but still count as playing.
    EXPECT_EQ(output.VoicesInUse(), 32);
    EXPECT_TRUE(std::ranges::all_of(crowd, &AudioSource::IsPlaying));
}

}  // namespace

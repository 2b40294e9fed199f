#include "procedural/sounds/siren_kit_sounds.h"

#include <map>

#include "engine/scene/resources.h"
#include "procedural/sounds/sounds.h"
#include "procedural/sounds/synth.h"
#include "wire/motion/sgu_catalog.h"

using namespace engine;
using namespace Tarmavion::Content::Synth;

namespace Tarmavion::Content::Sounds {
namespace {

namespace SguCatalog = QRX::Multiplayer::SguCatalog;

/// What sets one kit apart from another.
struct KitVoice {
    float low, high;     ///< hertz of the sweep
    float wailSeconds;   ///< one rise and fall of the wail
    float riseShare;     ///< of the wail that rises: a motor-driven unit spins up quickly
    float yelpHertz;     ///< sweeps a second of the yelp
    float piercerHertz;  ///< of the fast second rumble
    bool twoTone;        ///< its second rumble alternates two notes instead
    float speakerHertz;  ///< where the loudspeaker horn rings
    float hornHertz;     ///< of the air horn's lowest note
};

/// By preset number. Presets 1 to 3 are compact units; the rest a maker's range each.
const std::map<int, KitVoice>& Voices() {
    static const std::map<int, KitVoice> voices{
        {1, {620, 1400, 4.0f, 0.5f, 6.5f, 13.0f, false, 1700, 360}},
        {2, {700, 1520, 4.4f, 0.45f, 5.5f, 0.0f, true, 1850, 360}},
        {3, {430, 1230, 5.0f, 0.3f, 4.8f, 0.0f, false, 1400, 300}},
        {8, {600, 1350, 3.6f, 0.5f, 7.0f, 15.0f, false, 1650, 330}},
        {14, {560, 1480, 4.2f, 0.55f, 6.0f, 11.0f, false, 2000, 390}},
        {18, {650, 1300, 3.2f, 0.4f, 8.0f, 0.0f, true, 1550, 280}},
        {21, {500, 1250, 4.8f, 0.35f, 5.0f, 12.5f, false, 1500, 250}},
        {22, {720, 1600, 3.8f, 0.5f, 9.0f, 16.0f, false, 2200, 420}},
        {40, {450, 1100, 5.5f, 0.25f, 4.2f, 0.0f, true, 1300, 230}},
        {46, {680, 1450, 3.4f, 0.5f, 7.5f, 14.0f, false, 1900, 345}},
    };
    return voices;
}

/// A tone whose pitch follows `hertzAt` over the loop (0..1), through a loudspeaker horn. The
/// pitch is trimmed so that the loop holds a whole number of cycles; `gateAt` shapes the volume.
Clip SpeakerTone(
    std::string name, float seconds, float speakerHertz, std::function<float(float)> hertzAt,
    std::function<float(float)> gateAt = [](float) { return 1.0f; }) {
    const int count = RoundToInt(seconds * Rate);
    double cycles = 0.0;
    for (int i = 0; i < count; ++i) cycles += hertzAt(static_cast<float>(i) / count) * Tick;
    const float trim = static_cast<float>(std::round(cycles) / cycles);
    return Loop(std::move(name), seconds, 0.6f,
                [=, phase = Phase(), horn = Filter(speakerHertz, 0.9f),
                 body = Filter(speakerHertz * 2.4f, 1.4f)](float t) mutable {
                    const float turn = Repeat(t / seconds, 1.0f);
                    const float tone = phase(trim * hertzAt(turn));
                    // A square-ish drive, as from a siren amplifier, coloured by the horn.
                    const float drive = Buzz(tone, 9) - 0.75f * Buzz(tone + 0.5f, 9);
                    return gateAt(turn) *
                           Saturate(1.6f * horn.Band(drive) + 0.5f * body.Band(drive));
                });
}

Clip Wail(const std::string& name, const KitVoice& v) {
    return SpeakerTone(name, v.wailSeconds, v.speakerHertz, [v](float turn) {
        const bool rising = turn < v.riseShare;
        const float x = rising ? turn / v.riseShare : (1.0f - turn) / (1.0f - v.riseShare);
        return Lerp(v.low, v.high, rising ? 1.0f - Square(1.0f - x) : x * x * (3.0f - 2.0f * x));
    });
}

Clip Yelp(const std::string& name, const KitVoice& v) {
    const int sweeps = std::max(1, RoundToInt(v.yelpHertz * 1.2f));
    return SpeakerTone(name, sweeps / v.yelpHertz, v.speakerHertz, [v, sweeps](float turn) {
        return Lerp(v.low, v.high, PingPong(turn * sweeps * 2.0f, 1.0f));
    });
}

/// The second rumble: a piercing fast sweep, or the two notes of an ambulance.
Clip SecondTone(const std::string& name, const KitVoice& v) {
    if (v.twoTone) {
        const float a = Lerp(v.low, v.high, 0.55f), b = a * 0.8f;
        return SpeakerTone(name, 1.0f, v.speakerHertz,
                           [a, b](float turn) { return Repeat(turn * 2.0f, 1.0f) < 0.5f ? a : b; });
    }
    const int sweeps = RoundToInt(v.piercerHertz);
    return SpeakerTone(name, 1.0f, v.speakerHertz * 1.15f, [v, sweeps](float turn) {
        return Lerp(v.low * 1.1f, v.high * 1.05f, PingPong(turn * sweeps * 2.0f, 1.0f));
    });
}

/// An air horn: three buzzing diaphragms a minor chord apart, through a flared bell.
Clip AirHornOf(const std::string& name, float lowest) {
    return Loop(name, 2.0f, 0.6f, [=, bell = Filter(lowest * 4.5f, 2.0f)](float t) mutable {
        float buzz = 0.0f;
        for (const float ratio : {1.0f, 1.19f, 1.5f}) {
            buzz += Buzz((t + 0.1f) * lowest * ratio + 0.01f * Sine(t * 11.0f), 14);
        }
        return Saturate(buzz + 2.5f * bell.Band(buzz));
    });
}

/// A rising whoop, then a breath of silence, over and over.
Clip Warning(const std::string& name, const KitVoice& v) {
    return SpeakerTone(
        name, 1.2f, v.speakerHertz,
        [v](float turn) { return Lerp(v.low * 0.7f, v.high, Clamp01(turn / 0.7f)); },
        [](float turn) { return Clamp01(turn / 0.05f) * Clamp01((0.75f - turn) / 0.05f); });
}

Clip ToneOf(const std::string& path, int slot, const KitVoice& v) {
    switch (slot) {
        case 1: return Wail(path, v);
        case 2: return Yelp(path, v);
        case 3: return SecondTone(path, v);
        case 4: return AirHornOf(path, v.hornHertz);
        default: return Warning(path, v);
    }
}

std::vector<std::pair<std::string, Clip>> MakeClips() {
    std::vector<std::pair<std::string, Clip>> clips{
        {std::string(SguCatalog::ButtonResource), Shot("Sgu/click", 0.07f, 0.4f, [](float t) {
             return Ring(t, 2600.0f, 0.006f) + 0.6f * Ring(t, 900.0f, 0.01f) +
                    0.3f * Ring(t, 5200.0f, 0.003f);
         })}};
    std::map<std::string, bool> made;
    for (int preset = 1; preset <= SguCatalog::PresetCount; ++preset) {
        const auto* kit = SguCatalog::GetPreset(preset);
        if (!kit) continue;
        const KitVoice& voice = Voices().at(preset);
        for (int slot = 1; slot <= QRX::Multiplayer::SguPreset::ToneCount; ++slot) {
            const auto* tone = kit->GetTone(slot);
            if (!tone || made[tone->Resource]) continue;
            made[tone->Resource] = true;
            clips.emplace_back(tone->Resource, ToneOf(tone->Resource, slot, voice));
        }
    }
    return clips;
}

}  // namespace

const std::vector<std::pair<std::string, Clip>>& SirenKitClips() {
    static const std::vector<std::pair<std::string, Clip>> clips = MakeClips();
    return clips;
}

void AddSirenKitSounds() {
    for (const auto& [path, clip] : SirenKitClips()) {
        Resources::Add<AudioClip>(path,
                                  [clip] { return std::const_pointer_cast<AudioClip>(clip); });
    }
}

}  // namespace Tarmavion::Content::Sounds

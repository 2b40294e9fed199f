/*
 * Builds the one-shot sounds of crashes, wooden impacts and doors from filtered noise and short
 * rings. Impact turns a material's figures and a seed into a clip, so the clips of one material
 * differ only by their seed. The public functions keep their clips in function statics: the first
 * call builds them, and later calls hand out the same pointers.
 */
#include "procedural/sounds/sounds.h"
#include "procedural/sounds/synth.h"

using namespace engine;
using namespace Tarmavion::Content::Synth;

namespace Tarmavion::Content::Sounds {
namespace {

/// How a material takes a blow.
struct Breakage {
    float thud;             ///< hertz
    float lowest, highest;  ///< hertz of its partials
    float resonance;        ///< how long they ring
    float debris;           ///< hertz of the pieces that fall afterwards
    float seconds;
};

/// A thud, a crunch that rattles the material's partials, and a thinning rain of pieces.
Clip Impact(std::string name, const Breakage& material, int seed) {
    Random random(seed);
    std::vector<Filter> partials;
    for (int i = 0; i < 6; ++i) {
        // One partial lands at random in each sixth of the range, measured by ratio: for bodywork,
        // place 0.5 is 210 * sqrt(2600 / 210), about 739 Hz, not the midpoint of 1405.
        const float place = (i + random.Value()) / 6.0f;
        partials.emplace_back(material.lowest * std::pow(material.highest / material.lowest, place),
                              material.resonance);
    }
    const float thud = material.thud * random.Range(0.85f, 1.15f);
    const float rebound = random.Range(0.06f, 0.14f);
    // The voice holds copies of the material and the partials, since it runs after the caller's
    // local Breakage is gone.
    return Shot(
        std::move(name), material.seconds, 0.9f,
        [=, hiss = Hiss(seed), crunch = Filter(material.highest), tearing = Drift(140.0f, seed),
         pieces = Filter(material.debris, material.resonance)](float t) mutable {
            const float force = Decay(t, 0.06f) + 0.5f * Decay(t - rebound, 0.12f);
            const float blow = hiss() * force * (1.0f + 0.9f * tearing());
            float body = 0.6f * Ring(t, thud, 0.06f) + 1.5f * crunch.Low(blow);
            for (Filter& partial : partials) body += 6.0f * partial.Band(blow);

            const float piece = hiss.Crackle(260.0f * Swell(t - 0.04f, 0.05f, 0.2f));
            // Crackle gives 0 between pieces, so the filter keeps one piece's pitch until the next
            // one retunes it.
            if (piece != 0.0f) pieces.Tune(material.debris * (1.0f + 0.4f * hiss()));
            // The pieces join after Saturate, so a heavy blow does not squash them.
            return Saturate(1.5f * body) + 0.25f * material.resonance * pieces.Band(piece);
        });
}

/// A catch that snaps at time 0.
float Latch(float time) {
    return Ring(time, 1750.0f, 0.006f) + 0.6f * Ring(time, 2900.0f, 0.004f) +
           0.6f * Ring(time, 620.0f, 0.012f);
}

}  // namespace

Clips Crashes() {
    constexpr Breakage Bodywork{68.0f, 210.0f, 2600.0f, 28.0f, 5200.0f, 1.1f};
    static const Clips clips{Impact("Crash", Bodywork, 1), Impact("Crash", Bodywork, 2),
                             Impact("Crash", Bodywork, 3), Impact("Crash", Bodywork, 4)};
    return clips;
}

Clips WoodImpacts() {
    constexpr Breakage Planks{115.0f, 260.0f, 1900.0f, 9.0f, 900.0f, 0.8f};
    static const Clips clips{Impact("Wood Impact", Planks, 5), Impact("Wood Impact", Planks, 6),
                             Impact("Wood Impact", Planks, 7)};
    return clips;
}

Clip DoorOpen() {
    static const Clip clip =
        Shot("Door Open", 0.4f, 0.5f, [hiss = Hiss(53), seal = Filter(450.0f)](float t) mutable {
            return 0.4f * Latch(t) + Latch(t - 0.07f) + 0.7f * Ring(t - 0.07f, 130.0f, 0.04f) +
                   seal.Band(hiss()) * Swell(t - 0.08f, 0.03f, 0.06f);
        });
    return clip;
}

Clip DoorClose() {
    static const Clip clip =
        Shot("Door Close", 0.45f, 0.8f, [hiss = Hiss(59), panel = Filter(520.0f)](float t) mutable {
            // The panel thumps at once and the latch catches 25 ms later; in DoorOpen a faint
            // latch leads and the main one follows after 70 ms.
            return 0.6f * Ring(t, 74.0f, 0.05f) + 0.6f * Ring(t, 165.0f, 0.04f) +
                   6.0f * panel.Low(hiss()) * Decay(t, 0.035f) + 0.5f * Latch(t - 0.025f);
        });
    return clip;
}

}  // namespace Tarmavion::Content::Sounds

/*
 * Dresses people and sets them moving. An outfit is either given by the caller or drawn from a
 * number, and the skin built for it is kept for the run, so equal outfits share one. Standing and
 * seated people are put together in the same way and differ only in the motions their animator is
 * given.
 */
#include "procedural/characters/person.h"

#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"
#include "procedural/characters/person_motion.h"
#include "procedural/characters/person_skin.h"

using namespace engine;

namespace Tarmavion::Content {
namespace {

constexpr std::array SkinTones{0xF0C8A8, 0xE0AC8A, 0xC98F68, 0x9C6644, 0x6F4630};
constexpr std::array HairColors{0x1E1A19, 0x3B2A20, 0x6B4426, 0xB98B4A, 0x8C3F22, 0x9A9895};
constexpr std::array TopColors{0x2F6F8F, 0x4C7A4A, 0xD9A23A, 0x8C3B4A,
                               0x3A3F4A, 0xD97862, 0x6A5A9A};
constexpr std::array ShirtColors{0xECE8E0, 0xB9CBD9, 0x2E3138, 0xE3D3A8};
constexpr std::array TrousersColors{0x35465F, 0x2B2D33, 0x8A7A5C, 0x55688A, 0x4D5240};
constexpr std::array ShoeColors{0x2B2D33, 0x5C3D28, 0xD8D6D0, 0x9C3434};

/// Metres. Beyond it a person stands a few pixels tall, yet still costs thousands of triangles.
constexpr float PersonDrawDistance = 250.0f;

/// The skins made in this run, so people dressed alike share one.
struct Skins {
    std::vector<std::pair<Outfit, std::shared_ptr<const Skin>>> made;
};

// The search compares whole outfits, so a change to a single colour builds another skin.
std::shared_ptr<const Skin> SkinOf(const Outfit& outfit) {
    auto& made = PerRun<Skins>().made;
    for (const auto& [known, skin] : made) {
        if (known == outfit) return skin;
    }
    return made.emplace_back(outfit, std::make_shared<Skin>(BuildPersonSkin(outfit))).second;
}

Animator& AddFigure(Object& object, const Outfit& outfit,
                    std::shared_ptr<const AnimatorController> motions) {
    // One white material serves everybody, so an outfit's colours have to come from its skin.
    static const MaterialPtr material = Material::Lit(Colors::White, 0.12f);
    // The animator is added first, because the renderer is linked to it.
    Animator& animator =
        object.AddWith<Animator>([&](Animator& added) { added.controller = std::move(motions); });
    object.AddWith<SkinnedMeshRenderer>([&](SkinnedMeshRenderer& body) {
        body.skin = SkinOf(outfit);
        body.animator = animator;
        body.SetMaterial(material);
        body.maxDrawDistance = PersonDrawDistance;
    });
    return animator;
}

}  // namespace

// The number seeds the random choices and settles the sex and the top directly, so the same number
// gives the same person again.
Outfit PasserBy(int number) {
    Random random(number);
    const auto pick = [&](const auto& colors) { return Color::Hex(random.Pick(colors)); };
    constexpr std::array Tops{Top::TShirt, Top::Jacket, Top::Sweater};
    constexpr std::array WomensHair{Hair::Long, Hair::Bun};
    // Short stands in twice to be picked more often.
    constexpr std::array MensHair{Hair::Short, Hair::Short, Hair::Cap, Hair::Bald};

    const bool feminine = number % 2 != 0;
    // Sex goes by twos and tops by threes, so six numbers in a row show every pairing. Number 7 is
    // a woman in a jacket.
    const Top top = Tops[Modulo(number, std::ssize(Tops))];
    // The fields are drawn in this order from one random sequence, so moving or adding a draw
    // changes those after it. Women draw nothing for the beard, and only a T-shirt draws for
    // shorts.
    return {.top = top,
            .hair = feminine ? random.Pick(WomensHair) : random.Pick(MensHair),
            .feminine = feminine,
            .beard = !feminine && random.Chance(0.4f),
            .shorts = top == Top::TShirt && random.Chance(0.5f),
            .skinColor = pick(SkinTones),
            .hairColor = pick(HairColors),
            .topColor = pick(TopColors),
            .shirtColor = pick(ShirtColors),
            .trousersColor = pick(TrousersColors),
            .shoesColor = pick(ShoeColors)};
}

Animator& AddPerson(Object& object, const Outfit& outfit) {
    return AddFigure(object, outfit, OnFootMotions());
}

Animator& AddSeatedPerson(Object& object, const Outfit& outfit) {
    return AddFigure(object, outfit, SeatedMotions());
}

}  // namespace Tarmavion::Content

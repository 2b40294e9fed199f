/*
 * Models a head around a single skull form: skin first, then the face, then hair or a cap.
 * Features are placed by asking the skull for a point at a height and bearing, 0 being straight
 * ahead, so they stay on the surface when the jaw changes. Beard, hair and cap are shells at
 * growing distances from the skull. Heights are those of a standing person, because the skin is
 * later bound to the bones by height.
 */
#include "procedural/characters/person_head.h"

#include "engine/core/curve.h"
#include "procedural/characters/body_form.h"

using namespace engine;

namespace Tarmavion::Content {
namespace {

constexpr float Crown = 1.792f, EyeHeight = 1.676f;  // metres

BodyForm Skull(const Outfit& outfit) {
    // Narrows the three lowest sections, the middle one from 0.050 to 0.044 m; from 1.645 m up
    // both shapes are the same.
    const float jaw = outfit.feminine ? 0.88f : 1.0f;
    return {{{1.556f, 0.026f * jaw, 0.088f, 0.035f},
             {1.572f, 0.050f * jaw, 0.099f, -0.005f},
             {1.605f, 0.070f * jaw, 0.103f, -0.055f},
             {1.645f, 0.078f, 0.104f, -0.082f},
             {1.695f, 0.081f, 0.104f, -0.096f},
             {1.738f, 0.077f, 0.096f, -0.092f},
             {1.768f, 0.060f, 0.073f, -0.072f},
             {1.786f, 0.034f, 0.040f, -0.042f},
             {Crown, 0.001f, 0.001f, -0.001f}},
            16,
            0.92f};
}

BodyForm::Edge Outline(std::initializer_list<CurveKey> heights) {
    return [curve = Curve::Linear(heights)](float bearing) { return curve.Evaluate(bearing); };
}

void AddFace(MeshBuilder& mesh, const BodyForm& skull, const Outfit& outfit) {
    // One side is built and then mirrored. The bridge, tip and base of the nose lie at bearing 0,
    // on the mirror plane, so the two halves of the nose meet without a gap.
    MeshBuilder half;
    const Vec3 eye = skull.Surface(EyeHeight, 21.0f, -0.003f);
    half.Push(eye, Euler(0.0f, -20.0f, 0.0f));
    half.Paint(Color::Hex(0xF2EEE8)).Ellipsoid({}, {0.0145f, 0.0085f, 0.005f}, 8);
    // Reaches 0.003 + 0.004 = 7 mm forward, past the 5 mm of the white, or it would be hidden
    // inside it.
    half.Paint(Color::Hex(0x231C1A))
        .Ellipsoid({0.001f, 0.0f, 0.003f}, {0.007f, 0.008f, 0.004f}, 8)
        .Pop();
    half.Paint(outfit.hairColor.Shaded(0.8f))
        .Beam(skull.Surface(EyeHeight + 0.021f, 9.0f, 0.0f),
              skull.Surface(EyeHeight + 0.021f, 35.0f, 0.0f),
              {0.008f, outfit.feminine ? 0.004f : 0.007f});
    half.Paint(outfit.skinColor.Shaded(0.95f))
        .Ellipsoid(skull.Surface(1.662f, 94.0f), {0.009f, 0.026f, 0.016f}, 6);

    const Vec3 bridge = skull.Surface(1.682f, 0.0f, -0.002f), base = skull.Surface(1.629f, 0.0f);
    const Vec3 tip = skull.Surface(1.638f, 0.0f, outfit.feminine ? 0.016f : 0.021f);
    const Vec3 wing = skull.Surface(1.634f, 11.0f, -0.003f);
    half.Paint(outfit.skinColor).Triangle(bridge, wing, tip).Triangle(tip, wing, base);
    mesh.Append(half.MirrorX());

    const Color lips = Lerp(outfit.skinColor, Color::Hex(0x8E3438), outfit.feminine ? 0.7f : 0.45f);
    // The beard also covers this height, 5 mm out from the skin. The lips move forward with it and
    // reach 0.001 + 0.007 = 8 mm; at -0.004 they would end at 3 mm, buried in the beard.
    mesh.Paint(lips).Ellipsoid(skull.Surface(1.606f, 0.0f, outfit.beard ? 0.001f : -0.004f),
                               {0.023f, 0.005f, 0.007f}, 8);
    if (outfit.beard) {
        skull.Cover(mesh, outfit.hairColor, Level(1.556f),
                    Outline({{0, 1.622f}, {25, 1.616f}, {50, 1.622f}, {85, 1.665f}}), 0.005f,
                    -90.0f, 90.0f);
    }
}

void AddCap(MeshBuilder& mesh, const BodyForm& skull, Color color) {
    skull.Cover(mesh, color, Outline({{0, 1.722f}, {180, 1.695f}}), Level(Crown), 0.016f);
    mesh.Push({0.0f, 1.722f, 0.115f}, Euler(8.0f, 0.0f, 0.0f));
    mesh.Paint(color.Shaded(0.8f)).Ellipsoid({}, {0.078f, 0.008f, 0.075f}, 12).Pop();
}

void AddHair(MeshBuilder& mesh, const BodyForm& skull, const Outfit& outfit) {
    const Color color = outfit.hairColor;
    const BodyForm::Edge hairline = Outline(
        {{0, 1.738f}, {45, 1.738f}, {68, 1.682f}, {90, 1.688f}, {113, 1.64f}, {180, 1.61f}});
    if (outfit.hair == Hair::Bald || outfit.hair == Hair::Cap) {
        // Leaves out the forehead, where the hairline at 1.738 m lies above this band's top at
        // 1.72 m and the band would turn upside down.
        skull.Cover(mesh, color, hairline, Level(1.72f), 0.005f, 67.5f, 292.5f);
        if (outfit.hair == Hair::Cap) AddCap(mesh, skull, outfit.shirtColor);
        return;
    }

    skull.Cover(mesh, color, hairline, Level(Crown), 0.012f);
    // The fringe and the bun set no paint of their own and take the hair colour that is current
    // here.
    mesh.Push({0.012f, 1.768f, 0.052f}, Euler(18.0f, 0.0f, -10.0f));
    mesh.Ellipsoid({}, {0.066f, 0.032f, 0.06f}, 10).Pop();  // the fringe
    if (outfit.hair == Hair::Bun) mesh.Sphere({0.0f, 1.745f, -0.118f}, 0.045f, 10);
    if (outfit.hair == Hair::Long) {
        const BodyForm fall{{{1.52f, 0.075f, 0.0f, -0.1f},
                             {1.56f, 0.098f, 0.035f, -0.114f},
                             {1.68f, 0.098f, 0.062f, -0.114f},
                             {1.745f, 0.083f, 0.075f, -0.1f}},
                            14,
                            0.8f};
        fall.Band(mesh, color, 0.0f, Crown);
    }
}

}  // namespace

MeshBuilder HeadMesh(const Outfit& outfit) {
    const BodyForm skull = Skull(outfit);
    MeshBuilder mesh;
    skull.Band(mesh, outfit.skinColor, 0.0f, Crown);
    AddFace(mesh, skull, outfit);
    AddHair(mesh, skull, outfit);
    return mesh;
}

}  // namespace Tarmavion::Content

/*
 * Dresses a person by building head, trunk, arms, legs and shoes as separate meshes in the rest
 * pose, then joining them into one skin. Clothes are shells of the same body form, and each layer
 * lies a few millimetres farther out than the one below. SkinBuilder appends a part together with
 * a chain of bones and, at the end, binds each vertex by its height alone. Parts must therefore be
 * modelled at their true standing height, and may be scaled sideways but not in y.
 */
#include "procedural/characters/person_skin.h"

#include "procedural/characters/body_form.h"
#include "procedural/characters/gait.h"
#include "procedural/characters/person_head.h"
#include "procedural/characters/person_motion.h"

using namespace engine;

namespace Tarmavion::Content {
namespace {

// Floor and Sky lie beyond the ends of the forms and mean "down to the bottom" and "up to the
// top". Hem is where shirt meets trousers, and Collar is the top of the trunk.
constexpr float Floor = 0.0f, Sky = 2.0f, Hem = 0.96f, Collar = 1.505f;  // heights, metres

/// Above `y` a part belongs to `bone`; it changes over within `softness` metres either way.
struct Link {
    // The first link of a chain needs just its bone, which takes all that lies below the second
    // link; its height and softness are not read.
    Bone bone;
    float y = 0.0f;
    float softness = 0.0f;
};

/// Joins parts into one mesh, and binds each vertex by its height.
class SkinBuilder {
public:
    /// The links go from the bottom up.
    void Add(const MeshBuilder& part, std::initializer_list<Link> links, float side = 1.0f,
             float x = 0.0f) {
        // A side of -1 mirrors the part in x, so one arm or leg serves both sides. Heights do not
        // change and the same links fit.
        const MeshPtr mesh = part.Build();
        whole.Push({x, 0.0f, 0.0f}, {}, {side, 1.0f, 1.0f}).Append(*mesh).Pop();
        // Stores where this part ends in the joined mesh, which is also where the next one starts.
        chains.emplace_back(whole.VertexCount(), links);
    }

    Skin Build() const {
        Skin skin{whole.Build()};
        for (const auto& [end, links] : chains) {
            // The number of bindings made so far is the next vertex to bind. With parts ending at
            // 100 and 250, the second chain binds 100 to 249. This needs the joined mesh to keep
            // its vertices in the order of the Add calls.
            for (std::size_t i = skin.bindings.size(); i < end; ++i) {
                skin.bindings.push_back(Bind(skin.mesh->Vertices()[i].position.y, links));
            }
        }
        return skin;
    }

private:
    static Skin::Binding Bind(float y, const std::vector<Link>& links) {
        // Searches from the top down and blends the first link reached with the one below it. At y
        // = 1.23 the trunk is below the head's range, and the chest's range of 1.15 to 1.31 gives
        // 0.5, half spine and half chest. A vertex knows two bones at most, so the ranges of
        // neighbouring links should not overlap. A chain needs at least one link.
        for (std::size_t i = links.size() - 1; i > 0; --i) {
            const Link& link = links[i];
            const float weight = InverseLerp(link.y - link.softness, link.y + link.softness, y);
            if (weight > 0.0f) return {links[i - 1].bone, link.bone, weight};
        }
        return {links[0].bone};
    }

    MeshBuilder whole;
    std::vector<std::pair<std::size_t, std::vector<Link>>> chains;
};

BodyForm TrunkForm(const Outfit& outfit) {
    // Works as a switch for the differences in the table: the half width at 1.10 m goes from 0.150
    // to 0.124.
    const float woman = outfit.feminine ? 1.0f : 0.0f;
    return {{{0.81f, 0.07f, 0.04f, -0.05f},
             {0.85f, 0.125f, 0.066f, -0.085f},
             {0.93f, 0.168f, 0.092f, -0.118f},
             {1.00f, 0.164f - 0.008f * woman, 0.104f, -0.110f},
             {1.10f, 0.150f - 0.026f * woman, 0.106f - 0.018f * woman, -0.090f},
             {1.20f, 0.158f - 0.024f * woman, 0.114f - 0.012f * woman, -0.098f},
             {1.30f, 0.172f - 0.020f * woman, 0.124f + 0.018f * woman, -0.112f + 0.014f * woman},
             {1.39f, 0.188f - 0.012f * woman, 0.106f - 0.008f * woman, -0.112f + 0.012f * woman},
             {1.45f, 0.196f - 0.006f * woman, 0.072f, -0.090f},
             {1.485f, 0.140f, 0.054f, -0.076f},
             {Collar, 0.050f, 0.042f, -0.060f}},
            16,
            0.8f};
}

void AddJacket(MeshBuilder& mesh, const BodyForm& trunk, Color color) {
    constexpr float Opening = 11.0f;  // degrees each side of the front
    // Stays open for 22 degrees in front, where the shirt shows. The layers must keep their order:
    // shirt 3 mm, jacket 12, waistband 15, pockets 17. Equal distances would make surfaces flicker
    // through one another.
    trunk.Cover(mesh, color, Level(Hem), Level(Collar), 0.012f, Opening, 360.0f - Opening);
    trunk.Cover(mesh, color.Shaded(0.7f), Level(Hem - 0.025f), Level(Hem + 0.015f), 0.015f, Opening,
                360.0f - Opening);
    const BodyForm collar{{{1.48f, 0.080f, 0.072f, -0.086f}, {1.54f, 0.052f, 0.05f, -0.060f}}, 12};
    MeshBuilder flap;
    collar.Cover(flap, color.Shaded(0.7f), Level(1.48f), Level(1.54f), 0.014f, 30.0f, 330.0f);
    // The open collar is also seen from inside, so it is built apart and gets back faces before it
    // joins the rest.
    mesh.Append(flap.AddBackFaces());
    // Start bearings; the pockets span 30 to 55 and 305 to 330 degrees, mirror images about the
    // front.
    for (const float pocket : {30.0f, 305.0f}) {
        trunk.Cover(mesh, color.Shaded(0.7f), Level(1.07f), Level(1.085f), 0.017f, pocket,
                    pocket + 25.0f);
    }
}

void AddVest(MeshBuilder& mesh, const BodyForm& trunk, Color color) {
    // Cuts a V: the vest ends at 1.28 m in front, at 1.3875 m by 22.5 degrees and at 1.495 m by
    // 45. The upper stripe ends at 1.205 m, clear of the V.
    const auto neckline = [](float bearing) { return Lerp(1.28f, 1.495f, bearing / 45.0f); };
    trunk.Cover(mesh, color, Level(Hem + 0.02f), neckline, 0.01f);
    for (const float y : {1.06f, 1.17f}) {
        trunk.Cover(mesh, Color::Hex(0xDDE2E6), Level(y), Level(y + 0.035f), 0.014f);
    }
}

Color ShirtColor(const Outfit& outfit) {
    // Under a jacket or vest the shirt has its own colour; otherwise the top itself is the shirt.
    const bool layered = outfit.top == Top::Jacket || outfit.top == Top::WorkVest;
    return layered ? outfit.shirtColor : outfit.topColor;
}

MeshBuilder TrunkMesh(const Outfit& outfit) {
    const BodyForm trunk = TrunkForm(outfit);
    const Color shirt = ShirtColor(outfit);
    MeshBuilder mesh;
    trunk.Band(mesh, outfit.trousersColor, Floor, Hem);
    trunk.Band(mesh, shirt, Hem, Collar, 0.003f);

    const float girth = outfit.feminine ? 0.043f : 0.051f;
    // Runs from inside the trunk to inside the skull, 1.47 to 1.62 m, so that no gap opens when
    // the head turns.
    const BodyForm neck{{{1.47f, girth + 0.006f, girth, -0.064f}, {1.62f, girth, girth, -0.052f}}};
    neck.Band(mesh, outfit.skinColor.Shaded(0.94f), Floor, Sky);
    neck.Band(mesh, shirt.Shaded(0.82f), 1.48f, outfit.top == Top::Sweater ? 1.535f : 1.512f,
              0.008f);

    if (outfit.top == Top::Jacket) AddJacket(mesh, trunk, outfit.topColor);
    if (outfit.top == Top::WorkVest) AddVest(mesh, trunk, outfit.topColor);
    if (outfit.top == Top::Sweater) {
        trunk.Cover(mesh, shirt.Shaded(0.82f), Level(Hem - 0.02f), Level(Hem + 0.025f), 0.009f);
        trunk.Cover(mesh, outfit.shirtColor, Level(1.25f), Level(1.3f), 0.006f);
    }
    return mesh;
}

/// The right arm, about x = 0, with its palm toward -x.
MeshBuilder ArmMesh(const Outfit& outfit) {
    BodyForm arm{{{0.865f, 0.021f, 0.027f, -0.027f},
                  {0.92f, 0.026f, 0.030f, -0.030f},
                  {1.06f, 0.040f, 0.043f, -0.042f},
                  {1.135f, 0.039f, 0.038f, -0.044f},
                  {1.19f, 0.042f, 0.046f, -0.045f},
                  {1.32f, 0.049f, 0.054f, -0.054f},
                  {1.40f, 0.050f, 0.056f, -0.058f},
                  {1.435f, 0.038f, 0.046f, -0.050f},
                  {1.452f, 0.012f, 0.018f, -0.022f}}};
    const bool longSleeves = outfit.top == Top::Jacket || outfit.top == Top::Sweater;
    const Color sleeve = outfit.top == Top::Jacket ? outfit.topColor : ShirtColor(outfit);
    // Long sleeves end 5 cm above the wrist joint, short ones above the elbow at 1.135 m.
    const float cuff = longSleeves ? 0.925f : 1.26f;

    MeshBuilder mesh;
    arm.Band(mesh, outfit.skinColor, Floor, cuff);
    arm.Band(mesh, sleeve, cuff, Sky, 0.008f);
    if (longSleeves) arm.Band(mesh, sleeve.Shaded(0.75f), 0.895f, cuff, 0.006f);

    mesh.Paint(outfit.skinColor).RoundedBox({0.0f, 0.828f, 0.0f}, {0.032f, 0.1f, 0.08f}, 0.014f);
    // Bends the fingers toward the palm about a point inside it, which keeps the two boxes joined.
    mesh.Push({0.003f, 0.795f, 0.0f}, Euler(0.0f, 0.0f, -32.0f));
    mesh.RoundedBox({0.0f, -0.032f, 0.0f}, {0.023f, 0.085f, 0.076f}, 0.011f).Pop();
    mesh.Capsule({-0.008f, 0.845f, 0.028f}, {-0.028f, 0.795f, 0.05f}, 0.012f, 6);
    // Slims the arm but leaves y alone, since the vertices are bound by height.
    if (outfit.feminine) mesh.Transform(Compose({}, {}, {0.86f, 1.0f, 0.86f}));
    return mesh;
}

MeshBuilder LegMesh(const Outfit& outfit) {
    BodyForm leg{{{0.07f, 0.031f, 0.036f, -0.036f},
                  {0.17f, 0.034f, 0.036f, -0.042f},
                  {0.36f, 0.050f, 0.044f, -0.068f},
                  {0.45f, 0.049f, 0.050f, -0.054f},
                  {0.50f, 0.052f, 0.060f, -0.050f},
                  {0.56f, 0.057f, 0.064f, -0.056f},
                  {0.74f, 0.073f, 0.082f, -0.078f},
                  {0.86f, 0.077f, 0.084f, -0.092f},
                  {0.93f, 0.068f, 0.074f, -0.092f},
                  {0.98f, 0.040f, 0.050f, -0.060f}}};
    const float hem = outfit.shorts ? 0.56f : 0.09f;
    MeshBuilder mesh;
    leg.Band(mesh, outfit.skinColor, Floor, hem);
    // Trousers hang straight from the calf.
    for (BodyForm::Section& section : leg.sections) {
        // Must come after the skin is drawn, so that bare legs keep the shape of the calf. It
        // changes the sections at 0.07 and 0.17 m.
        if (section.y < 0.3f) section = {section.y, 0.043f, 0.046f, -0.054f};
    }
    leg.Band(mesh, outfit.trousersColor, hem, Sky, 0.009f);
    return mesh;
}

MeshBuilder ShoeMesh(const Outfit& outfit) {
    const BodyForm shoe{{{0.0f, 0.046f, 0.185f, -0.068f},
                         {0.024f, 0.048f, 0.19f, -0.072f},
                         {0.05f, 0.045f, 0.172f, -0.07f},
                         {0.075f, 0.041f, 0.095f, -0.064f},
                         {0.112f, 0.036f, 0.048f, -0.052f}},
                        12,
                        0.7f};
    MeshBuilder mesh;
    // The sole stands 2 mm out from the upper.
    shoe.Band(mesh, Color::Hex(0xE4E0D8), Floor, 0.024f, 0.002f);
    shoe.Band(mesh, outfit.shoesColor, 0.024f, Sky);
    return mesh;
}

}  // namespace

Skin BuildPersonSkin(const Outfit& outfit) {
    const PerBone<Vec3>& joints = PersonSkeleton().joints;
    // Takes the height from the skeleton, so that the mesh bends where the joint is. The links to
    // the head, chest and hips state heights of their own near the joint.
    const auto link = [&](Bone bone, Bone joint, float softness) {
        return Link{bone, joints[joint].y, softness};
    };

    SkinBuilder skin;
    skin.Add(HeadMesh(outfit), {{Bone::Head}});
    skin.Add(TrunkMesh(outfit), {{Bone::Hips},
                                 link(Bone::Spine, Bone::Spine, 0.07f),
                                 link(Bone::Chest, Bone::Chest, 0.08f),
                                 {Bone::Head, 1.57f, 0.06f}});
    const MeshBuilder armMesh = ArmMesh(outfit), legMesh = LegMesh(outfit),
                      shoeMesh = ShoeMesh(outfit);
    for (const Limb arm : {Limb::LeftHand, Limb::RightHand}) {
        const Bone upper = BoneOf(arm, 0), lower = BoneOf(arm, 1), hand = BoneOf(arm, 2);
        // From the bottom up: at the wrist joint, 0.875 m, a vertex is half hand and half lower
        // arm, and 2 cm higher it is all lower arm.
        skin.Add(armMesh,
                 {{hand},
                  link(lower, hand, 0.02f),
                  link(upper, lower, 0.05f),
                  {Bone::Chest, 1.45f, 0.07f}},
                 SideOf(arm), joints[upper].x);
    }
    for (const Limb leg : {Limb::LeftFoot, Limb::RightFoot}) {
        const Bone thigh = BoneOf(leg, 0), shin = BoneOf(leg, 1), foot = BoneOf(leg, 2);
        skin.Add(legMesh, {{shin}, link(thigh, shin, 0.06f), {Bone::Hips, 0.94f, 0.08f}},
                 SideOf(leg), joints[thigh].x);
        // Bound to the foot alone, so a shoe stays stiff. The leg's joints share one x, so the
        // thigh's serves here too.
        skin.Add(shoeMesh, {{foot}}, SideOf(leg), joints[thigh].x);
    }
    return skin.Build();
}

}  // namespace Tarmavion::Content

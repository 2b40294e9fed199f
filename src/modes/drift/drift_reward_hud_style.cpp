/*
 * Lays out the drift capsule by finding or creating each named part below the panel, placing it in
 * design units and storing the ones the HUD drives in its fields. Apply works from the outside in:
 * the panel's frame, then the capsule, then the labels and rings moved or built inside it, the
 * wallet box and the link bars. Parts are looked up by name before they are made, so Apply can run
 * on a scene that already holds some of them. The title's font serves as the model for the other
 * labels.
 */
#include "modes/drift/drift_reward_hud_style.h"

#include <algorithm>
#include <string>

#include "engine/scene/object.h"
#include "engine/ui/box.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/placement.h"
#include "engine/ui/text/label.h"
#include "modes/drift/drift_hud_ring.h"
#include "modes/drift/drift_hud_shape.h"
#include "modes/drift/drift_reward_hud.h"
#include "modes/drift/drift_reward_localization_scope.h"

namespace Tarmavion::Drifting {

using namespace engine;
using Style = DriftRewardHudStyle;
namespace Anchor = engine::ui::Anchor;

namespace {

struct Area {
    float x0, y0, x1, y1;
};

/// Anchors a box to its parent's bottom-left corner and sets its offsets in design units.
void Place(Object& object, Area area, Vec2 pivot = Anchor::Center) {
    ui::Box& box = ui::Box::Of(object);
    box.SetAnchors(Anchor::BottomLeft, Anchor::BottomLeft);
    box.SetPivot(pivot);
    // A part taken from the scene may carry its own scale or rotation, which would distort the
    // area set below.
    object.SetLocalScale(Vec3(1.0f));
    object.SetLocalRotation(Quat());
    // The capsule's 390 x 120 area comes out as 234 x 72 units.
    box.SetOffsets(Vec2(area.x0, area.y0) * Style::Scale, Vec2(area.x1, area.y1) * Style::Scale);
}

// Fills the parent and, with a positive margin, reaches past it on each side. The margin is in
// final units, not multiplied by Scale as in Place.
void Stretch(Object& object, float margin = 0.0f) {
    ui::Box& box = ui::Box::Of(object);
    box.SetAnchors(Vec2(0.0f), Vec2(1.0f));
    box.SetPivot(Anchor::Center);
    box.SetOffsets(Vec2(-margin), Vec2(margin));
}

// Looks at direct children only and takes the first with the name. A new child gets the parent's
// layer, so the built parts share one layer with the panel.
Object& Child(Object& parent, const std::string& name) {
    for (Object& child : parent.Children()) {
        if (child.Name() == name) return child;
    }
    Object& made = ui::AddBox(parent, name).Owner();
    made.SetLayer(parent.Layer());
    return made;
}

template <class T>
T& Part(Object& parent, const std::string& name) {
    return Child(parent, name).GetOrAdd<T>();
}

DriftHudShape& Glass(Object& parent, const std::string& name, float rim) {
    auto& shape = Part<DriftHudShape>(parent, name);
    shape.color = Style::GlassTop;
    shape.border = rim;
    shape.bottomTint = Style::GlassBottomTint;
    shape.borderColor = Style::Rim;
    shape.borderBottomTint = Style::RimBottomTint;
    shape.feather = 1.0f;
    shape.MarkDirty();
    return shape;
}

DriftHudShape& Plain(Object& parent, const std::string& name, Color color, float feather) {
    auto& shape = Part<DriftHudShape>(parent, name);
    shape.color = color;
    shape.border = 0.0f;
    shape.feather = feather;
    shape.MarkDirty();
    return shape;
}

DriftHudRing& Ring(Object& parent, const std::string& name) {
    auto& ring = Part<DriftHudRing>(parent, name);
    Stretch(ring.Owner());
    ring.thickness = 3.5f;
    ring.feather = 0.9f;
    ring.color = Style::White;
    ring.MarkDirty();
    return ring;
}

// The label may be its own model, as with the title, which then keeps its font. Colour and
// character spacing are reset here, so callers have to set their own values after this call.
void StyleLabel(ui::Label& label, const ui::Label& model, float size, bool bold, Vec2 align,
                bool autoSize) {
    label.font = model.font;
    label.fontSize = size;
    label.minFontSize = std::min(size, 10.0f);
    label.autoSize = autoSize;
    label.bold = bold;
    label.align = align;
    label.characterSpacing = 0.0f;
    label.wrap = false;
    label.overflow = ui::TextOverflow::Overflow;
    label.color = Style::White;
    label.pointerTarget = false;
}

// Callers place the object after this, because Place measures from the corner of the current
// parent.
void MoveInto(Object& object, Object& parent) {
    if (object.Parent() != &parent) object.SetParent(&parent, Keep::LocalPose);
}

// Draws the tick from two turned bars. The short one falls from about (22, 39) to (34, 27) and the
// long one rises from about (30, 27) to (51, 48), so they cross near (32, 29) and each runs a
// little past the corner, leaving no gap. The 84 x 60 area equals that of the multiplier box it
// lies in.
Object& CheckMark(Object& capsuleRing) {
    Object& check = Child(capsuleRing, "Check");
    Place(check, {0, 0, 84, 60});
    const struct {
        const char* name;
        Vec2 centre;
        float length, angle;
    } strokes[] = {{"Short", {28.0f, 33.0f}, 16.3f, -45.0f},
                   {"Long", {40.5f, 37.5f}, 29.0f, 45.0f}};
    for (const auto& stroke : strokes) {
        auto& shape = Plain(check, stroke.name, Style::White, 0.75f);
        ui::Box& box = shape.GetBox();
        box.SetAnchor(Anchor::BottomLeft);
        box.SetPivot(Anchor::Center);
        box.SetSize({stroke.length * Style::Scale, 3.3f});
        box.SetAnchoredPosition(stroke.centre * Style::Scale);
        shape.Owner().SetLocalRotation(AngleAxis(stroke.angle, Vec3(0.0f, 0.0f, 1.0f)));
    }
    return check;
}

}  // namespace

void DriftRewardHudStyle::Apply(DriftRewardHud& hud) {
    // Leaves styleVersion as it was, so the layout is not marked as done.
    if (!hud.panel || !hud.title || !hud.amount) return;
    Object& panel = hud.panel->Owner();
    ui::Label& title = *hud.title;

    ui::Box& frame = ui::Box::Of(panel);
    frame.SetAnchors(Anchor::Top, Anchor::Top);
    frame.SetPivot(Anchor::Top);
    // Pivot and anchor are both at the top, so the capsule's upper edge sits TopOffset below the
    // parent's; this offset is not multiplied by Scale.
    frame.SetAnchoredPosition({0.0f, -TopOffset});
    frame.SetSize(Vec2(DesignWidth, DesignHeight) * Scale);
    panel.SetLocalScale(Vec3(1.0f));
    hud.panel->interactable = false;
    hud.panel->blocksPointer = false;
    if (auto* image = panel.Get<ui::Image>()) image->SetEnabled(false);
    panel.GetOrAdd<ui::Canvas>();
    panel.GetOrAdd<DriftRewardLocalizationScope>();

    auto& plate = Glass(panel, "TitlePlate", 0.8f);
    Place(plate.Owner(), {135, 135, 255, 169});
    plate.Owner().SetSiblingIndex(0);
    plate.SetEnabled(false);
    hud.titlePlate = plate;

    auto& shadow = Part<ui::Label>(panel, "TitleShadow");
    Place(shadow.Owner(), {0, 136, 390, 166});
    StyleLabel(shadow, title, 13, false, Anchor::Left, true);
    shadow.characterSpacing = 1.0f;
    shadow.color = TextShadow;
    shadow.Owner().SetSiblingIndex(1);
    shadow.Owner().SetActive(false);
    hud.titleShadow = shadow;

    auto& dropShadow = Plain(panel, "CapsuleShadow", DropShadow, 9.0f);
    Place(dropShadow.Owner(), {6, -8, 384, 116});
    dropShadow.Owner().SetSiblingIndex(3);
    dropShadow.Owner().SetActive(false);

    auto& capsule = Glass(panel, "Capsule", 0.0f);
    Place(capsule.Owner(), {0, 0, 390, 120});
    capsule.radius = 8.0f;
    capsule.Owner().SetSiblingIndex(4);
    hud.capsule = capsule;
    Object& body = capsule.Owner();

    MoveInto(title.Owner(), body);
    Place(title.Owner(), {20, 82, 370, 116}, {0.0f, 0.5f});
    StyleLabel(title, title, 13, false, Anchor::Left, true);
    title.characterSpacing = 1.0f;
    title.color = Accent;
    title.Owner().SetActive(true);

    Object* coin = hud.coin ? &hud.coin->Owner() : nullptr;
    if (!coin) coin = panel.Find("Coin(Clone)");
    if (!coin) coin = panel.Find("Coin");
    if (coin) {
        MoveInto(*coin, body);
        Place(*coin, {24, 25, 66, 67});
        if (auto* image = coin->Get<ui::Image>()) image->color = Accent;
        coin->SetActive(false);
    }

    ui::Label& amount = *hud.amount;
    MoveInto(amount.Owner(), body);
    Place(amount.Owner(), {20, 6, 282, 83}, {0.0f, 0.5f});
    StyleLabel(amount, title, 28, true, Anchor::Left, false);
    amount.characterSpacing = 1.0f;
    amount.tabularDigits = true;
    amount.Owner().SetActive(true);

    auto& divider = Part<ui::Image>(body, "Divider");
    Place(divider.Owner(), {333, 24, 335, 68});
    divider.color = Color{0.64f, 0.67f, 0.72f, 0.3f};
    divider.SetEnabled(false);

    // Parent of the rings, the value and the tick, so Pose can scale them together through
    // hud.ring.
    Object& ring = Child(body, "Multiplier");
    Place(ring, {294, 20, 378, 80});
    hud.ring = ui::Box::Of(ring);

    auto& glow = Ring(ring, "Glow");
    Stretch(glow.Owner(), 4.1f);
    glow.feather = 5.0f;
    glow.color = Color{1.0f, 0.64f, 0.035f, 0.45f};
    glow.SetFill(1.0f);
    glow.Owner().SetSiblingIndex(0);
    glow.SetEnabled(false);
    hud.ringGlow = glow;

    auto& track = Ring(ring, "Track");
    track.color = Color{0.64f, 0.67f, 0.72f, 0.25f};
    track.discColor = Color{0.055f, 0.06f, 0.07f, 0.9f};
    track.SetFill(1.0f);
    track.SetEnabled(false);

    auto& arc = Ring(ring, "Arc");
    arc.roundCaps = true;
    arc.SetFill(0.0f);
    arc.SetEnabled(false);
    hud.ringArc = arc;

    auto& value = Part<ui::Label>(ring, "Value");
    Stretch(value.Owner());
    StyleLabel(value, title, 16, false, Anchor::Center, false);
    // The multiplier labels carry a size tag, which would show as plain text otherwise.
    value.richText = true;
    value.SetText(DriftRewardHud::MultiplierLabels()[0]);
    hud.multiplier = value;

    Object& check = CheckMark(ring);
    check.SetActive(false);
    hud.check = check;

    auto& wallet = Glass(panel, "Wallet", 1.0f);
    Place(wallet.Owner(), {132, 0, 298, 34});
    wallet.SetEnabled(false);
    hud.walletInfo = wallet.Owner();
    Object* walletCoin = wallet.Owner().Find("Coin");
    // Copied only when the wallet has no coin yet, and named so that the lookup above finds it on
    // another run, which keeps copies from piling up.
    if (!walletCoin && coin) {
        walletCoin = &wallet.Owner().Adopt(coin->CopyVisuals());
        walletCoin->SetName("Coin");
    }
    if (walletCoin) {
        Place(*walletCoin, {14, 7, 34, 27});
        if (auto* image = walletCoin->Get<ui::Image>()) image->color = Accent;
        walletCoin->SetActive(false);
    }
    if (hud.balance) {
        ui::Label& balance = *hud.balance;
        MoveInto(balance.Owner(), wallet.Owner());
        Place(balance.Owner(), {42, 2, 158, 32}, {0.0f, 0.5f});
        StyleLabel(balance, title, 15, true, Anchor::Left, true);
        // Has to follow StyleLabel, which set 10; the text can shrink from 15 to 12 and no
        // further.
        balance.minFontSize = 12.0f;
        balance.color = Color{1.0f, 1.0f, 1.0f, 0.92f};
        balance.Owner().SetActive(false);
    }
    wallet.Owner().SetActive(false);

    auto& linkTrack = Plain(panel, "LinkTrack", Color{0.25f, 0.27f, 0.3f, 0.75f}, 0.75f);
    auto& linkTimer = Plain(panel, "LinkTimer", Accent, 0.75f);
    // Both bars share one area, 350 x 3 design units, so the timer's fill lines up with the track.
    Place(linkTrack.Owner(), {20, 4, 370, 7});
    Place(linkTimer.Owner(), {20, 4, 370, 7});
    linkTrack.Owner().SetSiblingIndex(linkTimer.Owner().SiblingIndex());
    linkTrack.SetEnabled(false);
    linkTimer.SetEnabled(false);
    hud.linkTrack = linkTrack;
    hud.linkTimer = linkTimer;

    // Comes after all parts exist and includes inactive ones, since several were switched off
    // above. Returning false each time keeps the search going through the whole tree.
    panel.Search(Inactive::Include, [](Object& object) {
        for (auto* graphic : object.GetAll<ui::Graphic>()) graphic->pointerTarget = false;
        return false;
    });
    // Prepare compares this with CurrentStyle and skips the build when it matches.
    hud.styleVersion = DriftRewardHud::CurrentStyle;
}

}  // namespace Tarmavion::Drifting

/*
 * Shows a name over a remote player, keeps its letters within a range of sizes on screen and hides
 * it beyond a distance limit. Initialize builds the label from a configured template, or a plain
 * one, then sets its text, place and visibility. While the plate is enabled, a pre-cull hook calls
 * FitTo for each active camera, which rescales the label from the stored placement and ownScale.
 * Changes of distance and the reset for pooling both end in RefreshVisibility.
 */
#include "online/session/remote/remote_player_nameplate.h"

#include <cmath>

#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/template.h"
#include "engine/ui/text/world_label.h"
#include "online/session/remote/camera_facing_billboard.h"

namespace QRX::Multiplayer {

using namespace engine;

namespace {

constexpr const char* LabelName = "QRX Remote Player Nameplate";
/// A world label's font size 10 is a metre high.
constexpr float EmMetres = 0.1f;

// Leaves out the label itself, which would otherwise push its own height up, as well as inactive
// objects and whatever is not a mesh.
bool CountsForBounds(const Renderer* renderer, const Object& labelObject) {
    if (!renderer || renderer->Owner().IsWithin(labelObject)) return false;
    if (!renderer->Owner().ActiveInHierarchy()) return false;
    return renderer->Kind() == RendererKind::Mesh;
}

}  // namespace

void QrxRemoteNameplateView::RefreshSize() {
    ui::WorldLabel* text = label.Get();
    if (!text) return;
    const Vec2 preferred = text->PreferredSize();
    // A preferred size of 1.0 by 0.1 gives a backing of 1.24 by 0.28 and a text box 1.06 wide.
    // Long names stop at 3.1.
    height = std::max(preferred.y + 0.08f, 0.28f);
    const float width = Clamp(preferred.x + 0.24f, 0.75f, 3.1f);
    text->GetBox().SetSize({width - 0.18f, height});
    if (Object* backing = background.Get()) backing->SetLocalScale({width, height, 1.0f});
}

std::string QrxRemotePlayerNameplate::ShownName(std::string_view displayName) {
    if (IsBlank(displayName)) return "Player";
    std::string name(Trim(displayName));
    // Trimming has dealt with the ends; line breaks and tabs inside the name become spaces, which
    // keeps it on one line.
    for (char& letter : name) {
        if (letter == '\r' || letter == '\n' || letter == '\t') letter = ' ';
    }
    return std::string(TruncateUtf16(name, MaximumDisplayNameLength));
}

void QrxRemotePlayerNameplate::Initialize(std::string_view displayName, ConfigPtr given,
                                          float observerDistanceSquared,
                                          std::span<Renderer* const> vehicleRenderers) {
    config = given ? std::move(given) : QrxMultiplayerConfig::LoadOrCreateDefault();
    presentationAllowed = config->RemotePlayerNameplatesEnabled;
    billboardToCamera = config->RemotePlayerNameplateBillboardToCamera;
    const float limit = config->RemotePlayerNameplateMaxDistance;
    maximumDistanceSquared = limit * limit;

    EnsureLabel();
    if (QrxCameraFacingBillboard* turner = billboard.Get()) {
        turner->SetBillboardEnabled(billboardToCamera);
    }
    if (ui::WorldLabel* text = label.Get()) text->fontSize = config->RemotePlayerNameplateFontSize;
    // The name goes before the placement: it resizes a view, and RefreshPlacement reads the view's
    // height.
    SetDisplayName(displayName);
    RefreshPlacement(vehicleRenderers, config->RemotePlayerNameplateVerticalPadding);
    SetObserverDistanceSquared(observerDistanceSquared);
}

void QrxRemotePlayerNameplate::EnsureLabel() {
    if (label) return;
    const std::shared_ptr<Template> design =
        config->RemotePlayerNameplateTemplate.empty()
            ? nullptr
            : Resources::Load<Template>(config->RemotePlayerNameplateTemplate);
    if (design) {
        Object& copy = design->Instantiate(&Owner());
        copy.SetName(LabelName);
        if (QrxRemoteNameplateView* view = copy.GetInChildren<QrxRemoteNameplateView>()) {
            visual = view;
            label = view->Label();
            billboard = view->Billboard();
            labelTransform = copy;
            ownScale = copy.LocalScale();
            if (label) label->richText = false;
            return;
        }
        // A template without a view cannot serve as a label, so its copy is removed and the plain
        // label is built instead.
        copy.Destroy();
    }
    BuildPlainLabel();
}

void QrxRemotePlayerNameplate::BuildPlainLabel() {
    Object& holder = Owner().AddChild(LabelName);
    ui::WorldLabel& text = holder.Add<ui::WorldLabel>();
    text.GetBox().SetSize({8.0f, 1.5f});
    text.align = ui::Anchor::Center;
    text.fontSize = 2.2f;
    text.bold = true;
    text.color = Colors::White;
    // A player chose the name: tags in it show as typed.
    text.richText = false;
    text.wrap = false;
    text.overflow = ui::TextOverflow::Ellipsis;
    text.pointerTarget = false;
    text.outlineColor = Color(0.0f, 0.0f, 0.0f, 220.0f / 255.0f);
    text.outlineWidth = 0.18f;
    label = text;
    billboard = holder.Add<QrxCameraFacingBillboard>();
    labelTransform = holder;
}

void QrxRemotePlayerNameplate::SetDisplayName(std::string_view displayName) {
    ui::WorldLabel* text = label.Get();
    if (!text) return;
    const std::string shown = ShownName(displayName);
    if (text->Text() != shown) text->SetText(shown);
    if (QrxRemoteNameplateView* view = visual.Get()) view->RefreshSize();
}

void QrxRemotePlayerNameplate::RefreshPlacement(std::span<Renderer* const> vehicleRenderers,
                                                float verticalPadding) {
    Object* placed = labelTransform.Get();
    if (!placed) return;
    const Object& self = Owner();
    bool found = false;
    Vec3 low(0.0f), high(0.0f);
    for (const Renderer* renderer : vehicleRenderers) {
        if (!CountsForBounds(renderer, *placed)) continue;
        const Bounds world = renderer->WorldBounds();
        // All eight corners are brought into local space, so the box follows this object's own
        // axes even when it is turned. The bits of the index pick the signs: corner 5 is (1, -1,
        // 1).
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
            const Vec3 local = self.InverseTransformPoint(world.center + world.extents * sign);
            low = found ? glm::min(low, local) : local;
            high = found ? glm::max(high, local) : local;
            found = true;
        }
    }
    const float x = found ? (low.x + high.x) * 0.5f : 0.0f;
    const float z = found ? (low.z + high.z) * 0.5f : 0.0f;
    const float base = found ? high.y : DefaultLocalHeight;
    const float half = visual ? visual->Height() * 0.5f : 0.0f;
    // With the top at 1.5, a padding of 0.3 and a view 0.28 high, the centre lands at 1.94.
    placement = {x, base + Clamp(verticalPadding, 0.0f, 5.0f) + half, z};
    // A view rests on its bottom edge; a bare label's letters sit half an em under its centre.
    const ui::WorldLabel* text = label.Get();
    lift = visual ? half : text ? text->fontSize * EmMetres * 0.5f : 0.0f;
    placed->SetLocalPosition(placement);
    // Undoes any scale left by FitTo, which applies its own again at the next camera.
    placed->SetLocalScale(ownScale);
}

void QrxRemotePlayerNameplate::OnEnable() {
    cameraHook = Camera::PreCull().Subscribe([this](Camera& camera) {
        if (camera.ActiveAndEnabled()) FitTo(camera);
    });
}

void QrxRemotePlayerNameplate::OnDisable() {
    cameraHook.Reset();
}

void QrxRemotePlayerNameplate::FitTo(const Camera& camera) {
    Object* placed = labelTransform.Get();
    const ui::WorldLabel* text = label.Get();
    if (!placed || !text) return;
    // The letters' height at the label's own size, and the view's height where the label stands.
    const Vec3 at = Owner().TransformPoint(placement);
    const Object& eye = camera.Owner();
    // The scale set by an earlier call is divided out below; otherwise each camera would build on
    // the one before.
    const float scaleNow = placed->LocalScale().y / ownScale.y;
    const float em = text->fontSize * EmMetres * text->Owner().WorldScale().y / scaleNow;
    // Depth along the view direction, not straight distance, sets how tall the perspective view is
    // at the label.
    const float depth = Dot(at - eye.Position(), eye.Forward());
    const float view = camera.orthographic
                           ? 2.0f * camera.orthographicSize
                           : 2.0f * depth * std::tan(camera.fieldOfView * 0.5f * DegToRad);
    // A label behind a perspective camera has a negative view height and keeps its last scale.
    // Written as negations, the tests catch NaN too.
    if (!(view > 0.0f) || !(em > 0.0f)) return;
    const float share = em / view;
    // A share at half the smallest allowed gives a scale of 2, one at twice the largest gives 0.5,
    // and anything between the limits stays at 1.
    const float scale = share < SmallestEmShare  ? SmallestEmShare / share
                        : share > LargestEmShare ? LargestEmShare / share
                                                 : 1.0f;
    placed->SetLocalScale(ownScale * scale);
    // Scaling works from the centre, so the label is raised to keep its lower edge in place: with
    // a lift of 0.11, a scale of 2 moves it up by 0.11.
    placed->SetLocalPosition(placement + Vec3(0.0f, (scale - 1.0f) * lift, 0.0f));
}

void QrxRemotePlayerNameplate::SetObserverDistanceSquared(float distanceSquared) {
    // A distance exactly at the limit still shows; NaN or infinity hides the name.
    SetWithinDistance(std::isfinite(distanceSquared) && distanceSquared <= maximumDistanceSquared);
}

void QrxRemotePlayerNameplate::SetWithinDistance(bool value) {
    withinDistance = value;
    RefreshVisibility();
}

void QrxRemotePlayerNameplate::ResetForPool() {
    // With this cleared, distance updates alone cannot bring the name back; Initialize sets it
    // again from the config.
    presentationAllowed = false;
    withinDistance = false;
    RefreshVisibility();
}

bool QrxRemotePlayerNameplate::IsShown() const {
    return presentationAllowed && withinDistance && label;
}

void QrxRemotePlayerNameplate::RefreshVisibility() {
    const bool shown = IsShown();
    if (ui::WorldLabel* text = label.Get()) {
        Object& object = text->Owner();
        if (object.ActiveSelf() != shown) object.SetActive(shown);
    }
    // Enabling follows visibility, so a hidden plate drops its camera hook and costs no fitting.
    if (Enabled() != shown) SetEnabled(shown);
}

}  // namespace QRX::Multiplayer

/*
 * Draws scratches on a car's body paint, from its own collisions or from a snapshot. BindPaint
 * finds the paint and the renderer slots that use it; OnPlayerCollision picks contacts, and
 * AddImpact stamps them on the surfaces within reach. A stamp is a matrix into a unit box, with
 * its last row given over to facing and opacity. The first stamp switches the paint to the scratch
 * shader and Clear switches it back, with `scratched` telling which is in use. EncodeSnapshot and
 * ApplyRemoteSnapshot carry stamps from one car to its copy elsewhere.
 */
#include "appearance/scratches/vehicle_paint_scratches.h"

#include <algorithm>
#include <limits>

#include "appearance/paint/car_paint_manager.h"
#include "engine/core/text.h"
#include "engine/physics/collision.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"
#include "engine/scene/resources.h"
#include "shell/preferences/switch_preferences.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {

using namespace engine;
using QRX::Multiplayer::ScratchSnapshotCodec;

namespace {

const PropertyId ScratchTexture = "_ScratchTex", ScratchCount = "_ScratchCount",
                 ScratchStamps = "_ScratchStamps";
constexpr const char* TemplateResource = "VehicleScratchPaint";
constexpr int MaxContacts = 6;

/// What the run shares: the notices, the hook on the player's collisions and the scratch paint.
struct ScratchRun {
    Signal<VehiclePaintScratches&> localScratchesChanged;
    Subscription collisions;
    MaterialPtr scratchTemplate;
    bool templateLoaded = false;
};

ScratchRun& Shared() {
    return PerRun<ScratchRun>();
}

constexpr std::uint32_t FnvPrime = 16777619u, FnvStart = 2166136261u;

// One step of FNV-1a, fed with whole UTF-16 units and counts instead of bytes. The unsigned
// product wraps around, as the hash expects.
std::uint32_t Fold(std::uint32_t hash, std::uint32_t unit) {
    return (hash ^ unit) * FnvPrime;
}

// Needs a collider that is not null; TryGetNextContact tests for that first.
bool IsWheel(const Collider* collider) {
    return dynamic_cast<const WheelCollider*>(collider) ||
           collider->Owner().Get<Traxvel_WheelCollider>();
}

/// The contact that presses in hardest, above the least speed and apart from those taken.
const ContactPoint* TryGetNextContact(const Collision& collision, Vec3 velocity, Vec3 up,
                                      std::span<const Vec3> accepted, float& speed) {
    // Starting at the minimum means that a contact has to be faster than it, not just equal.
    // `speed` has a meaning only when a contact is returned.
    float best = VehiclePaintScratches::MinimumNormalSpeed;
    const ContactPoint* chosen = nullptr;
    if (!collision.thisCollider || IsWheel(collision.thisCollider)) return nullptr;
    for (const ContactPoint& contact : collision.contacts) {
        // Drops contacts whose normal lies within about 49 degrees of the car's up direction.
        if (glm::dot(up, contact.normal) > 0.65f) continue;  // from below
        const float pressing = std::abs(glm::dot(velocity, contact.normal));
        if (pressing <= best) continue;
        const bool near = std::ranges::any_of(accepted, [&](Vec3 point) {
            // 0.5625 is 0.75 squared: a contact closer than 0.75 to one already taken counts as
            // the same hit.
            return glm::dot(point - contact.point, point - contact.point) < 0.5625f;
        });
        if (near) continue;
        chosen = &contact;
        best = pressing;
    }
    speed = best;
    return chosen;
}

}  // namespace

// Merges a further hit into an existing stamp. The result is false when neither size nor opacity
// changed, which tells AddImpact that there is nothing to write.
bool VehiclePaintScratches::Strengthen(Stamp& stamp, float halfLength, float opacity,
                                       float severity) {
    // A negative severity gives the plain factor 1.18 and a full one 1.35, so a stamp of half size
    // 0.2 hit at severity 1 by a smaller one grows to 0.27, if MaximumHalfWidth allows it.
    const float k = severity < 0.0f ? 1.18f : 1.18f + 0.17f * std::min(severity, 1.0f);
    const float grown = std::min(MaximumHalfWidth, k * std::max(stamp.HalfWidth, halfLength));
    const float old = stamp.Projection[3][3];
    // The hit covers a share of what is still missing to 1: 0.4 hit with 0.5 becomes 0.7. Repeated
    // hits therefore approach full opacity without passing it.
    const float stronger = old + (1.0f - old) * opacity;
    if (grown == stamp.HalfWidth && stronger == old) return false;
    // Rows 0 and 1 shrink as the box grows about its centre; its depth and facing stay.
    const float shrink = stamp.HalfWidth / grown;
    // Column 3, the translation, has to shrink along with the axes, or the centre of the box would
    // move.
    for (int c = 0; c < 4; ++c) {
        stamp.Projection[c][0] *= shrink;
        stamp.Projection[c][1] *= shrink;
    }
    stamp.HalfWidth = grown;
    stamp.Projection[3][3] = stronger;
    return true;
}

namespace {

/// Maps world positions into the stamp's box, whose coordinates lie within ±1 inside it.
Mat4 WorldProjection(Vec3 point, Vec3 n, Vec3 t, float halfLength, float halfWidth) {
    const Vec3 b = glm::cross(n, t);
    Mat4 m(0.0f);
    const auto row = [&](int r, Vec3 axis, float half) {
        // glm indexes by column first, so m[c][r] lies in row r. Dividing by the half size maps a
        // point that far along the axis to 1; with a half size of 0.25, a distance of 0.1 gives
        // 0.4.
        for (int c = 0; c < 3; ++c) m[c][r] = axis[c] / half;
        m[3][r] = -glm::dot(axis, point) / half;
    };
    row(0, t, halfLength);
    row(1, b, halfWidth);
    row(2, n, VehiclePaintScratches::ProjectionDepth);
    m[3][3] = 1.0f;
    return m;
}

// The negated contact normal in the part's own space, at unit length. A vanishing one gives the
// zero vector instead of NaN; its dot product with a facing is 0, so FindNearbyStamp never merges
// such a hit.
Vec3 LocalFacing(const Object& part, Vec3 normal) {
    const Vec3 facing = TransformVector(part.WorldToLocal(), -normal);
    const float length = glm::length(facing);
    return length > 0.00001f ? facing / length : Vec3(0.0f);
}

float SquaredDistance(const Bounds& bounds, Vec3 point) {
    const Vec3 gap = bounds.ClosestPoint(point) - point;
    return glm::dot(gap, gap);
}

}  // namespace

// The setting is the settings screen's own switch, saved at once and told of each change.

bool VehiclePaintScratches::Enabled() {
    return PaintScratchesPreference::Enabled();
}

void VehiclePaintScratches::SetEnabled(bool enabled) {
    PaintScratchesPreference::Set(enabled);
}

Signal<bool>& VehiclePaintScratches::PreferenceChanged() {
    return PaintScratchesPreference::Changed();
}

Signal<VehiclePaintScratches&>& VehiclePaintScratches::LocalScratchesChanged() {
    return Shared().localScratchesChanged;
}

void VehiclePaintScratches::Install() {
    ScratchRun& run = Shared();
    run.collisions = Traxvel_CarControllerV3::OnTraxvelPlayerCollision.Subscribe(
        [](Traxvel_CarControllerV3& car, const Collision& collision) {
            OnPlayerCollision(car, collision);
        });
    // Both notices and the template belong to the run, so a new run starts with none of them.
}

// Hashes the names on the way from the renderer up to the car, leaving out the car itself. Two
// copies of a car with the same hierarchy thus get the same keys, which is how a snapshot finds
// its panels; renaming or moving a part changes its key.
std::uint32_t VehiclePaintScratches::GetPanelKey(const Object& renderer, const Object* car) {
    std::uint32_t hash = FnvStart;
    for (const Object* at = &renderer; at && at != car; at = at->Parent()) {
        for (const char16_t unit : engine::ToUtf16(at->Name())) hash = Fold(hash, unit);
        // Counts earlier siblings of the same name, so the second of two children called Door
        // folds in 1 where the first folds in 0, and their keys differ.
        std::uint32_t twinsBefore = 0;
        if (const Object* parent = at->Parent()) {
            for (int i = 0; &parent->Child(i) != at; ++i) {
                if (parent->Child(i).Name() == at->Name()) ++twinsBefore;
            }
        }
        hash = Fold(hash, twinsBefore);
    }
    return hash;
}

void VehiclePaintScratches::OnPlayerCollision(Traxvel_CarControllerV3& car,
                                              const Collision& collision) {
    if (!Enabled() || !collision.collider ||
        !Layers::Contains(car.damage.damageFilter, collision.collider->Owner().Layer())) {
        return;
    }
    const Vec3 velocity = collision.relativeVelocity, up = car.Owner().Up();
    std::array<Vec3, MaxContacts> accepted;
    size_t taken = 0;
    VehiclePaintScratches* scratches = nullptr;
    bool changed = false;
    // Each pass takes the hardest contact that is left and far enough from those taken, so when
    // there are more than six the weaker ones are dropped.
    while (taken < accepted.size()) {
        float speed = 0.0f;
        const ContactPoint* contact =
            TryGetNextContact(collision, velocity, up, std::span(accepted.data(), taken), speed);
        if (!contact) break;
        // The component is added once a contact qualifies, so a car that was never scratched does
        // without it.
        if (!scratches) scratches = &car.Owner().GetOrAdd<VehiclePaintScratches>();
        accepted[taken++] = contact->point;
        changed |= scratches->AddImpact(contact->point, contact->normal, velocity, speed);
    }
    // One notice covers the whole collision, however many stamps it left.
    if (changed) Shared().localScratchesChanged.Raise(*scratches);
}

void VehiclePaintScratches::OnCreate() {
    BindPaint();
}

void VehiclePaintScratches::OnEnable() {
    preferenceChanged = PreferenceChanged().Subscribe([this](bool on) { ApplyPreference(on); });
}

void VehiclePaintScratches::OnDisable() {
    preferenceChanged.Reset();
    // Clear returns true only if scratches were in use, so listeners are not told when nothing
    // changed.
    if (Clear()) Shared().localScratchesChanged.Raise(*this);
}

void VehiclePaintScratches::ApplyPreference(bool enabled) {
    if (!enabled && Clear()) Shared().localScratchesChanged.Raise(*this);
}

void VehiclePaintScratches::BindPaint() {
    // Clear works with the old paint, shader and surfaces, so it has to run before they are
    // replaced.
    Clear();
    surfaces.clear();
    const auto* manager = Owner().GetInChildren<CarPaintManager>(Inactive::Include);
    paint = manager ? manager->BodyPaintInstance() : nullptr;
    if (!paint || paint->GetShader().Name() != "Standard" || paint->GetFloat("_Mode") != 0.0f) {
        // Without a paint, AddImpact and ApplyRemoteSnapshot return at once, so such a car simply
        // shows no scratches.
        paint.reset();
        return;
    }
    // Taken before UseScratchShader can change them; these are what Clear puts back.
    cleanShader = &paint->GetShader();
    cleanKeywords = paint->keywords;
    for (Renderer* renderer : Owner().GetAllInChildren<Renderer>(Inactive::Include)) {
        Surface surface;
        for (size_t slot = 0; slot < renderer->materials.size(); ++slot) {
            if (renderer->materials[slot] == paint) surface.Slots.push_back(static_cast<int>(slot));
        }
        if (surface.Slots.empty()) continue;
        surface.Renderer = *renderer;
        surface.PanelKey = GetPanelKey(renderer->Owner(), &Owner());
        surfaces.push_back(std::move(surface));
    }
}

bool VehiclePaintScratches::UseScratchShader() {
    ScratchRun& run = Shared();
    if (!run.templateLoaded) {
        // Set before the load, so a template that cannot be found is looked for once per run and
        // not again at each impact.
        run.templateLoaded = true;
        run.scratchTemplate = Resources::Load<Material>(TemplateResource);
    }
    const MaterialPtr& scratch = run.scratchTemplate;
    if (!scratch || !scratch->GetShader().IsSupported()) return false;
    // The shader changes on the same material instance, so the renderers' material lists need no
    // change.
    paint->SetShader(scratch->GetShader());
    paint->keywords = cleanKeywords;
    paint->SetTexture(ScratchTexture, scratch->GetTexture(ScratchTexture));
    paint->SetTextureTiling(ScratchTexture, scratch->TextureScale(ScratchTexture),
                            scratch->TextureOffset(ScratchTexture));
    scratched = true;
    return true;
}

bool VehiclePaintScratches::AddImpact(Vec3 point, Vec3 normal, Vec3 velocity, float normalSpeed) {
    if (!paint || surfaces.empty()) return false;
    // Runs from 0 at the minimum speed to 1 at 12.75 above it.
    const float severity = std::clamp((normalSpeed - MinimumNormalSpeed) / 12.75f, 0.0f, 1.0f);
    const Vec3 up = Owner().Up();
    const float normalSquared = glm::dot(normal, normal);
    // Removes the part of the velocity along the normal, which leaves the direction of sliding.
    // Dividing by the squared length keeps this right for a normal that is not of unit length; a
    // vanishing normal would divide by zero, so the velocity is then used whole.
    Vec3 t = normalSquared < std::numeric_limits<float>::min()
                 ? velocity
                 : velocity - normal * (glm::dot(velocity, normal) / normalSquared);
    // Below a sliding speed of 1.5, whose square is 2.25, the direction is taken across the normal
    // and the car's up.
    if (glm::dot(t, t) < 2.25f) t = glm::cross(normal, up);
    // That product nearly vanishes when the normal is close to parallel with up, so the car's
    // right, laid flat on the surface, takes over.
    if (glm::dot(t, t) < 0.01f) {
        const Vec3 right = Owner().Right();
        t = right - normal * glm::dot(right, normal);
    }
    t = glm::length(t) > 0.00001f ? glm::normalize(t) : Vec3(0.0f);
    // All stamps of one impact share this number, by which EncodeSnapshot finds the newest.
    const std::uint64_t sequence = ++impactSequence;

    // At severity 0.5 the half sizes are 0.48 and 0.255 before scaling, and the opacity is 0.49.
    const float halfLength = (0.32f + 0.32f * severity) * NewScratchScale;
    const float halfWidth = (0.17f + 0.17f * severity) * NewScratchScale;
    const float opacity = 0.2f + 0.58f * severity;
    // 0.1764 is 0.42 squared, so this is the squared half diagonal of a box with half sides
    // halfLength, halfWidth and 0.42.
    const float reachSquared = halfLength * halfLength + halfWidth * halfWidth + 0.1764f;
    const Mat4 world = WorldProjection(point, normal, t, halfLength, halfWidth);

    bool changed = false;
    for (Surface& surface : surfaces) {
        Renderer* renderer = surface.Renderer.Get();
        if (!renderer || !renderer->ActiveAndEnabled() ||
            SquaredDistance(renderer->WorldBounds(), point) > reachSquared) {
            continue;
        }
        // Switching waits until a surface is within reach, so a hit that touches no painted part
        // leaves the shader alone.
        if (!scratched && !UseScratchShader()) return false;
        const Object& part = renderer->Owner();
        // Centre and facing are kept in the part's own space, so a stamp stays in place on a part
        // that moves.
        const Vec3 center = part.InverseTransformPoint(point), facing = LocalFacing(part, normal);
        if (!surface.Stamps) surface.Stamps = std::make_unique<std::array<Stamp, 6>>();
        const int near = FindNearbyStamp(surface, center, facing);
        if (near < 0) {
            // Next goes round the array, so once it is full the stamp created first gives way,
            // even if a later hit has strengthened it.
            Stamp& stamp = (*surface.Stamps)[surface.Next];
            // Folding in the part's transform lets the matrix take positions in the part's own
            // space.
            stamp.Projection = world * part.LocalToWorld();
            // The product is affine, so its last row is 0, 0, 0, 1 and tells nothing; the facing
            // and the opacity take its place.
            stamp.Projection[0][3] = facing.x;
            stamp.Projection[1][3] = facing.y;
            stamp.Projection[2][3] = facing.z;
            stamp.Projection[3][3] = opacity;
            stamp.Center = center;
            // HalfWidth holds the half length here. Strengthen needs just this one measure, as it
            // scales both sides by the same ratio.
            stamp.HalfWidth = halfLength;
            stamp.UpdatedAt = sequence;
            surface.Count = std::min(surface.Count + 1, StampsPerSurface);
            surface.Next = (surface.Next + 1) % StampsPerSurface;
        } else if (Stamp& stamp = (*surface.Stamps)[near];
                   Strengthen(stamp, halfLength, opacity, severity)) {
            stamp.UpdatedAt = sequence;
        } else {
            continue;  // nothing to show anew
        }
        // The buffer is shared by all surfaces and has to be filled anew before each WriteSurface.
        // Entries past Count are left over from earlier writes.
        for (int i = 0; i < surface.Count; ++i) shaderStamps[i] = (*surface.Stamps)[i].Projection;
        WriteSurface(surface);
        changed = true;
    }
    return changed;
}

int VehiclePaintScratches::FindNearbyStamp(const Surface& surface, Vec3 localCenter,
                                           Vec3 localFacing) const {
    // The 3x3 part drops the translation, which an offset between two points does not need. It
    // brings the offset to world scale, so RepeatHitDistance means the same on a scaled part.
    const glm::mat3 turn(surface.Renderer->Owner().LocalToWorld());
    int found = -1;
    float nearest = RepeatHitDistance * RepeatHitDistance;
    for (int i = 0; i < surface.Count; ++i) {
        const Stamp& stamp = (*surface.Stamps)[i];
        const Vec3 offset = turn * (localCenter - stamp.Center);
        const float distance = glm::dot(offset, offset);
        const Vec3 facing(stamp.Projection[0][3], stamp.Projection[1][3], stamp.Projection[2][3]);
        // A dot product of 0.75 allows about 41 degrees between the facings, so hits on opposite
        // sides of a thin panel stay separate stamps.
        if (distance < nearest && glm::dot(localFacing, facing) >= 0.75f) {
            nearest = distance;
            found = i;
        }
    }
    return found;
}

void VehiclePaintScratches::WriteSurface(Surface& surface) {
    Renderer& renderer = *surface.Renderer;
    for (const int slot : surface.Slots) {
        PropertyBlock& block = renderer.SlotOverrides(slot);
        // An empty slot block first takes over the renderer's own overrides; once the scratch
        // values are in, it no longer counts as empty.
        if (block.Empty()) block.AddMissing(renderer.overrides);
        block.SetFloat(ScratchCount, static_cast<float>(surface.Count));
        if (surface.Count > 0) block.SetMatrices(ScratchStamps, shaderStamps);
    }
}

bool VehiclePaintScratches::Clear() {
    if (!scratched) return false;
    scratched = false;
    if (paint && cleanShader) {
        paint->SetShader(*cleanShader);
        paint->keywords = cleanKeywords;
    }
    for (Surface& surface : surfaces) {
        if (surface.Count == 0 && surface.Next == 0) continue;
        // The stamp array stays allocated for the next hit; resetting the counters is enough to
        // empty it.
        surface.Count = surface.Next = 0;
        if (Renderer* renderer = surface.Renderer.Get()) {
            // The count in the slot blocks outlives the change of shader, so it is set to zero
            // here, or old stamps would return with the next scratch.
            for (const int slot : surface.Slots)
                renderer->SlotOverrides(slot).SetFloat(ScratchCount, 0);
        }
    }
    return true;
}

int VehiclePaintScratches::StampCount(const Renderer& renderer) const {
    for (const Surface& surface : surfaces) {
        if (surface.Renderer.Get() == &renderer) return surface.Count;
    }
    return 0;
}

std::optional<std::string> VehiclePaintScratches::EncodeSnapshot(int maximumChars) {
    const int capacity = ScratchSnapshotCodec::CapacityFor(maximumChars);
    if (!scratched || capacity == 0) return std::nullopt;
    exportStamps.clear();
    for (const Surface& surface : surfaces) {
        // ApplyRemoteSnapshot sets Count without making Stamps, so a surface that was only ever
        // filled from a snapshot is left out here.
        if (!surface.Renderer || !surface.Stamps) continue;
        for (int i = 0; i < surface.Count; ++i) {
            // These pointers lead into the surfaces' stamp arrays, so the list is built afresh on
            // each call.
            exportStamps.emplace_back(surface.PanelKey, &(*surface.Stamps)[i]);
        }
    }
    // Newest first, so a short text loses the oldest stamps. Stamps of the same impact may come in
    // any order.
    std::ranges::sort(exportStamps, [](const auto& a, const auto& b) {
        return a.second->UpdatedAt > b.second->UpdatedAt;
    });
    exportMarks.clear();
    const size_t taken = std::min<size_t>(capacity, exportStamps.size());
    for (size_t i = 0; i < taken; ++i) {
        exportMarks.push_back({exportStamps[i].first, exportStamps[i].second->Projection});
    }
    return ScratchSnapshotCodec::Encode(exportMarks);
}

void VehiclePaintScratches::ApplyRemoteSnapshot(std::string_view snapshot) {
    if (!paint || surfaces.empty()) return;
    int count = 0;
    if (!ScratchSnapshotCodec::TryDecode(snapshot, decoded, count)) {
        // An empty text fails to decode as well, so sending one removes the scratches.
        Clear();
        return;
    }
    bool shown = false;
    for (Surface& surface : surfaces) {
        if (!surface.Renderer) continue;
        int matched = 0;
        for (int i = 0; i < count && matched < StampsPerSurface; ++i) {
            // Marks whose key fits no surface here are passed over. If a panel has more marks than
            // fit, the first in the text win, which EncodeSnapshot makes the newest.
            if (decoded[i].Panel == surface.PanelKey)
                shaderStamps[matched++] = decoded[i].Projection;
        }
        if (matched > 0) {
            if (!scratched && !UseScratchShader()) return;
            surface.Count = matched;
            WriteSurface(surface);
            shown = true;
        } else if (surface.Count > 0) {
            // This surface had stamps before but has none in the new snapshot, so its zero count
            // must still be written.
            surface.Count = 0;
            WriteSurface(surface);
        }
    }
    // No mark found a surface, so the paint goes back to the shader it had before.
    if (!shown) Clear();
}

}  // namespace Tarmavion

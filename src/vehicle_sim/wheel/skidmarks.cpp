/*
 * Wheels hand in contact points and get back the index of the section laid there, which they pass
 * in again to continue the same strip. Sections live in a ring that overwrites its oldest entries,
 * and each links back to its predecessor. Laying or cleaning just sets a flag; the late frame then
 * rebuilds the whole mesh once, however many marks were added.
 */
#include "vehicle_sim/wheel/skidmarks.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

using namespace engine;

namespace Tarmavion {
namespace {

constexpr float LongestQuad = 1.0f;  ///< metres

bool IsZero(Vec3 v) {
    return LengthSquared(v) < 1e-10f;
}

}  // namespace

void Traxvel_Skidmarks::MarkSection::Spread(Vec3 across, float width) {
    tangent = across;
    posl = pos + across * (width * 0.5f);
    posr = pos - across * (width * 0.5f);
}

void Traxvel_Skidmarks::OnCreate() {
    // Sections keep the positions they are given and go into the mesh unchanged, so the object
    // must sit at the origin.
    Owner().SetPosition({});
    skidmarks.resize(maxMarks);
    vertices.reserve(4 * maxMarks);
    triangles.reserve(6 * maxMarks);
    mesh = Owner().GetOrAdd<MeshRenderer>().mesh = std::make_shared<Mesh>();
}

int Traxvel_Skidmarks::AttachSkidMark(Vec3 position, Vec3 normal, float intensity, float width,
                                      int lastIndex) {
    if (intensity < 0.0f || IsZero(position) || IsZero(normal)) return NoMark;
    // An index that this surface never gave out is from before a clean, or from another ground.
    if (lastIndex < 0 || lastIndex >= txNumMarks) lastIndex = NoMark;
    // The limit is squared: 0.1 m² is about 0.32 m, so a point 0.3 m on (0.09) returns the old
    // index and lays nothing.
    if (lastIndex != NoMark && DistanceSquared(position, Section(lastIndex).pos) < minDistance) {
        return lastIndex;
    }

    MarkSection& section = Section(txNumMarks);
    section = {.pos = position + normal * groundOffset,
               .normal = normal,
               .intensity = std::min(intensity, 1.0f),
               .lastIndex = lastIndex};
    if (lastIndex != NoMark) {
        MarkSection& last = Section(lastIndex);
        Vec3 across = Normalized(Cross(section.pos - last.pos, normal));
        // A wheel that turns back must not twist its strip.
        if (last.lastIndex != NoMark && Dot(across, last.tangent) < 0.0f) across = -across;
        section.Spread(across, width);
        // A strip's first section has no direction until a second point arrives, so it gets its
        // edges here, before any quad uses them.
        if (last.lastIndex == NoMark) last.Spread(across, width);
    }
    updated = true;
    return txNumMarks++;
}

void Traxvel_Skidmarks::Clean() {
    txNumMarks = 0;
    updated = true;
}

void Traxvel_Skidmarks::OnLateFrame() {
    if (!std::exchange(updated, false)) return;
    vertices.clear();
    triangles.clear();
    for (int i = 0; i < std::min(txNumMarks, maxMarks); ++i) {
        const MarkSection& section = skidmarks[i];
        // With 1024 slots and 1030 marks laid, links to index 6 or lower are skipped, as slots 0
        // to 5 now hold newer sections.
        if (section.lastIndex == NoMark || section.lastIndex <= txNumMarks - maxMarks) continue;
        const MarkSection& last = Section(section.lastIndex);
        if (Distance(section.pos, last.pos) < LongestQuad) AppendQuad(last, section);
    }
    mesh->Set(vertices, triangles);
}

void Traxvel_Skidmarks::AppendQuad(const MarkSection& from, const MarkSection& to) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    const auto appendEnds = [this](const MarkSection& section, float along) {
        const Color32 shade = Colors::Black.WithAlpha(section.intensity);
        vertices.push_back({section.posl, section.normal, {0.0f, along}, shade});
        vertices.push_back({section.posr, section.normal, {1.0f, along}, shade});
    };
    appendEnds(from, 0.0f);
    appendEnds(to, 1.0f);
    // Corners 0 and 1 belong to `from`, 2 and 3 to `to`; the two triangles share the edge between
    // 1 and 2.
    for (const std::uint32_t corner : {0, 2, 1, 2, 3, 1}) triangles.push_back(first + corner);
}

}  // namespace Tarmavion

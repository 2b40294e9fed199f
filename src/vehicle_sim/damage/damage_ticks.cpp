/*
 * Moves meshes and wheels toward the targets that blows have stored, and back to their original
 * places on repair. The snapshots record those places once, by list index, and the damage steps
 * take them before they store a target. TickRepair runs before TickDamage in a frame; both go
 * through Approach, which jumps or eases according to the deformation mode. A repair goes on over
 * frames until everything is home.
 */
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/damage/damage.h"
#include "vehicle_sim/damage/detachable_part.h"
#include "vehicle_sim/lamps/light.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {

using namespace engine;

namespace {

constexpr float easingRate = 5.0f;     // per second
constexpr float easingSeconds = 1.0f;  // how long an eased deformation goes on

// Each triangle adds its unit normal to its three corners, so large and small faces weigh the
// same. Vertices that share a position but not an index keep separate normals, which preserves
// hard edges.
void RecalculateNormals(std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices) {
    for (Vertex& vertex : vertices) vertex.normal = {};
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]],
               &c = vertices[indices[i + 2]];
        const Vec3 face = Normalized(Cross(b.position - a.position, c.position - a.position));
        for (Vertex* corner : {&a, &b, &c}) corner->normal += face;
    }
    for (Vertex& vertex : vertices) vertex.normal = Normalized(vertex.normal);
}

}  // namespace

void Traxvel_Damage::SnapshotMeshes() {
    // Only entries beyond the current size are added, so a later call cannot mistake a dented
    // shape for the original.
    while (meshData.size() < meshFilters.size()) {
        const Ref<MeshRenderer>& filter = meshFilters[meshData.size()];
        // The entry is added even for a missing mesh, because meshData and meshFilters must share
        // their indices.
        std::vector<Displaced>& places = meshData.emplace_back();
        if (!filter || !filter->mesh) continue;

        // Other cars draw the same mesh, and must not get this one's dents.
        const Mesh& shared = *filter->mesh;
        filter->mesh =
            std::make_shared<Mesh>(shared.Vertices(), shared.Indices(), shared.SubMeshes());
        for (const Vertex& vertex : filter->mesh->Vertices()) {
            places.push_back({vertex.position, vertex.position});
        }
    }
}

void Traxvel_Damage::SnapshotWheels() {
    while (wheelData.size() < wheels.size()) {
        const Ref<Traxvel_WheelCollider>& wheel = wheels[wheelData.size()];
        // A missing wheel gets a zero entry as a placeholder, to keep the later wheels at their
        // own indices.
        const Vec3 position = wheel ? wheel->Owner().LocalPosition() : Vec3();
        wheelData.push_back({position, position});
    }
}

void Traxvel_Damage::TickDamage() {
    if (!carController || !txDeformingNow) return;

    if (meshDeformation) {
        for (size_t i = 0; i < meshData.size(); ++i) MoveVertices(i, &Displaced::damaged);
    }
    // A wheel added since the last snapshot has no target yet, hence the smaller of the two sizes.
    for (size_t i = 0; i < std::min(wheels.size(), wheelData.size()); ++i) {
        if (!wheels[i]) continue;
        Object& wheel = wheels[i]->Owner();
        wheel.SetLocalPosition(Approach(wheel.LocalPosition(), wheelData[i].damaged));
    }

    deformationDuration += Time::Delta();
    // Fast mode is done after one tick. Accurate mode goes on for about a second: at 0.02 s a
    // frame it closes a tenth of the gap each time, so after 50 frames roughly 0.5% is left.
    if (deformationMode == DeformationMode::Fast || deformationDuration > easingSeconds) {
        txDeformingNow = false;
        deformationDuration = 0.0f;
    }
}

void Traxvel_Damage::TickRepair() {
    if (!carController || !repairNow) return;

    // A tyre goes flat without any crash.
    for (const Ref<Traxvel_WheelCollider>& wheel : carController->AllWheelColliders()) {
        if (wheel) wheel->Inflate();
    }
    // With no crash damage and no lost wheel, the request ends here with just the tyres inflated.
    if (!repaired || carController->TxESPBroken) {
        // The meshes are moved before the && below; written inside it, one of the two repairs
        // could be skipped for a frame.
        const bool meshesHome = RepairMeshes();
        repaired = RepairWheels() && meshesHome;
        for (const Ref<Traxvel_DetachablePart>& part : detachableParts) {
            if (part) part->ProcessOnRepair();
        }
        for (const Ref<Traxvel_Light>& lamp : lights) {
            if (lamp) lamp->ProcessOnRepair();
        }
    }
    // In Accurate mode the request stays set until vertices and wheels are within tolerance, and
    // parts and lamps are told again on each of those frames.
    repairNow = !repaired;
}

bool Traxvel_Damage::RepairMeshes() {
    bool home = true;
    for (size_t i = 0; i < meshData.size(); ++i) {
        // A filter whose mesh is gone or was swapped counts as home, so it cannot hold up the
        // repair for good.
        if (!MoveVertices(i, &Displaced::original)) continue;
        const std::vector<Vertex>& vertices = meshFilters[i]->mesh->Vertices();
        for (size_t v = 0; v < vertices.size(); ++v) {
            // The target follows the vertex back. Otherwise TickDamage, if a deformation is still
            // running, would pull it into the dent again.
            meshData[i][v].damaged = vertices[v].position;
            home &= IsHome(meshData[i][v]);
        }
    }
    return home;
}

bool Traxvel_Damage::RepairWheels() {
    bool home = true;
    for (size_t i = 0; i < std::min(wheels.size(), wheelData.size()); ++i) {
        if (!wheels[i]) continue;
        Object& wheel = wheels[i]->Owner();
        // As with the meshes, the target moves along with the wheel, so TickDamage does not undo
        // the step.
        wheelData[i].damaged = Approach(wheel.LocalPosition(), wheelData[i].original);
        home &= IsHome(wheelData[i]);
        wheel.SetLocalPose({wheelData[i].damaged, Quat()});
        // This brings back a wheel that ProcessDetachWheel has hidden.
        wheel.SetActive(true);
    }
    // The flag is cleared on the first pass, even if wheels are still on their way; from then on a
    // false `repaired` keeps the repair going.
    carController->TxESPBroken = false;
    return home;
}

// `goal` chooses the field to move toward: TickDamage passes `damaged` and RepairMeshes passes
// `original`. The index must be valid for meshData, which is not checked here.
bool Traxvel_Damage::MoveVertices(size_t index, Vec3 Displaced::*goal) {
    if (index >= meshFilters.size() || !meshFilters[index]) return false;
    const MeshPtr& mesh = meshFilters[index]->mesh;
    const std::vector<Displaced>& places = meshData[index];
    // Places are matched to vertices by index, so a mesh with another vertex count cannot use this
    // snapshot.
    if (!mesh || mesh->Vertices().size() != places.size()) return false;

    std::vector<Vertex> vertices = mesh->Vertices();
    const std::vector<uint32_t> indices = mesh->Indices();
    const std::vector<SubMesh> subMeshes = mesh->SubMeshes();
    for (size_t v = 0; v < vertices.size(); ++v) {
        vertices[v].position = Approach(vertices[v].position, places[v].*goal);
    }
    if (recalculateNormals) RecalculateNormals(vertices, indices);
    mesh->Set(vertices, indices, subMeshes);
    return true;
}

Vec3 Traxvel_Damage::Approach(Vec3 from, Vec3 goal) const {
    if (deformationMode == DeformationMode::Fast) return goal;
    return Lerp(from, goal, Time::Delta() * easingRate);
}

bool Traxvel_Damage::IsHome(const Displaced& place) const {
    return Distance(place.damaged, place.original) < txMinimumVertDistanceForDamagedMesh;
}

}  // namespace Tarmavion

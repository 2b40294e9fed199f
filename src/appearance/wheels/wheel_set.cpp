/*
 * Measures a wheel model's size from its mesh and keeps one wheel library reachable during a run.
 * The library enters itself in a per-run slot when created, I() reads that slot, and destruction
 * empties it.
 */
#include "appearance/wheels/wheel_set.h"

#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"

namespace Tarmavion {

using namespace engine;

namespace {

struct LibraryRun {
    Ref<WheelLibrary> live;
};

}  // namespace

void WheelSpec::TryComputeCanonicalFromBounds() {
    if (canonicalDiameterMeters > 0.0f && canonicalWidthMeters > 0.0f) return;
    const auto* mesh = Owner().GetInChildren<MeshRenderer>(Inactive::Include);
    if (!mesh) return;
    const Vec3 size = glm::abs(mesh->LocalBounds().Size());
    float diameter = 0.0f, width = 0.0f;
    if (usesXYZ_As_WidthUpForward) {
        width = size.x;
        diameter = std::max(size.y, size.z);
    } else {
        // With no known axle, the smallest extent counts as the width: bounds of 0.7 by 0.25 by
        // 0.7 give a diameter of 0.7 and a width of 0.25.
        diameter = std::max({size.x, size.y, size.z});
        width = std::min({size.x, size.y, size.z});
    }
    if (canonicalDiameterMeters <= 0.0f) canonicalDiameterMeters = diameter;
    if (canonicalWidthMeters <= 0.0f) canonicalWidthMeters = width;
}

WheelLibrary* WheelLibrary::I() {
    return PerRun<LibraryRun>().live.Get();
}

WheelSetPtr WheelLibrary::GetSet(int index) const {
    if (index < 0 || index >= static_cast<int>(allSets.size())) return nullptr;
    return allSets[index];
}

void WheelLibrary::OnCreate() {
    LibraryRun& run = PerRun<LibraryRun>();
    if (run.live && run.live.Get() != this) {
        Owner().Destroy();
        return;
    }
    run.live = *this;
    Owner().KeepAcrossScenes();
}

void WheelLibrary::OnDestroy() {
    LibraryRun& run = PerRun<LibraryRun>();
    // A rejected duplicate is not the one in the slot, so its destruction leaves the first library
    // registered.
    if (run.live.Get() == this) run.live = {};
}

}  // namespace Tarmavion

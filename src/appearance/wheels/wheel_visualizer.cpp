/*
 * Swaps the wheel models on a car's four sockets and scales them to its wheel colliders.
 * ApplyWheelSet parks whatever the sockets hold, then FitWheel draws a wheel from the pool for
 * each socket, resets it, dresses it and sizes it. ShowOwnWheels goes back through the same pool.
 * Both end by asking the paint manager to refresh the wheel paint, since the renderers on the
 * sockets have changed by then.
 */
#include "appearance/wheels/wheel_visualizer.h"

#include <algorithm>

#include "appearance/paint/car_paint_manager.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {

using namespace engine;

namespace {

std::vector<std::vector<MaterialPtr>> MaterialsOf(const Object& wheel) {
    std::vector<std::vector<MaterialPtr>> materials;
    for (const Renderer* renderer : wheel.GetAllInChildren<Renderer>(Inactive::Include)) {
        materials.push_back(renderer->materials);
    }
    return materials;
}

void Dress(const Object& wheel, const std::vector<std::vector<MaterialPtr>>& materials) {
    const std::vector<Renderer*> renderers = wheel.GetAllInChildren<Renderer>(Inactive::Include);
    // Lists are matched to renderers by position, so this relies on the same walk order as
    // MaterialsOf; the shorter of the two ends the loop.
    for (size_t i = 0; i < renderers.size() && i < materials.size(); ++i) {
        renderers[i]->materials = materials[i];
    }
}

}  // namespace

void WheelPool::DespawnAllChildren(Object& socket) {
    // Collected first, because detaching a child below changes the list being walked.
    std::vector<Object*> children;
    for (Object& child : socket.Children()) children.push_back(&child);
    std::vector<Parked>& stack = parked[&socket];
    for (Object* child : children) {
        const auto was = shown.find(child);
        // A child absent from shown was not spawned by this pool, so its entry keeps a null model,
        // which marks it as the car's own wheel.
        Parked entry = was != shown.end() ? std::move(was->second) : Parked{};
        if (was != shown.end()) shown.erase(was);
        entry.wheel = *child;
        // Pose and active flag must be read before the wheel is switched off and detached;
        // RestoreOwnWheels puts both back.
        entry.localPose = child->LocalPose();
        entry.wasActive = child->ActiveSelf();
        child->SetActive(false);
        child->SetParent(nullptr, Keep::WorldPose);
        stack.push_back(std::move(entry));
    }
}

Object& WheelPool::Spawn(Object& socket, const TemplatePtr& model) {
    std::vector<Parked>& stack = parked[&socket];
    // A wheel destroyed while parked leaves an empty reference, which must go before an entry is
    // dereferenced below.
    std::erase_if(stack, [](const Parked& entry) { return !entry.wheel; });
    // The latest parked wheel of the same model; the car's own wheels are never handed out.
    const auto match = std::find_if(stack.rbegin(), stack.rend(), [&](const Parked& entry) {
        return entry.model && entry.model == model;
    });
    if (match != stack.rend()) {
        Parked entry = std::move(*match);
        // A reverse iterator's base lies one past its element, hence the extra step: for a match
        // at index 2, match.base() is index 3 and next(match).base() is index 2.
        stack.erase(std::next(match).base());
        Object& wheel = *entry.wheel;
        wheel.SetParent(&socket, Keep::LocalPose);
        Dress(wheel, entry.materials);
        wheel.SetActive(true);
        shown[&wheel] = std::move(entry);
        return wheel;
    }
    Object& wheel = model->Instantiate(&socket);
    // Materials are recorded here, before FitWheel can override them, so that a later reuse starts
    // from the model's own look.
    shown[&wheel] = {wheel, model, MaterialsOf(wheel)};
    return wheel;
}

void WheelPool::RestoreOwnWheels(Object& socket) {
    DespawnAllChildren(socket);
    std::vector<Parked>& stack = parked[&socket];
    std::erase_if(stack, [](const Parked& entry) { return !entry.wheel; });
    for (auto entry = stack.begin(); entry != stack.end();) {
        // Wheels made from a model stay parked for a later Spawn; only those with a null model go
        // back on the socket.
        if (entry->model) {
            ++entry;
            continue;
        }
        Object& wheel = *entry->wheel;
        wheel.SetParent(&socket, Keep::LocalPose);
        wheel.SetLocalPose(entry->localPose);
        wheel.SetActive(entry->wasActive);
        entry = stack.erase(entry);
    }
}

void WheelVisualizer::ShowOwnWheels() {
    for (const Ref<Object>& socket : sockets) {
        if (socket) pool.RestoreOwnWheels(*socket);
    }
    CarPaintManager* paint = Owner().GetInParents<CarPaintManager>();
    if (!paint) paint = Owner().GetInChildren<CarPaintManager>(Inactive::Include);
    if (paint) paint->RefreshWheelPaint();
}

void WheelVisualizer::ApplyWheelSet(const WheelSetPtr& set) {
    if (!set) {
        LogError("WheelVisualizer.ApplyWheelSet: WheelSet is null");
        return;
    }
    // Colliders and sockets are checked before anything is parked, so a refused call leaves the
    // car's wheels as they were.
    if (!frontLeftWC || !frontRightWC || !rearLeftWC || !rearRightWC) {
        LogError("WheelVisualizer: WheelColliders not assigned");
        return;
    }
    if (!frontLeftSocket || !frontRightSocket || !rearLeftSocket || !rearRightSocket) {
        LogError("WheelVisualizer: sockets not assigned");
        return;
    }
    sockets = {frontLeftSocket, frontRightSocket, rearLeftSocket, rearRightSocket};
    for (const Ref<Object>& socket : sockets) pool.DespawnAllChildren(*socket);

    const TemplatePtr& right = set->HasRightModel() ? set->rightModel : set->leftModel;
    FitWheel(frontLeftWC.Get(), frontLeftSocket.Get(), set->leftModel, false, true, *set);
    FitWheel(frontRightWC.Get(), frontRightSocket.Get(), right, true, true, *set);
    FitWheel(rearLeftWC.Get(), rearLeftSocket.Get(), set->leftModel, false, false, *set);
    FitWheel(rearRightWC.Get(), rearRightSocket.Get(), right, true, false, *set);

    CarPaintManager* paint = Owner().GetInParents<CarPaintManager>();
    if (!paint) paint = Owner().GetInChildren<CarPaintManager>(Inactive::Include);
    if (paint) paint->RefreshWheelPaint();
}

void WheelVisualizer::FitWheel(const Traxvel_WheelCollider* wheel, Object* socket,
                               const TemplatePtr& model, bool right, bool front,
                               const WheelSet& set) {
    if (!wheel || !socket || !model) return;
    Object& fitted = pool.Spawn(*socket, model);
    // A reused wheel still carries the offset and scale of its last fitting.
    fitted.SetLocalPose({});
    fitted.SetLocalScale(Vec3(1.0f));
    if (!set.overrideMaterials.empty()) {
        for (Renderer* renderer : fitted.GetAllInChildren<Renderer>(Inactive::Include)) {
            renderer->materials = set.overrideMaterials;
        }
    }
    WheelSpec& spec = fitted.GetOrAdd<WheelSpec>();
    // The spec stays on the pooled wheel and sizes already positive are kept, so a reused wheel
    // keeps its first measurement.
    spec.TryComputeCanonicalFromBounds();

    const CarWheelFitProfile defaults;
    const CarWheelFitProfile& profile = fitProfile ? *fitProfile : defaults;
    // Wanted diameter over model diameter: a radius of 0.35, a multiplier of 1 and a model 0.5
    // across give 0.7 / 0.5 = 1.4. The floor prevents a division by zero when no size was found.
    float diameter = 2.0f * wheel->WheelCollider().radius * profile.diameterMul /
                     std::max(0.0001f, spec.canonicalDiameterMeters);
    float width = profile.widthMul;
    if (fitProfile) {
        diameter = std::clamp(diameter, profile.minDiameterScale, profile.maxDiameterScale);
        width = std::clamp(width, profile.minWidthScale, profile.maxWidthScale);
    }
    // Only a left model standing in on the right side is mirrored, and only if its spec asks for
    // it: a width scale of 1.1 then becomes -1.1.
    const bool mirrored = right && !set.HasRightModel() && spec.mirrorRightByNegativeScaleX;
    fitted.SetLocalScale({mirrored ? -width : width, diameter, diameter});
    const float spacer = front ? profile.frontSpacerX : profile.rearSpacerX;
    fitted.SetLocalPosition(spec.localOffset + Vec3(spacer, 0.0f, 0.0f));
}

void WheelChangeKey::OnStart() {
    if (!viz) {
        if (auto* own = Owner().Get<WheelVisualizer>()) viz = *own;
    }
}

void WheelChangeKey::OnFrame() {
    if (Input::Pressed(Key::Space)) ShowNext();
}

void WheelChangeKey::ShowNext() {
    const WheelLibrary* library = WheelLibrary::I();
    if (!viz || !library || library->allSets.empty()) return;
    // The index moves before the set is shown, so from 0 with three sets the order is 1, 2, 0.
    index = (index + 1) % static_cast<int>(library->allSets.size());
    const WheelSetPtr set = library->GetSet(index);
    viz->ApplyWheelSet(set);
    LogInfo("Wheel set applied: {}", set->name);
}

}  // namespace Tarmavion

/*
 * Switches body-kit parts by activating one variant of a slot and deactivating the rest, then
 * records the index and tells listeners. ApplyVariant makes its checks before it touches an
 * object, so a refused index leaves the slot as it was. When a car starts, CarTuningAnchors walks
 * its slots and settles those whose index is still negative.
 */
#include "appearance/body_kit/tuning_anchor.h"

#include "appearance/siren/vehicle_sgu.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "wire/motion/sgu_catalog.h"

namespace Tarmavion {

using namespace engine;

namespace {

// An object counts as inside itself, because the walk starts at the object and not at its parent.
bool IsInside(const Object& object, const Object& root) {
    for (const Object* at = &object; at; at = at->Parent()) {
        if (at == &root) return true;
    }
    return false;
}

}  // namespace

Object& TuningAnchor::HierarchyRoot() const {
    Object* root = &Owner();
    while (root->Parent()) root = root->Parent();
    return *root;
}

void TuningAnchor::ApplyVariant(int index, Object* carRoot) {
    // An unavailable siren kit is not refused but becomes index 0, which then shows the stock part
    // or nothing, depending on hasDefaultPart.
    if (index != 0 && partType == TuningPartType::Sgu &&
        !QRX::Multiplayer::SguCatalog::IsAvailable(index)) {
        index = 0;
    }
    if (index == 0 && !hasDefaultPart) {
        const Object& root = HierarchyRoot();
        for (const Ref<Object>& variant : variants) {
            if (variant && IsInside(*variant, root)) variant->SetActive(false);
        }
        currentInstance = nullptr;
        return Finish(0);
    }

    // Without a default part, index 0 has already returned above, so index 1 means position 0
    // here; with one, index 1 means position 1.
    const int position = hasDefaultPart ? index : index - 1;
    if (position < 0 || position >= std::ssize(variants)) {
        return LogWarning("TuningAnchor({}): index {} is out of range", partName, index);
    }
    Object& root = carRoot ? *carRoot : HierarchyRoot();
    const Ref<Object>& chosen = variants[position];
    if (!chosen) {
        return LogWarning("TuningAnchor({}): variant slot {} is empty", partName, position);
    }
    if (!IsInside(*chosen, root)) {
        return LogWarning(
            "TuningAnchor({}): variant '{}' is not inside this car's template. Tuning objects must "
            "be placed under the car's template and assigned from there.",
            partName, chosen->Name());
    }
    // Entries outside this car are skipped, so that choosing a part here never shows or hides an
    // object elsewhere.
    for (int i = 0; i < std::ssize(variants); ++i) {
        if (variants[i] && IsInside(*variants[i], root)) variants[i]->SetActive(i == position);
    }
    currentInstance = chosen;
    Finish(index);
}

void TuningAnchor::RemoveCurrent() {
    for (const Ref<Object>& variant : variants) {
        if (variant) variant->SetActive(false);
    }
    currentInstance = nullptr;
    // For a slot with a default part, -1 means unset, so AutoApplyDefaultVariants would bring the
    // stock part back. Without one, 0 is already the index for showing nothing.
    Finish(hasDefaultPart ? -1 : 0);
}

// The index is stored before the signal is raised, so a listener that asks CurrentVariantIndex
// gets the new value.
void TuningAnchor::Finish(int index) {
    currentVariantIndex = index;
    VariantChanged.Raise(index);
}

void CarTuningAnchors::OnCreate() {
    // The siren kit brings a slot of its own to every car with a body kit.
    VehicleSgu::Ensure(this);
}

const std::vector<Ref<TuningAnchor>>& CarTuningAnchors::GetAnchors() {
    if (anchors.empty()) RefreshAnchorsFromChildren();
    return anchors;
}

void CarTuningAnchors::RefreshAnchorsFromChildren() {
    anchors.clear();
    for (TuningAnchor* anchor : Owner().GetAllInChildren<TuningAnchor>(Inactive::Include)) {
        anchors.emplace_back(*anchor);
    }
}

void CarTuningAnchors::AutoApplyDefaultVariants() {
    for (const Ref<TuningAnchor>& anchor : GetAnchors()) {
        // A slot that was given a variant before this runs has an index of 0 or more and keeps it.
        if (!anchor || anchor->variants.empty() || anchor->CurrentVariantIndex() >= 0) continue;
        if (anchor->hasDefaultPart) {
            anchor->ApplyVariant(0, &Owner());
        } else {
            anchor->RemoveCurrent();
        }
    }
}

}  // namespace Tarmavion

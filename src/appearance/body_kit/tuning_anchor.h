#pragma once

#include <string>
#include <vector>

#include "appearance/body_kit/tuning_part_type.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace Tarmavion {

/// One exchangeable part of a car's body kit: it shows one of the variant objects that the car
/// already holds and hides the others. Nothing is made or destroyed.
///
/// A variant index is what the save stores. With a default part, index i shows `variants[i]`;
/// without one, index 0 shows nothing and index i shows `variants[i - 1]`.
class TuningAnchor final : public engine::Component {
public:
    std::string partName = "FrontBumper";  ///< the slot's key in the save; also its title
    TuningPartType partType = TuningPartType::FrontBump;
    bool hasDefaultPart = true;  ///< the first variant is the car's stock part
    std::vector<engine::Ref<engine::Object>> variants;  ///< inside the car; may hold empty entries

    /// Raised with the new variant index.
    engine::Signal<int> VariantChanged;

    /// A null `carRoot` is the top of the slot's own hierarchy. A refused index changes nothing.
    void ApplyVariant(int index, engine::Object* carRoot = nullptr);
    /// Hides every variant.
    void RemoveCurrent();

    int CurrentVariantIndex() const { return currentVariantIndex; }
    engine::Object* CurrentInstance() const { return currentInstance.Get(); }

private:
    engine::Object& HierarchyRoot() const;
    void Finish(int index);

    engine::Ref<engine::Object> currentInstance;
    int currentVariantIndex = -1;  ///< -1 until one is applied
};

/// Lists a car's body-kit slots, and shows the stock parts of those that nothing else set.
class CarTuningAnchors final : public engine::Component {
public:
    std::vector<engine::Ref<TuningAnchor>> anchors;

    /// The list, gathered from the car when it is empty.
    const std::vector<engine::Ref<TuningAnchor>>& GetAnchors();
    /// Every slot under the car, inactive ones too, in the order of the tree.
    void RefreshAnchorsFromChildren();
    void AutoApplyDefaultVariants();

private:
    void OnCreate() override;
    void OnStart() override { AutoApplyDefaultVariants(); }
};

}  // namespace Tarmavion

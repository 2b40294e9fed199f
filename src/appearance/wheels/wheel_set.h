#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace Tarmavion {

/// A pair of wheel models, left and right, that a car can wear in place of its own.
struct WheelSet {
    std::string name;
    engine::TemplatePtr leftModel;
    engine::TemplatePtr rightModel;  ///< none: the left one serves both sides
    /// When given, every part of a fitted model wears exactly these.
    std::vector<engine::MaterialPtr> overrideMaterials;

    bool HasRightModel() const { return rightModel != nullptr; }
};
using WheelSetPtr = std::shared_ptr<const WheelSet>;

/// How a car kind sizes the wheels it is given. Scales are of the model's own size.
struct CarWheelFitProfile {
    float diameterMul = 1.0f;
    float widthMul = 1.0f;
    float frontSpacerX = 0.0f;  ///< metres outward
    float rearSpacerX = 0.0f;
    float minDiameterScale = 0.3f, maxDiameterScale = 3.0f;
    float minWidthScale = 0.3f, maxWidthScale = 3.0f;
};

/// The size of a wheel model at scale 1, for fitting it to any car.
class WheelSpec final : public engine::Component {
public:
    float canonicalDiameterMeters = 0.0f;  ///< 0: measured from the mesh
    float canonicalWidthMeters = 0.0f;
    engine::Vec3 localOffset{0.0f};
    bool mirrorRightByNegativeScaleX = false;
    bool usesXYZ_As_WidthUpForward = true;  ///< x is the axle

    /// Measures the sizes that are not yet positive from the first mesh under the model.
    void TryComputeCanonicalFromBounds();
};

/// All the wheel sets of the game, for the whole run; a car's save names a set by its place here.
class WheelLibrary final : public engine::Component {
public:
    std::vector<WheelSetPtr> allSets;
    /// The material that the sets' rims share; a car that repaints them names it as its rim paint.
    engine::MaterialPtr rimPaint;

    /// The live library, or null.
    static WheelLibrary* I();
    /// Null for a place outside the list.
    WheelSetPtr GetSet(int index) const;

private:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Tarmavion

#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/signal.h"
#include "engine/render/property_block.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

class DetailSwitch;

enum class RendererKind { Mesh, Particles, Line, Trail };
enum class ShadowCasting { Off, On, ShadowsOnly };

/// Anything that cameras draw: a mesh with one material for each of its sub-meshes.
class Renderer : public Component {
public:
    /// Renderers that all lie within `reach` metres of one object, such as the parts of a car. A
    /// view farther from that object than the reach plus a member's `maxDrawDistance` skips the
    /// member without placing it or working out its bounds, however its parts move.
    struct NearGroup {
        Ref<Object> anchor;
        float reach = 0.0f;
    };

    std::vector<MaterialPtr> materials;
    bool forcedOff = false;  ///< hides it, whether or not it is enabled
    ShadowCasting shadowCasting = ShadowCasting::On;
    bool receiveShadows = true;
    /// It is drawn while the camera's distance to its bounds is in this range, in metres. Two
    /// renderers that share a limit make two levels of detail. The quality level scales both.
    float minDrawDistance = 0.0f;
    float maxDrawDistance = Infinity;
    std::shared_ptr<const NearGroup> nearGroup;
    /// For one level of a piece drawn at several levels of detail: it is drawn while the switch,
    /// which it shares with the other levels, picks `detailLevel`.
    std::shared_ptr<DetailSwitch> detailSwitch;
    int detailLevel = 0;
    int sortingOrder = 0;  ///< within a transparent queue, higher draws later
    /// Tells that it stays where it is, so that its shadow may be kept from frame to frame. The
    /// kept shadow is drawn again whenever what it holds moves or changes all the same.
    bool isStatic = false;
    /// Values that replace the materials' for this renderer alone.
    PropertyBlock overrides;
    /// Set while a `MergedRenderer` draws this one's mesh in its place, which it does for each
    /// camera that sees all of these layers.
    LayerMask mergedForLayers = 0;
    /// Raised for each camera that sees it, before that camera draws anything.
    Signal<Camera&> aboutToDraw;

    void SetMaterial(MaterialPtr material) { materials.assign(1, std::move(material)); }
    /// The first slot's material, or null.
    MaterialPtr GetMaterial() const { return materials.empty() ? nullptr : materials.front(); }
    /// Values for one material slot, which come before `overrides`.
    PropertyBlock& SlotOverrides(size_t slot);
    const PropertyBlock* FindSlotOverrides(size_t slot) const;

    virtual RendererKind Kind() const = 0;
    /// Both are right at once after a move or a change, enabled or not.
    virtual Bounds LocalBounds() const;
    virtual Bounds WorldBounds() const = 0;

    /// What a camera draws: the mesh once at each placement, within its world bounds.
    struct Geometry {
        const Mesh* mesh = nullptr;
        std::span<const Mat4> placements;
        std::span<const Bounds> bounds;  ///< may be left empty for a single placement
    };
    virtual Geometry GeometryFor(const Camera& camera) = 0;
    /// The renderer whose materials and values draw this one's geometry.
    virtual const Renderer& Look() const { return *this; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    static Geometry InWorldSpace(const Mesh& mesh);

private:
    friend class RenderScene;

    std::vector<PropertyBlock> slotOverrides;
    size_t sceneIndex = 0;
};

}  // namespace engine

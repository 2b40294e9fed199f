#pragma once

#include "engine/core/color.h"
#include "engine/render/property_block.h"
#include "engine/scene/component.h"
#include "engine/ui/graphics/mesh_modifier.h"

namespace engine {
class Renderer;
}

namespace Tarmavion::Career {

/// Tints the career's character, so that he stands apart from the people in the street, without
/// changing the material he shares with them.
class CareerNpcColor final : public engine::Component {
public:
    engine::Ref<engine::Renderer> targetRenderer;
    engine::Color color = engine::Colors::White;

    /// Tints the renderer now, as enabling does.
    void Apply();

private:
    void OnEnable() override { Apply(); }
    void OnDisable() override { Restore(); }
    void Restore();

    engine::Ref<engine::Renderer> bound;
    engine::PropertyBlock originalBlock;
};

/// Shades a panel from its top colour down to its bottom one.
class CareerPanelGradient final : public engine::ui::MeshModifier {
public:
    engine::Color top{0.12f, 0.13f, 0.145f, 0.98f};
    engine::Color bottom{0.055f, 0.06f, 0.07f, 0.98f};

    void ModifyMesh(engine::ui::ShapeMesh& mesh, const engine::Rect& rect) override;
};

}  // namespace Tarmavion::Career

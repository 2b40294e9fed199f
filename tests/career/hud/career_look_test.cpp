/*
 * Tests two small visual pieces: a gradient that recolours the vertices of a UI mesh by their
 * height in a rectangle, and a component that tints one renderer through its overrides and leaves
 * the shared material alone.
 */
#include "career/hud/career_look.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/graphics/shape_mesh.h"
#include "support/world_test.h"

namespace Tarmavion::Career {
namespace {

using namespace engine;

class CareerLook : public support::WorldTest {};

TEST_F(CareerLook, TheGradientRunsFromTheBottomColourUpToTheTopOne) {
    CareerPanelGradient gradient;
    ui::ShapeMesh mesh;
    mesh.AddVertex({0, -50}, Colors::White);
    mesh.AddVertex({0, 50}, Colors::White);
    mesh.AddVertex({0, 0}, Colors::White);
    // The rectangle starts at y = -50 and is 100 high, so the vertices at -50, 50 and 0 lie at 0,
    // 1 and 0.5 of the gradient.
    gradient.ModifyMesh(mesh, {0, -50, 100, 100});
    EXPECT_NEAR(mesh.vertices[0].color.r, 14.0f / 255.0f, 1e-6f);  // 0.055 in a byte
    EXPECT_NEAR(mesh.vertices[1].color.b, 37.0f / 255.0f, 1e-6f);  // 0.145 in a byte
    EXPECT_NEAR(mesh.vertices[2].color.g, 24.0f / 255.0f, 1e-6f);  // halfway, 0.095

    // A height of zero cannot be divided by. The mesh still carries the first gradient, so plain
    // bottom blue also shows that colours are replaced, not multiplied.
    gradient.ModifyMesh(mesh, {0, 0, 100, 0});
    EXPECT_NEAR(mesh.vertices[1].color.b, 18.0f / 255.0f, 1e-6f);  // no height: all bottom
}

TEST_F(CareerLook, TheTintIsTheRenderersOwnAndGoesWithTheComponent) {
    Object& person = Object::Create("Person");
    const MaterialPtr shared = Material::Lit(Colors::White);
    auto& body = person.Add<MeshRenderer>();
    body.SetMaterial(shared);
    // An override that is not the tint's, to show that disabling the tint removes its own entry
    // and no other.
    body.overrides.SetFloat("_Glossiness", 0.4f);

    auto& tint = person.AddWith<CareerNpcColor>([&](CareerNpcColor& look) {
        look.targetRenderer = body;
        look.color = Color::Hex(0xFFCC88);
    });
    EXPECT_EQ(body.overrides.GetColor("_Color"), Color::Hex(0xFFCC88));
    EXPECT_EQ(shared->GetColor("_Color"), Colors::White);

    tint.SetEnabled(false);
    EXPECT_EQ(body.overrides.Find("_Color"), nullptr);
    EXPECT_FLOAT_EQ(body.overrides.GetFloat("_Glossiness"), 0.4f);
}

}  // namespace
}  // namespace Tarmavion::Career

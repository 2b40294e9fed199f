#pragma once

#include "engine/render/mesh_builder.h"
#include "procedural/city/plan/outline.h"

/// Raises figures on the ground into meshes. None makes a face that nobody can see.
namespace Tarmavion::Content::City {

using engine::Color;
using engine::MeshBuilder;

/// A level face.
void Fill(MeshBuilder& mesh, const Outline& outline, float y);
/// The surface between an outline and another on its right.
void Band(MeshBuilder& mesh, const Outline& outer, float outerY, const Outline& inner,
          float innerY);
/// An upright face that is seen from the left of the way from `from` to `to`.
void Upright(MeshBuilder& mesh, Vec2 from, Vec2 to, float bottom, float top);
void Sides(MeshBuilder& mesh, const Path& path, float bottom, float top);
/// Sides and a top.
void Prism(MeshBuilder& mesh, const Outline& outline, float bottom, float top);
/// A level strip along a path.
void Ribbon(MeshBuilder& mesh, const Path& path, float width, float y = 0.0f);
void Dashes(MeshBuilder& mesh, const Path& path, float width, float dash, float period);
/// Draws a profile of (metres to the right, height) points, given from left to right, along a path.
void Sweep(MeshBuilder& mesh, const Path& path, engine::ListOf<Vec2> profile);
/// A roof over a rectangle about `eaves`, with its ridge along x. The ridge stops `hip` short of
/// each end; with none, the gables are `gableColor`.
void Roof(MeshBuilder& mesh, Vec3 eaves, Vec2 size, float rise, float hip, Color color,
          Color gableColor);
/// A square lattice girder.
void Truss(MeshBuilder& mesh, Vec3 from, Vec3 to, float width);
/// A pointed or round-topped opening on a wall that faces +z, standing on `foot`.
void Arch(MeshBuilder& mesh, Vec3 foot, Vec2 size, bool pointed);

}  // namespace Tarmavion::Content::City

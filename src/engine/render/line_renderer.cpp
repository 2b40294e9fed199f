/*
 * Builds a strip of quads through a row of points, anew for each camera that asks, since its sides
 * depend on where the eye is. The derived classes supply the points through PointCount and
 * WorldPoint: a line from its own list, a trail from samples that it ages and extends in each late
 * frame.
 */
#include "engine/render/line_renderer.h"

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"

namespace engine {

void RibbonRenderer::OnCreate() {
    static const MaterialPtr plain = Material::Create("Particle");
    if (materials.empty()) SetMaterial(plain);
}

Bounds RibbonRenderer::WorldBounds() const {
    if (PointCount() == 0) return {Owner().Position(), Vec3(0.0f)};
    Bounds bounds{WorldPoint(0), Vec3(0.0f)};
    for (size_t i = 1; i < PointCount(); ++i) bounds.Encapsulate(WorldPoint(i));
    // Padded on each axis, as the band may be turned any way.
    bounds.extents += std::max(startWidth, endWidth) * 0.5f;
    return bounds;
}

Renderer::Geometry RibbonRenderer::GeometryFor(const Camera& camera) {
    const size_t count = PointCount();
    if (count < 2) return {};
    // A closed row repeats its first point at the end, so a triangle has four. The seam then takes
    // its neighbours from across it, at count - 2 and 1, and both ends meet at the same angle.
    const bool closed = count > 3 && WorldPoint(0) == WorldPoint(count - 1);
    const Mat4 view = glm::inverse(camera.WorldToCamera());

    sprites.Begin();
    Vertex lastLeft, lastRight;
    for (size_t i = 0; i < count; ++i) {
        const Vec3 point = WorldPoint(i);
        const Vec3 before = WorldPoint(i > 0 ? i - 1 : closed ? count - 2 : 0);
        const Vec3 after = WorldPoint(i + 1 < count ? i + 1 : closed ? 1 : i);
        // The inverse view matrix holds the camera's backward axis in column 2 and its position in
        // column 3. Without perspective the direction to the eye is the same everywhere.
        const Vec3 toEye = camera.orthographic ? Vec3(view[2]) : Vec3(view[3]) - point;
        const Vec3 facing = faceCamera ? Normalized(toEye) : Owner().Up();
        const Vec3 along = Normalized(point - before) + Normalized(after - point);

        // Goes by index, not length: the third of five points is at 0.5 however they are spaced.
        const float share = float(i) / (count - 1);
        const Vec3 side =
            Normalized(Cross(facing, along)) * Lerp(startWidth, endWidth, share) * 0.5f;
        const Color32 color = Lerp(startColor, endColor, share);
        const Vertex left{point - side, facing, {share, 0}, color};
        const Vertex right{point + side, facing, {share, 1}, color};
        if (i > 0) sprites.AddQuad(lastLeft, left, right, lastRight);
        lastLeft = left;
        lastRight = right;
    }
    return InWorldSpace(sprites.Finish());
}

size_t LineRenderer::PointCount() const {
    return points.size() + (loop && points.size() > 2 ? 1 : 0);
}

Vec3 LineRenderer::WorldPoint(size_t index) const {
    // Wraps the extra index of a loop: with 3 points, index 3 is point 0 again.
    const Vec3 point = points[index % points.size()];
    return worldSpace ? point : Owner().TransformPoint(point);
}

Vec3 TrailRenderer::WorldPoint(size_t index) const {
    // Index 0 is the newest sample, which is stored last.
    return samples[samples.size() - 1 - index].position;
}

void TrailRenderer::OnLateFrame() {
    // Runs even when not emitting, so that a trail left behind still fades out.
    for (Sample& sample : samples) sample.age += Time::Delta();
    std::erase_if(samples, [&](const Sample& sample) { return sample.age > lifetime; });
    if (std::exchange(wasEmitting, emitting) != emitting && emitting) Clear();
    if (!emitting) return;

    // The newest sample rides with the object until it is far enough from the one before.
    const Vec3 position = Owner().Position();
    // The size test must come first, as WorldPoint(1) needs two samples. Once the gap is reached,
    // the riding sample stays where it is and a new one takes over.
    if (samples.size() < 2 || Distance(WorldPoint(0), WorldPoint(1)) >= minPointDistance) {
        samples.emplace_back();
    }
    samples.back() = {position, 0.0f};
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    Clear();
}

}  // namespace engine

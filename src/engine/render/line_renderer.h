#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_mesh.h"

namespace engine {

/// A band through a row of points, turned to the camera. Without a material it is plainly coloured.
class RibbonRenderer : public Renderer {
public:
    float startWidth = 0.1f;  ///< metres
    float endWidth = 0.1f;    ///< metres
    Color startColor = Colors::White;
    Color endColor = Colors::White;
    bool faceCamera = true;  ///< off lays it flat, facing the object's up axis

    Bounds WorldBounds() const override;
    Geometry GeometryFor(const Camera& camera) override;

protected:
    virtual size_t PointCount() const = 0;
    virtual Vec3 WorldPoint(size_t index) const = 0;

private:
    void OnCreate() override;

    SpriteMesh sprites;
};

/// A line through given points.
class LineRenderer final : public RibbonRenderer {
public:
    std::vector<Vec3> points;
    bool worldSpace = true;
    bool loop = false;

    RendererKind Kind() const override { return RendererKind::Line; }

private:
    size_t PointCount() const override;
    Vec3 WorldPoint(size_t index) const override;
};

/// A line that its object leaves behind; it starts at the object.
class TrailRenderer final : public RibbonRenderer {
public:
    bool emitting = true;           ///< switching it on begins a new trail
    float lifetime = 0.5f;          ///< seconds of game time
    float minPointDistance = 0.1f;  ///< metres

    void Clear() { samples.clear(); }
    size_t PointCount() const override { return samples.size(); }
    RendererKind Kind() const override { return RendererKind::Trail; }

private:
    struct Sample {
        Vec3 position;
        float age;
    };

    void OnLateFrame() override;
    void OnDisable() override;
    Vec3 WorldPoint(size_t index) const override;

    std::vector<Sample> samples;  ///< oldest first
    bool wasEmitting = false;
};

}  // namespace engine

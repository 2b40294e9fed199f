#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace Tarmavion {

/// Draws the latest tyre marks on one kind of ground, as the mesh of the renderer beside it.
class Traxvel_Skidmarks final : public engine::Component {
public:
    static constexpr int NoMark = -1;

    int maxMarks = 1024;
    float groundOffset = 0.02f;  ///< metres above the ground
    float minDistance = 0.1f;    ///< m²; a point nearer to the last one lays nothing

    /// Extends the strip that ends at `lastIndex`, or begins one, and returns its new end.
    int AttachSkidMark(engine::Vec3 position, engine::Vec3 normal, float intensity, float width,
                       int lastIndex);
    void Clean();

private:
    /// One line across a track.
    struct MarkSection {
        engine::Vec3 pos, normal, tangent;
        engine::Vec3 posl, posr;
        float intensity = 0.0f;
        int lastIndex = NoMark;

        void Spread(engine::Vec3 across, float width);
    };

    void OnCreate() override;
    void OnLateFrame() override;

    MarkSection& Section(int index) { return skidmarks[index % skidmarks.size()]; }
    void AppendQuad(const MarkSection& from, const MarkSection& to);

    std::vector<MarkSection> skidmarks;  ///< a ring
    int txNumMarks = 0;                  ///< laid since the last clean
    bool updated = false;
    engine::MeshPtr mesh;
    std::vector<engine::Vertex> vertices;
    std::vector<std::uint32_t> triangles;
};

}  // namespace Tarmavion

#pragma once

#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/gl/frame_uniforms.h"
#include "engine/render/gl/objects.h"
#include "engine/render/gl/program.h"
#include "engine/render/mesh.h"
#include "engine/render/overlay.h"

namespace engine::gl {

/// What the renderer adds to a shader for one draw.
struct Features {
    bool shadows = false;
    bool softShadows = false;
    int pixelLamps = 0;
    bool vertexLamps = false;
};

/// What a draw changes about its material.
struct DrawOptions {
    const PropertyBlock* overrides[2] = {};  ///< the first comes first
    const Texture* mainTexture = nullptr;
    Features features;
    bool mirrored = false;
};

/// Keeps the assets' copies on the graphics device, and draws with them.
class Device {
public:
    Device();
    ~Device();

    const std::string& Name() const { return name; }
    bool IsSoftware() const { return software; }
    int MaxSamples() const { return maxSamples; }
    int DrawCalls() const { return drawCalls; }
    int Triangles() const { return triangles; }
    int ResidentAssets() const { return static_cast<int>(resources.size()); }

    /// Restarts the counts and frees the copies of assets that are gone.
    void BeginFrame();

    void SetFrame(const FrameUniforms& uniforms);
    /// Sets the shader, values and state of the draws that follow. Null if the shader is broken,
    /// or if a warm-up leaves the draw for a later frame.
    const Program* Use(const Material& material, const DrawOptions& options = {});
    void BindTexture(int unit, const Texture& texture);
    Destination DestinationOf(const RenderTexture& texture);
    /// Tells that a render texture holds a new picture.
    void FinishDrawingTo(const RenderTexture& texture);
    void Clear(const Destination& destination, const Color* color, bool depth);

    /// Sets the placements that `DrawMesh` picks from: three matrix rows for each.
    void SetPlacements(std::span<const Vec4> rows);
    void DrawMesh(const Mesh& mesh, SubMesh part, int firstPlacement, int placementCount);
    void DrawOverlay(const OverlayMesh& mesh, SubMesh part);
    void DrawFullScreen();

private:
    struct TextureCopy;

    /// The copy that `slot` holds, made afresh if it has none on this device.
    template <class Copy>
    Copy& CopyIn(GpuSlot& slot) {
        if (!slot.resource || !slot.resource->copy) {
            slot.resource = resources.emplace_back(std::make_shared<Resource>());
            slot.resource->copy = std::make_unique<Copy>();
            slot.stale = true;
        }
        return static_cast<Copy&>(*slot.resource->copy);
    }

    /// False for a draw that needs first-time work which the warm-up leaves for a later frame.
    bool MayDraw(const Material& material, const DrawOptions& options);
    Program& ProgramFor(const Material& material, const DrawOptions& options);
    TextureCopy& Upload(const Texture& texture);
    void DrawIndexed(SubMesh part, int copies);

    std::string name;
    bool software = false;
    int maxSamples = 1;
    int maxAnisotropy = 1;
    int drawCalls = 0;
    int triangles = 0;
    int trianglesAtFlush = 0;
    std::vector<std::shared_ptr<Resource>> resources;
    std::unordered_set<uint64_t> drawnKinds;
    Buffer frame;
    Buffer placements;
    VertexArray noVertices;
};

}  // namespace engine::gl

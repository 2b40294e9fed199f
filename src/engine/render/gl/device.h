#pragma once

#include <array>
#include <chrono>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/gl/frame_uniforms.h"
#include "engine/render/gl/objects.h"
#include "engine/render/gl/program.h"
#include "engine/render/mesh.h"
#include "engine/render/overlay.h"
#include "engine/render/render_pass.h"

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
    /// Into a kept picture of the overlay, whose alpha tells how much of what lies behind still
    /// shows; see `BlendsIntoLayer`.
    bool intoLayer = false;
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
    const PassFigures& Figures(RenderPass pass) const { return figures[static_cast<int>(pass)]; }
    /// Waits for the device at each change of pass, so that each is timed apart.
    void MeasurePasses(bool on) { measuring = on; }
    /// Tells which part of the frame the draws that follow belong to.
    void BeginPass(RenderPass pass);
    /// Closes the timing of the frame's last pass.
    void EndFrame();
    int ResidentAssets() const { return static_cast<int>(resources.size()); }
    /// How many kinds of draw the driver has been asked to prepare its code for.
    int DrawKinds() const { return static_cast<int>(drawnKinds.size()); }
    /// Grows with each draw that a warm-up left for a later frame.
    int LeftOutDraws() const { return leftOutDraws; }

    /// Restarts the counts and frees the copies of assets that are gone.
    void BeginFrame();

    void SetFrame(const FrameUniforms& uniforms);
    /// Sets the shader, values and state of the draws that follow. Null if the shader is broken,
    /// or if a warm-up leaves the draw for a later frame.
    const Program* Use(const Material& material, const DrawOptions& options = {});
    /// Whether drawing with the material into a kept picture, and then laying that over the
    /// screen with premultiplied alpha, gives what drawing it straight onto the screen would.
    /// So it does for blending that only adds or lays over; not for multiplying or opaque draws.
    bool BlendsIntoLayer(const Material& material, const DrawOptions& options = {}) const;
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

    void CloseTiming();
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
    int leftOutDraws = 0;
    std::array<PassFigures, RenderPassCount> figures;
    RenderPass pass = RenderPass::Solid;
    bool measuring = false;
    std::chrono::steady_clock::time_point passStart;
    std::vector<std::shared_ptr<Resource>> resources;
    std::unordered_set<uint64_t> drawnKinds;
    Buffer frame;
    Buffer placements;
    VertexArray noVertices;
};

}  // namespace engine::gl

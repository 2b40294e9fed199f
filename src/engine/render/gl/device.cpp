/*
 * Keeps vertex layouts and buffers on the GL device for the meshes it is handed, draws them and
 * counts the work of each pass. A mesh's copy is made at its first draw through CopyIn, filled
 * when its stale flag is set and reused after that. BeginFrame comes first in a frame, since it
 * zeroes the counters that DrawIndexed and DrawFullScreen add to and drops the copies of assets
 * that are gone. SetPlacements has to precede the DrawMesh calls that read its rows.
 */
#include "engine/render/gl/device.h"

#include <GLES2/gl2ext.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine::gl {
namespace {

struct MeshCopy : AssetCopy {
    VertexArray layout;
    Buffer vertices;
    Buffer indices;
};

// A mesh vertex takes attributes 0 to 3, so the three rows of a placement take 4 to 6.
constexpr GLuint FirstPlacementAttribute = 4;
constexpr int TrianglesPerFlush = 10'000;

std::string_view DriverText(GLenum what) {
    const auto* text = reinterpret_cast<const char*>(glGetString(what));
    // glGetString answers null on an error, and a string_view must not be built from null.
    return text ? text : "";
}

/// A software renderer allocates megabytes for each frame's triangles and frees them again. If the
/// heap hands them back to the system in between, page faults make a triangle five times dearer.
void KeepFreedMemory() {
#ifdef __GLIBC__
    // Up to 128 MiB of free memory stays at the top of the heap. Blocks below 1 MiB come from that
    // heap instead of a mapping of their own, which would go back to the system when freed.
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

const void* AsPointer(size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

template <class V>
void Upload(MeshCopy& copy, const std::vector<V>& vertices, const std::vector<uint32_t>& indices) {
    // The copy's layout must be bound already, because the binding of the index buffer is stored
    // in it. The vertex buffer stays bound for DescribeVertex, whose pointers refer to whichever
    // buffer is bound at the time.
    glBindBuffer(GL_ARRAY_BUFFER, copy.vertices);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(V), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(),
                 GL_STATIC_DRAW);
}

/// Describes the given fields of a vertex as attributes 0, 1, 2 and so on.
template <class V, class... Fields>
void DescribeVertex(Fields V::*... fields) {
    const V sample;
    GLuint index = 0;
    const auto describe = [&]<class Field>(const Field& field) {
        constexpr bool Bytes = std::is_same_v<Field, Color32>;
        const auto offset =
            reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&sample);
        glEnableVertexAttribArray(index);
        // Three floats give 12 / 4 = 3 components. A Color32 is sent as four bytes scaled to 0 to
        // 1, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(index++, Bytes ? 4 : sizeof(Field) / sizeof(float),
                              Bytes ? GL_UNSIGNED_BYTE : GL_FLOAT, Bytes, sizeof(V),
                              AsPointer(offset));
    };
    (describe(sample.*fields), ...);
}

}  // namespace

Device::Device() : name(DriverText(GL_RENDERER)) {
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    software = name.starts_with("llvmpipe") || name.starts_with("softpipe");
    if (software) KeepFreedMemory();
    // Without the extension maxAnisotropy stays 1, which BindTexture takes as a sign not to touch
    // that parameter.
    if (DriverText(GL_EXTENSIONS).find("filter_anisotropic") != std::string_view::npos) {
        glGetIntegerv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
    }
    glDisable(GL_DITHER);
    glDepthFunc(GL_LEQUAL);
    // Rows are packed without padding. At GL's default of 4, a single-channel row 5 texels wide
    // would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

Device::~Device() {
    // Assets may outlive the device and still share these resources. Emptying them frees the GL
    // objects now, and CopyIn makes a new copy wherever it finds a resource without one.
    for (const std::shared_ptr<Resource>& resource : resources) resource->copy.reset();
}

void Device::BeginFrame() {
    drawCalls = triangles = trianglesAtFlush = 0;
    figures = {};
    pass = RenderPass::Solid;
    if (measuring) {
        // Waits for earlier work, so that it is not charged to the first pass.
        glFinish();
        passStart = std::chrono::steady_clock::now();
    }
    // A count of one means that only this list still holds the resource, so its asset is gone.
    std::erase_if(resources, [](const auto& resource) { return resource.use_count() == 1; });
}

void Device::BeginPass(RenderPass next) {
    if (measuring && next != pass) CloseTiming();
    pass = next;
}

void Device::EndFrame() {
    if (measuring) CloseTiming();
}

void Device::CloseTiming() {
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    // Adds to the figure, since a frame may come back to a pass that it has left.
    figures[static_cast<int>(pass)].milliseconds +=
        std::chrono::duration<double, std::milli>(now - passStart).count();
    passStart = now;
}

void Device::Clear(const Destination& destination, const Color* color, bool depth) {
    destination.Bind();
    glEnable(GL_SCISSOR_TEST);
    glScissor(destination.x, destination.y, destination.width, destination.height);
    if (color) glClearColor(color->r, color->g, color->b, color->a);
    // glClear obeys the depth mask, which the last material may have left off.
    glDepthMask(GL_TRUE);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
    glDisable(GL_SCISSOR_TEST);
}

void Device::SetFrame(const FrameUniforms& uniforms) {
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, frame);
    glBufferData(GL_UNIFORM_BUFFER, sizeof uniforms, &uniforms, GL_STREAM_DRAW);
}

void Device::SetPlacements(std::span<const Vec4> rows) {
    glBindBuffer(GL_ARRAY_BUFFER, placements);
    glBufferData(GL_ARRAY_BUFFER, rows.size_bytes(), rows.data(), GL_STREAM_DRAW);
}

void Device::DrawMesh(const Mesh& mesh, SubMesh part, int firstPlacement, int placementCount) {
    MeshCopy& copy = CopyIn<MeshCopy>(mesh.Gpu());
    glBindVertexArray(copy.layout);
    // CopyIn has to run first, since it sets the flag for a new copy. The exchange then clears it,
    // so the upload happens once.
    if (std::exchange(mesh.Gpu().stale, false)) {
        gl::Upload(copy, mesh.Vertices(), mesh.Indices());
        DescribeVertex(&Vertex::position, &Vertex::uv, &Vertex::color, &Vertex::normal);
    }

    glBindBuffer(GL_ARRAY_BUFFER, placements);
    for (GLuint row = 0; row < 3; ++row) {
        const GLuint attribute = FirstPlacementAttribute + row;
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
        // The layout remembers these pointers, but the first placement differs between draws, so
        // they are set each time. Placement 2, row 1 starts at (3 * 2 + 1) * 16 = 112 bytes.
        glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, 3 * sizeof(Vec4),
                              AsPointer((3 * firstPlacement + row) * sizeof(Vec4)));
    }
    DrawIndexed(part, placementCount);
}

void Device::DrawOverlay(const OverlayMesh& mesh, SubMesh part) {
    // Skips a part that reaches past the indices. The mesh stays stale in that case, and a later
    // valid draw uploads it.
    if (size_t{part.firstIndex} + part.indexCount > mesh.indices.size()) return;
    MeshCopy& copy = CopyIn<MeshCopy>(mesh.gpu);
    glBindVertexArray(copy.layout);
    if (std::exchange(mesh.gpu.stale, false)) {
        using V = OverlayVertex;
        gl::Upload(copy, mesh.vertices, mesh.indices);
        DescribeVertex(&V::position, &V::uv, &V::color, &V::data0, &V::data1, &V::data2);
    }
    DrawIndexed(part, 1);
}

void Device::DrawIndexed(SubMesh part, int copies) {
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                            AsPointer(part.firstIndex * sizeof(uint32_t)), copies);
    ++drawCalls;
    // A part of 36 indices drawn 10 times counts as 36 / 3 * 10 = 120 triangles.
    triangles += static_cast<int>(part.indexCount / 3) * copies;
    PassFigures& counted = figures[static_cast<int>(pass)];
    ++counted.drawCalls;
    counted.triangles += static_cast<int>(part.indexCount / 3) * copies;

    // Until a flush, a software renderer's other threads wait idle while this one does vertices.
    if (software && triangles - trianglesAtFlush > TrianglesPerFlush) {
        trianglesAtFlush = triangles;
        glFlush();
    }
}

void Device::DrawFullScreen() {
    glBindVertexArray(noVertices);
    // No vertex array is enabled, so the vertex shader has to work out the three corners from the
    // vertex number.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
    ++figures[static_cast<int>(pass)].drawCalls;
}

}  // namespace engine::gl

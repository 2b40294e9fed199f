/*
 * Keeps textures and multisampled framebuffers for reuse, one entry for each mix of width, height,
 * sample count and index. Both getters go through EntryFor, which finds or adds the entry and
 * marks it as used, and they make the GPU objects on the first request. BeginFrame ages all
 * entries and drops the idle ones.
 */
#include "engine/render/gl/scratch_targets.h"

namespace engine::gl {
namespace {

// An entry survives ten calls of BeginFrame without use and goes at the eleventh.
constexpr int MaxIdleFrames = 10;

}  // namespace

// The entries are in a list, so the reference stays valid while others are added or removed.
ScratchTargets::Entry& ScratchTargets::EntryFor(const Key& key) {
    const auto known = std::ranges::find(entries, key, &Entry::key);
    Entry& entry = known != entries.end() ? *known : entries.emplace_back();
    entry.key = key;
    entry.idleFrames = 0;
    return entry;
}

RenderTexture& ScratchTargets::TextureOf(int width, int height, int index) {
    Entry& entry = EntryFor({width, height, 1, index});
    return entry.texture ? *entry.texture : entry.texture.emplace(width, height);
}

Destination ScratchTargets::Multisampled(int width, int height, int samples) {
    Entry& entry = EntryFor({width, height, samples, 0});
    if (!entry.buffers) {
        const auto attach = [&](GLenum attachment, GLuint buffer, GLenum format) {
            glBindRenderbuffer(GL_RENDERBUFFER, buffer);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
        };
        const SampleBuffers& buffers = entry.buffers.emplace();
        glBindFramebuffer(GL_FRAMEBUFFER, buffers.framebuffer);
        attach(GL_COLOR_ATTACHMENT0, buffers.color, GL_RGBA8);
        attach(GL_DEPTH_ATTACHMENT, buffers.depth, GL_DEPTH_COMPONENT24);
    }
    return {entry.buffers->framebuffer, 0, 0, width, height};
}

void ScratchTargets::BeginFrame() {
    for (Entry& entry : entries) ++entry.idleFrames;
    entries.remove_if([](const Entry& entry) { return entry.idleFrames > MaxIdleFrames; });
}

}  // namespace engine::gl

/*
 * Draws the flares of lenses and lights as sprites, fading each with whether its source can be
 * seen. Draw hands each source to Add, which projects it, updates its Sight and adds sprites at
 * the current strength. AskWhichAreClear then reads finished occlusion queries and starts new ones
 * for later frames. The inView flag links these steps: Add sets it, Draw forgets the sights
 * without it, and AskWhichAreClear clears it for the next frame.
 */
#include "engine/render/gl/flare_pass.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/render_scene.h"
#include "engine/render/shader.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"

namespace engine::gl {
namespace {

const PropertyId Placement = "_Placement";

/// A lamp sits behind its own glass, so it is looked for this many metres nearer to the eye.
constexpr float ProbeLead = 0.25f;
constexpr float ProbePixels = 3.0f;
// In strength per second, so a light's flare takes 1 / 5 = 0.2 seconds between hidden and full.
constexpr float LightFadeSpeed = 5.0f;

}  // namespace

FlarePass::FlarePass(Device& device) : device(device), glare(Shader::Get("Flare")), probe(glare) {
    // Turns on the depth test, without which every sample would pass and no source would count as
    // hidden.
    probe.SetInt("_ZTest", 1);
}

void FlarePass::Draw(const Camera& camera) {
    const RenderScene& scene = RenderScene::Current();
    const auto shown = [&](const Component& component) {
        return Layers::Contains(camera.cullingMask, component.Owner().Layer());
    };

    spots.Begin();
    for (const LensFlare* lens : scene.flares) {
        if (!lens->flare || !shown(*lens)) continue;
        Add({lens->Id(), *lens->flare, lens->Owner().Position(), lens->color, lens->brightness,
             lens->fadeSpeed},
            camera);
    }
    for (const Light* light : scene.lights) {
        if (!light->flare || !shown(*light)) continue;
        // A directional light has no place of its own, so its flare goes against its direction at
        // 0.95 of the far distance: 950 for a far clip of 1000. That keeps it inside the far
        // plane, where Add would otherwise drop it.
        const Vec3 inTheSky =
            camera.Owner().Position() - light->Owner().Forward() * camera.farClip * 0.95f;
        const Vec3 position =
            light->kind == LightKind::Directional ? inTheSky : light->Owner().Position();
        Add({light->Id(), *light->flare, position, light->color, std::min(light->intensity, 1.0f),
             LightFadeSpeed},
            camera);
    }
    // Drops the query and strength of a source out of view, so its flare fades in from nothing
    // when it returns.
    std::erase_if(sights, [](const auto& entry) { return !entry.second.inView; });
    if (sights.empty()) return;

    // Has to come before the glare is drawn, which reads the placement that this call sets.
    AskWhichAreClear(camera);
    const Mesh& mesh = spots.Finish();
    if (mesh.TriangleCount() > 0 && device.Use(glare))
        device.DrawMesh(mesh, mesh.SubMeshes()[0], 0, 1);
}

void FlarePass::Add(const Source& source, const Camera& camera) {
    // Written as a negation so that a brightness that is not a number is turned away too.
    if (!(source.brightness > 0.01f)) return;
    const Vec3 lead = Normalized(camera.Owner().Position() - source.position) * ProbeLead;
    const Vec4 clip =
        camera.Projection() * camera.WorldToCamera() * Vec4(source.position + lead, 1);
    // Inside the view, x, y and z all lie between -w and w. A point behind the eye has a negative
    // w and always fails, so the division below never meets zero.
    if (!glm::all(glm::lessThan(glm::abs(Vec3(clip)), Vec3(clip.w)))) return;

    Sight& sight = sights[source.id];
    sight.inView = true;
    sight.clipPoint = Vec3(clip) / clip.w;
    // The target is 0 or 1, from the latest answer of the query. A new sight starts hidden and is
    // probed before it shows.
    sight.strength =
        MoveTowards(sight.strength, sight.clear, source.fadeSpeed * Time::UnscaledDelta());
    // Returns only after the sight is marked in view, so a hidden source is still probed and can
    // come back.
    if (sight.strength <= 0.0f) return;

    // Brightness 0.25 gives half the size and half the alpha. From 2 upwards the size stays at
    // 1.41 times and the alpha is not raised.
    const float scale = std::sqrt(std::min(source.brightness, 2.0f));
    for (const Flare::Element& element : source.flare.elements) {
        const Vec2 half = element.size * scale / Vec2(camera.Aspect(), 1.0f);
        Color color = element.color * source.color;
        color.a = element.color.a * sight.strength * std::min(scale, 1.0f);
        // Elements lie on the line from the source through the middle of the picture: position 0
        // is at the source, 1 in the middle, and 2 turns (0.6, 0.4) into (-0.6, -0.4).
        spots.AddSprite({Vec2(sight.clipPoint) * (1.0f - element.position), 0.0f},
                        Axis::Right * half.x, Axis::Up * half.y, color);
    }
}

void FlarePass::AskWhichAreClear(const Camera& camera) {
    // DrawMesh always reads a placement, so one set of three rows has to exist.
    const Vec4 unused[3];
    device.SetPlacements(unused);
    // The picture is 2 units high in clip space, so 3 pixels of 1080 are 2 * 3 / 1080 = 0.0056.
    const float size = 2.0f * ProbePixels / camera.PixelHeight();
    // The probes must leave no mark on the picture; only their depth test counts.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (auto& [id, sight] : sights) {
        sight.inView = false;
        if (sight.asked) {
            GLuint answered = GL_FALSE, passed = GL_FALSE;
            glGetQueryObjectuiv(sight.query, GL_QUERY_RESULT_AVAILABLE, &answered);
            // Starting the query again would throw away the pending answer, so the sight keeps its
            // last one and waits.
            if (!answered) continue;
            glGetQueryObjectuiv(sight.query, GL_QUERY_RESULT, &passed);
            sight.clear = passed;
        }
        probe.SetVector(Placement, Vec4(sight.clipPoint, size));
        if (!device.Use(probe)) continue;
        glBeginQuery(GL_ANY_SAMPLES_PASSED, sight.query);
        device.DrawMesh(*QuadMesh(), QuadMesh()->SubMeshes()[0], 0, 1);
        glEndQuery(GL_ANY_SAMPLES_PASSED);
        sight.asked = true;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

}  // namespace engine::gl

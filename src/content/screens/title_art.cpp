/*
 * Draws the title art: the logo, and a city at dusk made of stacked layers. AddDuskSkyline adds
 * the night, two glows, the far towers and the near towers in that order, from back to front. The
 * towers come from a generator with a fixed seed, so the same seed, settings and rectangle give
 * the same skyline.
 */
#include "content/screens/title_art.h"

#include "engine/core/random.h"
#include "localization/untranslated_text.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

/// A row of towers, some of whose windows are lit.
class Skyline final : public ui::Graphic {
public:
    std::uint64_t seed = 1;
    float scale = 1.0f;
    Vec2 heights{80.0f, 200.0f};  ///< the lowest and the highest
    float litShare = 0.0f;

private:
    void BuildMesh(ui::ShapeMesh& mesh, const Rect& rect) override {
        // Created anew for each build, so a rebuilt mesh shows the same towers. The draws follow
        // one sequence: one more or one fewer changes everything after it.
        Random random(seed);
        for (float x = rect.x; x < rect.Max().x;) {
            // The last tower is cut at the right edge: with 100 left and a draw of 130 it becomes
            // 100 wide. The scale must be above 0, since x would otherwise never advance.
            const float width = std::min(random.Range(60, 150) * scale, rect.Max().x - x);
            const Rect tower{x, rect.y, width, random.Range(heights.x, heights.y) * scale};
            mesh.AddRect(tower, color);
            if (litShare > 0.0f) AddWindows(mesh, tower, random);
            // A negative draw lets the next tower overlap this one by up to 6, a positive one
            // leaves a gap of up to 14, both times the scale.
            x += width + random.Range(-6, 14) * scale;
        }
    }

    void AddWindows(ui::ShapeMesh& mesh, const Rect& tower, Random& random) const {
        const Vec2 cell = Vec2(18, 22) * scale;
        // Keeps windows away from the top and right edges. At scale 1 a tower 100 wide has columns
        // at 12.6, 30.6, 48.6 and 66.6; the next, 84.6, is past the limit of 82.
        const Vec2 end = tower.Max() - cell;
        for (float y = tower.y + cell.y; y < end.y; y += cell.y) {
            for (float x = tower.x + cell.x * 0.7f; x < end.x; x += cell.x) {
                if (!random.Chance(litShare)) continue;
                mesh.AddRect({x, y, cell.x * 0.45f, cell.y * 0.45f},
                             TuningUiTheme::Accent.WithAlpha(random.Range(0.25f, 0.9f)));
            }
        }
    }
};

/// A band of the sky that fades out upwards.
void AddGlow(Node parent, std::string name, Color color, float heightShare) {
    const auto glow = parent.Shape(std::move(name), color).Span({0, 0}, {1, heightShare});
    // The tint takes the alpha to 0 at one end of the gradient, and the flip below turns that end
    // to the top.
    glow->gradientTint = Colors::White.WithAlpha(0.0f);
    glow.Object().SetLocalScale({1.0f, -1.0f, 1.0f});
}

Skyline& AddTowers(Node parent, std::string name, Color color, float scale) {
    auto& row = parent.Group(std::move(name)).Add<Skyline>();
    // Mere decoration, so it must not take presses meant for buttons.
    row.pointerTarget = false;
    row.color = color;
    row.scale = scale;
    return row;
}

}  // namespace

Widget<ui::Label> AddLogo(Node parent, float fontSize) {
    const auto logo = parent.Label("Logo", "TARM<color=#F6B94B>AVION</color>", TextRole::Display);
    logo.Add<QRX::Localization::UntranslatedText>();
    return logo.FontSize(fontSize).Align(Anchor::Center);
}

void AddDuskSkyline(Node parent, float scale) {
    parent.Shape("Night", Color::Hex(0x10142A));
    AddGlow(parent, "Twilight", Color::Hex(0x6A3A62), 1.0f);
    AddGlow(parent, "Sunset", Color::Hex(0xF59A45), 0.5f);

    AddTowers(parent, "Far Towers", Color::Hex(0x3A2840), scale).heights = {110, 330};
    Skyline& near = AddTowers(parent, "Near Towers", Color::Hex(0x14131D), scale);
    // Differs from the default seed of the far row, so the two rows do not begin with the same
    // draws.
    near.seed = 7;
    near.heights = {50, 230};
    near.litShare = 0.22f;
}

}  // namespace Tarmavion::Content

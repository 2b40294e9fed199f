/*
 * Makes a plate style for each of four countries: a painted face, a font, and places for the
 * number and the region, both on the car and in the garage's preview. DesignOf says where the
 * flag, the code and the region box go, and PaintFace and LayOutOnCar both follow it, so that the
 * texts land in the room the painting leaves. The preview is scaled from the car's layout and has
 * to be laid out after it.
 */
#include "content/cars/registration_styles.h"

#include <array>
#include <vector>

#include "engine/render/color32.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/texture.h"
#include "engine/ui/text/text_bitmap.h"
#include "procedural/cars/car_model.h"

namespace Tarmavion::Content {

using namespace engine;
using Country = VehicleRegistrationCountry;
using Layout = VehicleRegistrationStyles::LabelLayout;

namespace {

constexpr int FaceWidth = 520, FaceHeight = 112;  // a pixel a millimetre
constexpr Color Paper = Color::Hex(0xF4F4F0), Ink = Color::Hex(0x151515);

/// Where each country puts its flag band or region box, in pixels.
struct FaceDesign {
    std::array<Color, 3> stripes;  ///< top to bottom
    const char* code;
    bool bandOnLeft;  ///< flag and code in a band at the left; else in the region box
    bool regionBox;   ///< a box at the right for the region
    Color codeColor = Ink;
};

// Each country that MakeRegistrationStyles goes through needs a case: the fallback at the end has
// a null code, which cannot be made into a string for Stamp.
FaceDesign DesignOf(Country country) {
    switch (country) {
        case Country::Russia:
            return {
                {Colors::White, Color::Hex(0x1C3F94), Color::Hex(0xD52B1E)}, "RUS", false, true};
        case Country::Azerbaijan:
            return {{Color::Hex(0x0092BC), Color::Hex(0xE4002B), Color::Hex(0x00AF66)},
                    "AZ",
                    true,
                    false};
        case Country::Armenia:
            return {{Color::Hex(0xD90012), Color::Hex(0x0033A0), Color::Hex(0xF2A800)},
                    "AM",
                    true,
                    false};
        case Country::Kazakhstan:
            return {{Color::Hex(0x00AFCA), Color::Hex(0x00AFCA), Color::Hex(0x00AFCA)},
                    "KZ",
                    true,
                    true,
                    Color::Hex(0x0077A8)};
    }
    return {};
}

// Here x and y are the lower left corner, as rows count upwards from the foot of the face.
struct PixelBox {
    int x, y, width, height;
};

// LayOutOnCar holds the same edges in metres from the plate's middle: 404 pixels become 0.404 -
// 0.26 = 0.144, and the band with its 2-pixel divider ends at 58, which is its 0.058.
constexpr int BandWidth = 56, RegionLeft = 404, Border = 4;

// The box must lie wholly on the face, as pixels are indexed without clipping. The text is
// rendered at the box's own size and blended by coverage, which keeps its edges soft.
void Stamp(std::vector<Color>& pixels, const std::string& text, PixelBox box, float size,
           Color color) {
    const ui::TextStyle style{
        .font = ui::FontFace::Bold, .fontSize = size, .align = Vec2(0.5f), .wrap = false};
    const auto bitmap = ui::TextBitmap::Render(text, style, box.width, box.height);
    for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) {
            Color& pixel = pixels[(box.y + y) * FaceWidth + box.x + x];
            pixel = Lerp(pixel, color, bitmap.CoverageAt(x, y));
        }
    }
}

void Flag(std::vector<Color>& pixels, const FaceDesign& design, PixelBox box) {
    for (int y = 0; y < box.height; ++y) {
        // Stripes are listed from the top but rows count from the bottom, hence the subtraction.
        // In a box 20 high, rows 0 to 6 get the bottom stripe, 7 to 13 the middle one and 14 to 19
        // the top one.
        const Color stripe = design.stripes[2 - y * 3 / box.height];
        for (int x = 0; x < box.width; ++x) pixels[(box.y + y) * FaceWidth + box.x + x] = stripe;
    }
}

TexturePtr PaintFace(Country country) {
    const FaceDesign design = DesignOf(country);
    std::vector<Color> pixels(FaceWidth * FaceHeight, Paper);
    for (int y = 0; y < FaceHeight; ++y) {
        for (int x = 0; x < FaceWidth; ++x) {
            const bool edge =
                x < Border || y < Border || x >= FaceWidth - Border || y >= FaceHeight - Border;
            const bool divider = (design.regionBox && x >= RegionLeft && x < RegionLeft + 3) ||
                                 (design.bandOnLeft && x >= BandWidth && x < BandWidth + 2);
            if (edge || divider) pixels[y * FaceWidth + x] = Ink;
        }
    }
    // Where a design has both a band and a region box, flag and code go in the band, and the box
    // is left to the region's text.
    if (design.bandOnLeft) {
        Flag(pixels, design, {14, 54, 30, 20});
        Stamp(pixels, design.code, {Border, 14, BandWidth - Border, 36}, 28, design.codeColor);
    } else {
        Stamp(pixels, design.code, {RegionLeft + 6, 10, 62, 28}, 22, Ink);
        Flag(pixels, design, {RegionLeft + 74, 14, 30, 20});
    }
    std::vector<Color32> bytes(pixels.begin(), pixels.end());
    auto texture = std::make_shared<Texture>(FaceWidth, FaceHeight);
    texture->SetPixels(bytes);
    texture->mipmaps = true;
    texture->wrap = TextureWrap::Clamp;
    texture->name = "Registration Plate Face";
    return texture;
}

MeshPtr FaceMesh() {
    const Vec2 half = CarModel::PlateSize * 0.5f;
    return MeshBuilder()
        .Quad({-half.x, -half.y, 0}, {-half.x, half.y, 0}, {half.x, half.y, 0},
              {half.x, -half.y, 0})
        .Build();
}

/// Metres on a car's plate, whose middle is at 0; a font size of 10 is a metre.
void LayOutOnCar(VehicleRegistrationStyles::Style& style, Country country) {
    constexpr float depth = -0.001f;  // just before the face
    const float left = -0.26f + (DesignOf(country).bandOnLeft ? 0.058f : 0.0f);
    const float right = DesignOf(country).regionBox ? 0.144f : 0.255f;
    // For Russia the number's box runs from -0.26 to 0.144, so its middle is -0.058 and its width
    // 0.404. For Azerbaijan it runs from -0.202 to 0.255, with the middle at 0.0265 and a width of
    // 0.457.
    style.worldNumber = {{(left + right) * 0.5f, 0.0f, depth}, {right - left, 0.1f}, Vec3(1), 0.8f};
    // Raised by 16 mm to stand above the code and flag at the foot of the region box.
    style.worldRegion = {{0.2f, 0.016f, depth}, {0.11f, 0.07f}, Vec3(1), 0.62f};
}

/// The garage's preview is drawn 780 units wide: one and a half of a unit for a millimetre.
void LayOutPreview(VehicleRegistrationStyles::Style& style) {
    constexpr float scale = 1500.0f;
    const auto toPreview = [&](const Layout& onCar) {
        return Layout{{onCar.position.x * scale, onCar.position.y * scale, 0.0f},
                      onCar.size * scale,
                      Vec3(1),
                      onCar.fontSize * scale * 0.1f};
    };
    style.previewNumber = toPreview(style.worldNumber);
    style.previewRegion = toPreview(style.worldRegion);
}

}  // namespace

std::shared_ptr<VehicleRegistrationStyles> MakeRegistrationStyles() {
    auto styles = std::make_shared<VehicleRegistrationStyles>();
    const MeshPtr mesh = FaceMesh();
    for (const Country country :
         {Country::Russia, Country::Azerbaijan, Country::Armenia, Country::Kazakhstan}) {
        VehicleRegistrationStyles::Style& style = styles->styles[static_cast<int>(country)];
        style.face = Material::Lit(Colors::White, 0.35f);
        style.face->SetTexture("_MainTex", PaintFace(country));
        style.face->name = "Registration Plate";
        style.mesh = mesh;
        style.font = country == Country::Russia ? ui::FontFace::SemiBold : ui::FontFace::Bold;
        LayOutOnCar(style, country);
        LayOutPreview(style);
    }
    return styles;
}

}  // namespace Tarmavion::Content

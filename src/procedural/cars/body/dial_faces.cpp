/*
 * Draws four dial faces into one strip of 640 by 160 pixels. DialFaces fills the strip with the
 * background first, because Paint touches only a ring of ticks and the text. Paint turns each
 * pixel of the ring into a share of the sweep, from 0 at the lower left to 1 at the lower right,
 * and places the labels by the same measure, so that ticks, red bands and numbers agree.
 */
#include "procedural/cars/body/dial_faces.h"

#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/text/text_bitmap.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

constexpr int side = 160;  // pixels
constexpr Color Face = Color::Hex(0x0D0E11), Ink = Color::Hex(0xF2F4F7),
                Warning = Color::Hex(0xF0382C);

struct Scale {
    std::vector<std::string> labels;  ///< one for each long tick
    std::string unit;
    float fontSize;
    Vec2 red;  ///< shares of the sweep
};

// Stops at the last multiple of the step: 250 by 40 ends at 240, and Paint puts that label at the
// very end of the sweep.
std::vector<std::string> Numbers(int last, int step) {
    std::vector<std::string> numbers;
    for (int number = 0; number <= last; number += step) numbers.push_back(std::to_string(number));
    return numbers;
}

void Write(Texture& texture, const std::string& text, Vec2 middle, float fontSize) {
    constexpr int width = 64, height = 44;
    const ui::TextStyle style{
        .font = ui::FontFace::SemiBold, .fontSize = fontSize, .align = Vec2(0.5f), .wrap = false};
    const auto bitmap = ui::TextBitmap::Render(text, style, width, height);
    const int left = RoundToInt(middle.x) - width / 2, bottom = RoundToInt(middle.y) - height / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float coverage = bitmap.CoverageAt(x, y);
            // Blends from the plain face, not from what is already there, so text belongs clear of
            // the ticks.
            if (coverage > 0.0f) texture.SetPixel(left + x, bottom + y, Lerp(Face, Ink, coverage));
        }
    }
}

void Paint(Texture& texture, int index, const Scale& scale) {
    constexpr float radius = side / 2.0f;
    // Used as a divisor below, so a scale needs at least two labels.
    const float gaps = scale.labels.size() - 1.0f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Vec2 from = Vec2(x, y) + 0.5f - radius;
            const float distance = Length(from);
            if (distance < radius * 0.8f || distance > radius * 0.97f) continue;
            // Clockwise from the top, which is 0.5; the ends lie 135 degrees to either side.
            const float share = std::atan2(from.x, from.y) * RadToDeg / DialSweep + 0.5f;
            // The outer band also has a tick halfway between labels, and those come out short.
            const float ticks = distance > radius * 0.88f ? gaps * 2.0f : gaps;
            const float tick = std::round(Clamp01(share) * ticks) / ticks;
            const float pixelsOff = std::abs(share - tick) * DialSweep * DegToRad * distance;
            const bool red = share >= scale.red.x && share <= scale.red.y;
            const Color under = red && distance > radius * 0.88f ? Warning : Face;
            // Full ink is reached 0.9 pixels from the middle of a tick and none is left at 1.9,
            // which softens its edges.
            texture.SetPixel(index * side + x, y, Lerp(under, Ink, 1.9f - pixelsOff));
        }
    }
    const Vec2 middle(index * side + radius, radius);
    for (size_t i = 0; i < scale.labels.size(); ++i) {
        const float angle = (i / gaps - 0.5f) * DialSweep * DegToRad;
        Write(texture, scale.labels[i],
              middle + Vec2(std::sin(angle), std::cos(angle)) * radius * 0.6f, scale.fontSize);
    }
    Write(texture, scale.unit, middle - Vec2(0.0f, radius * 0.7f), 14.0f);
}

}  // namespace

TexturePtr DialFaces(float fullRpm, float redLine, float fullSpeed) {
    auto texture = std::make_shared<Texture>(4 * side, side);
    texture->mipmaps = true;
    texture->Fill(Face);
    Paint(*texture, 0,
          {Numbers(RoundToInt(fullRpm / 1000.0f), 1), "×1000", 21, {redLine / fullRpm, 1}});
    // Shares end below 1.2 even at the foot of the dial, so a band at 2 draws no red.
    Paint(*texture, 1, {Numbers(RoundToInt(fullSpeed), 40), "km/h", 15, Vec2(2.0f)});
    Paint(*texture, 2, {{"E", "", "F"}, "", 38, {0.0f, 0.15f}});
    Paint(*texture, 3, {{"C", "", "H"}, "", 38, {0.85f, 1.0f}});
    return texture;
}

}  // namespace Tarmavion::Content

#pragma once

#include "engine/ui/graphics/graphic.h"

namespace engine::ui {

enum class ImageFill { None, Horizontal, Vertical, Radial };

/// The settings of an image. They are plain fields: the image notices when they change.
struct ImageLook {
    static constexpr float Round = 1e6f;  ///< the corner radius of a circle or a pill

    SpritePtr sprite;         ///< without one, the image is a plain or rounded rectangle
    bool sliced = false;      ///< stretches only what is inside the sprite's border
    bool keepAspect = false;  ///< drawings always do
    bool useSpriteMesh =
        false;  ///< the sprite's own triangles, when it has them, in place of a quad
    float cornerRadius = 0.0f;
    float borderWidth = 0.0f;  ///< a band along the inside of the edge
    Color borderColor = Colors::White;
    float glowWidth = 0.0f;  ///< a halo or a shadow that fades out beyond the edge
    Color glowColor{0.0f, 0.0f, 0.0f, 0.35f};
    Color gradientTint = Colors::White;  ///< multiplies the colour at the bottom, or the right
    Orientation gradientAxis = Orientation::Vertical;

    ImageFill fill = ImageFill::None;
    float fillAmount = 1.0f;      ///< 0..1
    bool fillFromEnd = false;     ///< from the right or the top, or anticlockwise
    float fillStartAngle = 0.0f;  ///< of a radial fill: degrees clockwise from straight up

    bool operator==(const ImageLook&) const = default;
};

/// A sprite or a coloured rectangle.
class Image : public Graphic, public ImageLook {
public:
    /// Shows a whole texture, such as a camera's target; null shows none.
    void SetTexture(TexturePtr texture);

protected:
    void BuildMesh(ShapeMesh& mesh, const Rect& rect) override;
    bool SettingsChanged() const override { return built != *this; }

private:
    Rect PictureRect(const Rect& rect) const;
    Rect FilledPart(const Rect& rect) const;
    void AddBody(ShapeMesh& mesh, const Rect& rect) const;
    void AddSlices(ShapeMesh& mesh, const Rect& rect) const;
    void ApplyGradient(ShapeMesh& mesh, const Rect& rect) const;
    void ApplyFill(ShapeMesh& mesh, const Rect& rect) const;

    ImageLook built;
};

}  // namespace engine::ui

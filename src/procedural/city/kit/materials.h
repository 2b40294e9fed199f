#pragma once

#include <map>

#include "engine/render/render_fwd.h"
#include "procedural/city/kit/model.h"

namespace Tarmavion::Content::City {

/// Its texture takes its coordinates from x and z, in metres.
engine::MaterialPtr GroundLook(Surface surface);
engine::MaterialPtr WaterLook();
engine::MaterialPtr MarkingLook();

/// The lettering of all signs, in one texture.
class SignAtlas {
public:
    /// Of each line of text: width over height.
    static constexpr float Aspect = 6.0f;

    SignAtlas();

    /// The texture coordinates of a text, which is painted when first asked for. Throws
    /// `std::length_error` when there is no room left.
    engine::Rect Find(const std::string& text);
    engine::MaterialPtr Look() const;

private:
    engine::TexturePtr texture;
    std::map<std::string, engine::Rect> known;
};

}  // namespace Tarmavion::Content::City

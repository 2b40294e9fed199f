#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/render/color32.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/component.h"

namespace Tarmavion::DragRacing {

/// One LED board of the drag strip, drawn into a texture of its own from the shared glyph atlas:
/// an amber heading over one or two white lines, readable in every UI language.
class DragTextureDisplay final : public engine::Component {
public:
    engine::TexturePtr glyphAtlas;  ///< its pixels must be readable
    engine::Ref<engine::Renderer> faceRenderer;
    std::string heading;  ///< translated by its known text
    std::string value;    ///< may be a phrase's text, then shown in the current language

    const std::string& Text() const { return value; }
    /// Shown as given, untranslated; a text equal to the one shown draws nothing anew.
    void SetText(std::string_view text);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { notices.Clear(); }
    void OnDestroy() override;
    void Redraw();

    engine::TexturePtr surface;
    engine::MaterialPtr material;
    std::vector<engine::Color32> pixels;
    std::optional<std::string> valueKey;
    engine::Subscriptions notices;
};

}  // namespace Tarmavion::DragRacing

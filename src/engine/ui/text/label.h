#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/graphics/graphic.h"
#include "engine/ui/text/text_style.h"

namespace engine::ui {

class TextBlock;

/// Text in a box. Searching the scenes for labels finds the world's labels too.
class Label : public Graphic, public TextStyle {
public:
    Label();
    ~Label() override;

    const std::string& Text() const { return text; }
    /// Takes UTF-8. Costs nothing when the text is the one shown.
    void SetText(std::string_view value);
    /// The text without its tags and sprites.
    std::string PlainText();

    /// Of the text at `fontSize`, with no line broken but at its line feeds.
    float PreferredWidth() override;
    float PreferredHeightAt(float width) override;
    float PreferredHeight() { return PreferredHeightAt(GetBox().Width()); }
    Vec2 PreferredSize() { return {PreferredWidth(), PreferredHeightAt(Infinity)}; }

    /// The text as it is set in the box now.
    const TextBlock& Block();

protected:
    void BuildMesh(ShapeMesh& mesh, const Rect& rect) override;
    bool SettingsChanged() const override { return builtStyle != *this; }
    /// The height of an em at font size 1, in the box's units.
    virtual float EmScale() const { return 1.0f; }

private:
    TextBlock& Shaped();

    std::string text;
    std::unique_ptr<TextBlock> block;
    bool textChanged = true;
    TextStyle builtStyle;
};

}  // namespace engine::ui

#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text/font.h"
#include "engine/ui/text/rich_text.h"
#include "engine/ui/text/text_style.h"

namespace engine::ui {

/// A text turned into glyphs, broken into lines and set in a box. It needs no graphics device.
class TextBlock {
public:
    /// A glyph or a sprite.
    struct Piece {
        const Font* font = nullptr;  ///< null for a sprite, and for what shows nothing
        Font::Glyph glyph;
        SpritePtr sprite;
        Markup markup;
        bool isSpace = false;
        bool isLineFeed = false;
        bool mayBreakAfter = false;
    };
    /// Takes a piece, its place on the baseline and the height of its em.
    using PieceVisitor = std::function<void(const Piece&, Vec2 origin, float em)>;

    /// `emScale` is the units in an em at font size 1.
    void Shape(std::string_view text, const TextStyle& newStyle, float emScale = 1.0f);
    const TextStyle& Style() const { return style; }
    std::string PlainText() const;

    /// Both are at the style's full font size.
    float NaturalWidth() const { return naturalWidth; }
    float HeightAt(float width);

    /// Picks the font size and the lines for a box. All below speaks of the last box.
    void Fit(const Rect& box);
    float FontSize() const { return em / unitsPerSize; }
    size_t LineCount() const { return lines.size(); }
    /// Whether an ellipsis stands for some of the text.
    bool IsTruncated() const { return truncated; }
    /// Whether it is too large for the box, or a word had to be split.
    bool Overflows() const { return !Fits(); }
    /// Around the lines, from the top of the capitals to the last baseline.
    Rect InkBounds() const;
    void VisitPieces(const PieceVisitor& visit) const;

    // For editing, on the first line.

    /// Where the caret stands after this many characters.
    float CaretX(int characters) const;
    int CaretNearest(float x) const;

private:
    struct Line {
        size_t begin = 0;
        size_t end = 0;      ///< before its trailing spaces
        float width = 0.0f;  ///< in ems, like `scale`
        float scale = 1.0f;  ///< of its largest piece
        bool splitsWord = false;
        bool endsInEllipsis = false;
    };

    void ShapeRun(const RichText::Run& run);
    const Font& FontFor(bool bold) const;
    float Advance(const Piece& piece) const;
    Line MakeLine(size_t begin, size_t end) const;
    void BreakLines(float widthInEms, std::vector<Line>& result) const;
    float HeightInEms(std::span<const Line> someLines) const;
    bool FitsHeight(std::span<const Line> someLines) const;
    bool Fits() const;
    void SetAt(float newEm);
    void ShrinkToFit();
    void Truncate();
    void EndInEllipsis(Line& line);
    Vec2 LineOrigin(const Line& line, float top) const;
    /// Whether a piece is a space of a run of four or more.
    bool InGap(const Line& line, size_t i) const;
    /// How much wider each space of a run stands, with `spreadGaps`.
    float GapWidening(const Line& line) const;
    float Top() const;

    TextStyle style;
    float unitsPerSize = 1.0f;
    RichText parsed;
    std::vector<Font::Glyph> shapedRun;
    std::vector<Piece> pieces;
    Piece ellipsis;
    float naturalWidth = 0.0f;

    std::vector<Line> measuredLines;
    std::optional<float> measuredAtWidth;

    std::optional<Rect> box;
    float em = 0.0f;
    std::vector<Line> lines;
    bool truncated = false;
};

}  // namespace engine::ui

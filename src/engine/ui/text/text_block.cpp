/*
 * Turns a text into pieces, one for each glyph or sprite, breaks them into lines and places these
 * in a box. Shaping comes first and forgets the box; fitting then picks an em and the lines for
 * it; placing, bounds and carets read what the last fit left, so they need one. Advances and line
 * widths are kept in ems, so another size needs new line breaks but no new shaping. Measuring a
 * height uses a line list of its own and leaves the fitted lines alone.
 */
#include "engine/ui/text/text_block.h"

#include "engine/core/text.h"
#include "engine/ui/graphics/sprite.h"

namespace engine::ui {
namespace {

// Absorbs rounding, so that a box made exactly as wide as the text does not wrap it.
constexpr float Tolerance = 1e-3f;  ///< ems
/// A line's box has this much air above and below its letters, in ems; a tight box may cut it.
constexpr float LineAir = 0.25f;
constexpr float SpriteBearing = 0.04f;  ///< ems on either side
constexpr char32_t ZeroWidthSpace = 0x200B;

/// The thin and no-break spaces group digits, so a line never ends at one.
bool IsBreakingSpace(char32_t character) {
    return character == ' ' || character == ZeroWidthSpace;
}

}  // namespace

void TextBlock::Shape(std::string_view text, const TextStyle& newStyle, float emScale) {
    style = newStyle;
    unitsPerSize = emScale;
    parsed.Parse(text, style.richText, style.fontSize);
    pieces.clear();
    for (const RichText::Run& run : parsed.runs) ShapeRun(run);

    if (style.overflow == TextOverflow::Ellipsis) {
        ellipsis.font = &FontFor(false);
        ellipsis.font->Shape(U"…", false, shapedRun);
        ellipsis.glyph = shapedRun.front();
    }

    // With no limit on the width, lines end only at line feeds, and the widest of them is the
    // natural width.
    BreakLines(Infinity, measuredLines);
    measuredAtWidth = Infinity;
    naturalWidth = 0.0f;
    for (const Line& line : measuredLines) naturalWidth = std::max(naturalWidth, line.width);
    naturalWidth *= style.fontSize * unitsPerSize;
    // The old lines index the old pieces. Without a box, the next fit breaks lines anew even when
    // the size is the same.
    box.reset();
}

const Font& TextBlock::FontFor(bool bold) const {
    // The faces are ordered by weight, so the larger value wins: bold lifts Regular to Bold but
    // leaves Heavy as it is.
    return Font::Get(bold || style.bold ? std::max(style.font, FontFace::Bold) : style.font);
}

void TextBlock::ShapeRun(const RichText::Run& run) {
    const auto first = static_cast<std::uint32_t>(run.begin);
    if (run.isSprite) {
        const bool drawn = run.sprite && run.sprite->drawing;
        const Vec2 size = drawn ? run.sprite->Size() : Vec2(1.0f);
        // Centres the one-em-high sprite between ascent and descent. With 0.9 and 0.3 the middle
        // is 0.3, so the sprite starts 0.2 below the baseline. One that can't be drawn leaves a
        // blank square.
        const float middleOfLine = (FontFor(false).Ascent() - FontFor(false).Descent()) * 0.5f;
        const Font::Glyph glyph{
            0, first, size.x / size.y + 2 * SpriteBearing, {SpriteBearing, middleOfLine - 0.5f}};
        pieces.push_back({nullptr, glyph, drawn ? run.sprite : nullptr, run.markup});
        return;
    }

    const Font& font = FontFor(run.markup.bold);
    font.Shape(std::u32string_view(parsed.characters).substr(run.begin, run.end - run.begin),
               style.tabularDigits, shapedRun);
    for (Font::Glyph glyph : shapedRun) {
        // The font counts characters from the start of the run; from here on the index is into the
        // whole text, as the carets need it.
        glyph.character += first;
        const char32_t character = parsed.characters[glyph.character];
        Piece piece{&font, glyph, nullptr, run.markup};
        piece.isSpace = IsBreakingSpace(character);
        piece.isLineFeed = character == '\n';
        piece.mayBreakAfter = !run.markup.noBreak && (piece.isSpace || character == '-');
        // The line feed stays among the pieces to end its line, but draws nothing.
        if (piece.isLineFeed) piece.font = nullptr;
        pieces.push_back(piece);
    }
}

std::string TextBlock::PlainText() const {
    std::string text;
    for (const char32_t character : parsed.characters) {
        if (character != RichText::SpriteCharacter) AppendUtf8(text, character);
    }
    return text;
}

float TextBlock::Advance(const Piece& piece) const {
    // Glyphs without an advance, such as combining accents, get no spacing, or they would push the
    // next letter away.
    const float spacing = piece.glyph.advance > 0.0f ? style.characterSpacing * 0.01f : 0.0f;
    return (piece.glyph.advance + spacing) * piece.markup.scale;
}

TextBlock::Line TextBlock::MakeLine(size_t begin, size_t end) const {
    while (end > begin && pieces[end - 1].isSpace) --end;
    // `end` has dropped the trailing spaces by now, so they don't pull aligned text aside. An
    // empty line takes scale 1 to keep its height; otherwise the scale starts at 0, so that a line
    // of small text is a low one.
    Line line{begin, end, 0.0f, end > begin ? 0.0f : 1.0f};
    for (size_t i = begin; i < end; ++i) {
        line.width += Advance(pieces[i]);
        line.scale = std::max(line.scale, pieces[i].markup.scale);
    }
    return line;
}

void TextBlock::BreakLines(float widthInEms, std::vector<Line>& result) const {
    result.clear();
    if (pieces.empty()) return;
    const float limit = style.wrap ? widthInEms + Tolerance : Infinity;
    size_t begin = 0;
    size_t breakAt = 0;
    float width = 0.0f;
    for (size_t i = 0; i < pieces.size();) {
        const Piece& piece = pieces[i];
        width += Advance(piece);
        if (piece.isLineFeed) {
            result.push_back(MakeLine(begin, i++));
        } else if (width > limit && i > begin && !piece.isSpace && piece.glyph.advance > 0.0f) {
            // Spaces may hang past the edge, accents stay with their letter, and the first piece
            // of a line always stays, so each line makes progress. Going back to the last break
            // reads the pieces after it again: with pieces of 1 em and a width of 5, "ab cde"
            // overflows at "e", returns to "c" and leaves "ab" as the line.
            if (breakAt > begin) i = breakAt;
            result.push_back(MakeLine(begin, i));
            // `begin` still marks the line just ended, so a break at or before it belongs to an
            // earlier line and this word had to be cut.
            result.back().splitsWord = breakAt <= begin;
        } else {
            ++i;
            if (piece.mayBreakAfter) breakAt = i;
            continue;
        }
        begin = i;
        width = 0.0f;
    }
    // Pushed even when empty, so a text that ends in a line feed has a blank last line.
    result.push_back(MakeLine(begin, pieces.size()));
}

float TextBlock::HeightInEms(std::span<const Line> someLines) const {
    if (someLines.empty()) return 0.0f;
    const Font& font = FontFor(false);
    // Line spacing applies between lines, not below the last: three lines of scale 1 at spacing
    // 1.2 make 3.4 line heights.
    float height = someLines.back().scale;
    for (const Line& line : someLines.first(someLines.size() - 1)) {
        height += line.scale * style.lineSpacing;
    }
    return height * (font.Ascent() + font.Descent());
}

float TextBlock::HeightAt(float width) {
    const float fullEm = style.fontSize * unitsPerSize;
    // All widths from the natural one up break alike, so they share one cached measurement.
    if (!style.wrap || width >= naturalWidth) width = Infinity;
    if (measuredAtWidth != width) BreakLines(width / fullEm, measuredLines);
    measuredAtWidth = width;
    return HeightInEms(measuredLines) * fullEm;
}

bool TextBlock::FitsHeight(std::span<const Line> someLines) const {
    // One measure of air in all may be cut: at an em of 20, a text 5 units too tall still fits.
    return someLines.empty() || (HeightInEms(someLines) - LineAir) * em <= box->height;
}

bool TextBlock::Fits() const {
    const auto fits = [&](const Line& line) {
        // A split word counts as not fitting, which makes auto-sizing shrink the text before it
        // cuts a word.
        return !line.splitsWord && (line.width - Tolerance) * em <= box->width;
    };
    return std::ranges::all_of(lines, fits) && FitsHeight(lines);
}

void TextBlock::SetAt(float newEm) {
    // The floor keeps the division by the em finite.
    em = std::max(newEm, 1e-4f);
    BreakLines(box->width / em, lines);
}

void TextBlock::Fit(const Rect& newBox) {
    const bool sameSize = box && box->Size() == newBox.Size();
    box = newBox;
    // Lines hold no positions, so a box that only moved needs nothing more.
    if (sameSize) return;
    truncated = false;
    // Starts from the full size each time, so that text grows back when its box does.
    SetAt(style.fontSize * unitsPerSize);
    if (style.autoSize && !Fits()) ShrinkToFit();
    if (style.overflow == TextOverflow::Ellipsis) Truncate();
}

void TextBlock::ShrinkToFit() {
    float tooLarge = em;
    float smallEnough = std::min(em, style.minFontSize * unitsPerSize);
    for (int step = 0; step < 7; ++step) {
        // Halves the range seven times: between 28 and 10 it tries 19 first and ends within about
        // 0.14 of the limit.
        SetAt((tooLarge + smallEnough) * 0.5f);
        (Fits() ? smallEnough : tooLarge) = em;
    }
    // The last try may have been too large, so the best size is set again. If no try fitted, this
    // is the minimum size, whether it fits or not.
    SetAt(smallEnough);
}

void TextBlock::Truncate() {
    // The first line stays even when the box is too low for it.
    size_t kept = std::min<size_t>(1, lines.size());
    while (kept < lines.size() && FitsHeight(std::span(lines).first(kept + 1))) ++kept;
    if (kept < lines.size()) {
        lines.resize(kept);
        EndInEllipsis(lines.back());
    }
    for (Line& line : lines) {
        // Catches lines that are too wide, as with wrapping off. A line that already ends in an
        // ellipsis is left alone, or it would get cut twice.
        if ((line.width - Tolerance) * em > box->width && !line.endsInEllipsis) EndInEllipsis(line);
    }
}

void TextBlock::EndInEllipsis(Line& line) {
    const float room = box->width / em - Advance(ellipsis);
    size_t end = line.begin;
    for (float width = 0.0f; end < line.end; ++end) {
        width += Advance(pieces[end]);
        if (width > room) break;
    }
    // Making the line anew drops spaces before the ellipsis and resets its flags, so the added
    // width and the flag must come after.
    line = MakeLine(line.begin, end);
    line.width += Advance(ellipsis);
    line.endsInEllipsis = truncated = true;
}

float TextBlock::Top() const {
    // Y points up: for a text 40 high in a box of 100 at y 0, an alignment of 1 gives 100, 0.5
    // gives 70 and 0 gives 40.
    const float height = HeightInEms(lines) * em;
    return box->y + height + (box->height - height) * style.align.y;
}

Vec2 TextBlock::LineOrigin(const Line& line, float top) const {
    return {box->x + (box->width - line.width * em) * style.align.x,
            top - FontFor(false).Ascent() * line.scale * em};
}

bool TextBlock::InGap(const Line& line, size_t i) const {
    // Three spaces still set words apart, as round a "|" between two figures; a gap is wider.
    constexpr size_t GapSpaces = 4;
    if (!pieces[i].isSpace) return false;
    size_t first = i, last = i;
    while (first > line.begin && pieces[first - 1].isSpace) --first;
    while (last + 1 < line.end && pieces[last + 1].isSpace) ++last;
    return last - first + 1 >= GapSpaces;
}

float TextBlock::GapWidening(const Line& line) const {
    if (!style.spreadGaps || !box) return 0.0f;
    int gaps = 0;
    for (size_t i = line.begin; i < line.end; ++i) gaps += InGap(line, i);
    const float room = box->width - line.width * em;
    // Shared out per space, not per run: 20 units over one run of five spaces widens each by 4. A
    // line that is already full gets nothing.
    return gaps > 0 && room > 0.0f ? room / static_cast<float>(gaps) : 0.0f;
}

void TextBlock::VisitPieces(const PieceVisitor& visit) const {
    float top = Top();
    for (const Line& line : lines) {
        Vec2 pen = LineOrigin(line, top);
        const float widening = GapWidening(line);
        // A widened line fills the box, so it starts at the left edge whatever the alignment.
        if (widening > 0.0f) pen.x = box->x;
        const auto set = [&](const Piece& piece) {
            const float size = em * piece.markup.scale;
            visit(piece, pen + piece.glyph.offset * size, size);
            // The advance already includes the markup's scale, unlike the glyph's offset above, so
            // it is multiplied by the plain em.
            pen.x += Advance(piece) * em;
        };
        for (size_t i = line.begin; i < line.end; ++i) {
            set(pieces[i]);
            if (widening > 0.0f && InGap(line, i)) pen.x += widening;
        }
        if (line.endsInEllipsis) set(ellipsis);
        top -= HeightInEms({&line, 1}) * style.lineSpacing * em;
    }
}

Rect TextBlock::InkBounds() const {
    float width = 0.0f;
    for (const Line& line : lines) width = std::max(width, line.width * em);
    // Cuts the air above the first line and below the last; the maximum keeps an empty text from a
    // negative height.
    const float height = std::max(0.0f, HeightInEms(lines) - 2 * LineAir) * em;
    return {box->x + (box->width - width) * style.align.x, Top() - LineAir * em - height, width,
            height};
}

float TextBlock::CaretX(int characters) const {
    // Without lines, a width of 0 puts the caret where the alignment would start an empty text.
    float x = LineOrigin(lines.empty() ? Line{} : lines.front(), 0.0f).x;
    for (const Piece& piece : pieces) {
        if (static_cast<int>(piece.glyph.character) >= characters) break;
        x += Advance(piece) * em;
    }
    return x;
}

int TextBlock::CaretNearest(float x) const {
    float pen = CaretX(0);
    for (const Piece& piece : pieces) {
        const float advance = Advance(piece) * em;
        // The left half of a glyph puts the caret before it, the right half after: with an advance
        // of 10 from 0, x at 4 gives this glyph and 6 moves on to the next.
        if (x < pen + advance * 0.5f) return static_cast<int>(piece.glyph.character);
        pen += advance;
    }
    return static_cast<int>(parsed.characters.size());
}

}  // namespace engine::ui

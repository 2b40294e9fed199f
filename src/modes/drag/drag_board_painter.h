#pragma once

#include <span>
#include <string_view>

#include "engine/render/color32.h"

/// Paints the drag strip's LED boards pixel by pixel from a glyph atlas: an amber heading over one
/// or two white lines on a dark face. The atlas covers ASCII, the Russian capitals and the extra
/// Turkish and Azerbaijani capitals, so every UI language reads without a font renderer.
namespace Tarmavion::DragRacing::DragBoardPainter {

inline constexpr int Width = 512;
inline constexpr int Height = 192;
inline constexpr int CellWidth = 32;
inline constexpr int CellHeight = 48;
/// The last eight glyphs, in atlas order: Ё Ç Ğ İ Ö Ş Ü Ə.
inline constexpr char32_t ExtendedGlyphs[] = {0x0401, 0x00C7, 0x011E, 0x0130,
                                              0x00D6, 0x015E, 0x00DC, 0x018F};
inline constexpr int GlyphCount = 136;
inline constexpr int AtlasWidth = 512;
inline constexpr int AtlasHeight = 432;

inline constexpr engine::Color32 Background{12, 15, 17, 255};
inline constexpr engine::Color32 AmberInk{243, 169, 41, 255};
inline constexpr engine::Color32 WhiteInk{243, 243, 243, 255};

/// The atlas glyph of a character, upper-cased first; -1 for one the atlas lacks.
int GlyphIndex(char32_t character);
/// The character a glyph shows; 0 outside the atlas.
char32_t GlyphCharacter(int index);

/// Draws a board into `target` (Width x Height, bottom row first) from `atlas` pixels (rows of
/// `atlasWidth`, bottom row first; only alpha is read). `value` may hold one line break.
void Paint(std::span<engine::Color32> target, std::span<const engine::Color32> atlas,
           int atlasWidth, std::string_view heading, std::string_view value);

}  // namespace Tarmavion::DragRacing::DragBoardPainter

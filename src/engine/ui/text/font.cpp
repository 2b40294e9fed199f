/*
 * Loads typefaces and turns text into glyphs, outlines and bitmaps. Font::Get opens each face on
 * first use and keeps it. HarfBuzz shapes the text and FreeType reads the shapes, both from the
 * same file, so a glyph index from Shape can be handed to Outline. Shape and Outline measure in
 * ems, while Render works in pixels for one character. These methods are const, yet they reuse the
 * buffer and the face in Libraries, so calls on one font must not overlap.
 */
#include "engine/ui/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <fmt/format.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include "engine/core/assets.h"

namespace engine::ui {
namespace {

/// By `FontFace`.
constexpr std::array FaceFiles = {"Inter-Regular.otf",   "Inter-Medium.otf",
                                  "Inter-SemiBold.otf",  "Inter-Bold.otf",
                                  "Inter-ExtraBold.otf", "Inter-ExtraBoldItalic.otf"};

/// A package for a device brings the fonts among its assets; a desktop has them installed.
std::filesystem::path FindFile(std::string_view fileName) {
    const std::filesystem::path bundled = AssetPath("fonts") / fileName;
    if (std::filesystem::exists(bundled)) return bundled;
    // Returned without a check; if the file is not there either, the constructor throws.
    return std::filesystem::path(TARMAVION_FONT_FOLDER) / fileName;
}

/// Collects an outline as straight segments.
struct OutlineTracer {
    static constexpr int SegmentsPerCurve = 8;

    static OutlineTracer& Of(void* self) { return *static_cast<OutlineTracer*>(self); }
    // Outline loads glyphs unscaled, so the points come in font units: 500 in a face of 1000 units
    // per em is 0.5.
    Vec2 ToEms(const FT_Vector* point) const { return Vec2(point->x, point->y) / unitsPerEm; }

    void LineTo(Vec2 point) { segments.push_back({std::exchange(pen, point), point}); }
    // Repeated interpolation gives the points on the cubic curve. The last segment goes to the
    // exact end rather than a computed point, so that rounding leaves no gap before the next one.
    void CurveTo(Vec2 first, Vec2 second, Vec2 end) {
        const Vec2 start = pen;
        for (int i = 1; i < SegmentsPerCurve; ++i) {
            const float t = static_cast<float>(i) / SegmentsPerCurve;
            const Vec2 middle = Lerp(first, second, t);
            LineTo(Lerp(Lerp(Lerp(start, first, t), middle, t),
                        Lerp(middle, Lerp(second, end, t), t), t));
        }
        LineTo(end);
    }

    static int OnMove(const FT_Vector* to, void* self) {
        Of(self).pen = Of(self).ToEms(to);
        return 0;
    }
    static int OnLine(const FT_Vector* to, void* self) {
        Of(self).LineTo(Of(self).ToEms(to));
        return 0;
    }
    static int OnConic(const FT_Vector* control, const FT_Vector* to, void* self) {
        OutlineTracer& tracer = Of(self);
        const Vec2 bend = tracer.ToEms(control);
        const Vec2 end = tracer.ToEms(to);
        // Writes the quadratic curve as a cubic, with both controls two thirds of the way to the
        // bend. For a bend 0.6 high over a flat base they are 0.4 high, and the middle of either
        // curve is 0.3 high.
        tracer.CurveTo(Lerp(tracer.pen, bend, 2.0f / 3), Lerp(end, bend, 2.0f / 3), end);
        return 0;
    }
    static int OnCubic(const FT_Vector* a, const FT_Vector* b, const FT_Vector* to, void* self) {
        OutlineTracer& tracer = Of(self);
        tracer.CurveTo(tracer.ToEms(a), tracer.ToEms(b), tracer.ToEms(to));
        return 0;
    }

    float unitsPerEm;
    Vec2 pen{0.0f};
    std::vector<Segment> segments;
};

constexpr hb_feature_t Feature(hb_tag_t tag, bool on) {
    return {tag, on, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
}

}  // namespace

struct Font::Libraries {
    // Runs also when the font's constructor throws. The shaper is still null then, which HarfBuzz
    // accepts.
    ~Libraries() {
        hb_buffer_destroy(buffer);
        hb_font_destroy(shaper);
        FT_Done_FreeType(freeType);
    }

    FT_Library freeType = nullptr;
    FT_Face face = nullptr;  ///< goes with `freeType`
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = hb_buffer_create();
};

const Font& Font::Get(FontFace face) {
    static std::array<std::optional<Font>, FaceFiles.size()> fonts;
    const auto index = static_cast<size_t>(face);
    // A face that fails to load leaves its slot empty, so the next call tries again. A value
    // outside the table makes `at` throw.
    if (!fonts.at(index)) fonts[index].emplace(FaceFiles[index]);
    return *fonts[index];
}

Font::Font(std::string_view fileName) : libraries(std::make_unique<Libraries>()) {
    const std::string path = FindFile(fileName).string();
    if (FT_Init_FreeType(&libraries->freeType) != 0 ||
        FT_New_Face(libraries->freeType, path.c_str(), 0, &libraries->face) != 0) {
        throw AssetError(fmt::format("{}: the font cannot be read.", path));
    }
    unitsPerEm = libraries->face->units_per_EM;
    ascent = libraries->face->ascender / unitsPerEm;
    // FreeType gives the descender as a negative number below the baseline; here it becomes a
    // positive distance. With 1000 units per em, -200 becomes 0.2.
    descent = -libraries->face->descender / unitsPerEm;

    hb_blob_t* file = hb_blob_create_from_file(path.c_str());
    hb_face_t* tables = hb_face_create(file, 0);
    // The scale is left at HarfBuzz's default, the units per em, which is why Shape divides by
    // that number. The font holds on to the tables and they to the file, so the two references can
    // be dropped below.
    libraries->shaper = hb_font_create(tables);
    hb_face_destroy(tables);
    hb_blob_destroy(file);
}

Font::~Font() = default;

void Font::Shape(std::u32string_view text, bool tabularDigits, std::vector<Glyph>& glyphs) const {
    // The typeface's contextual forms would turn a typed "->" into an arrow, and "2x2" into a
    // product.
    const std::array features = {Feature(HB_TAG('c', 'a', 'l', 't'), false),
                                 Feature(HB_TAG('l', 'i', 'g', 'a'), false),
                                 Feature(HB_TAG('t', 'n', 'u', 'm'), tabularDigits)};
    hb_buffer_t* buffer = libraries->buffer;
    // This also resets the content type, direction, script and language, so they are set again for
    // every text.
    hb_buffer_clear_contents(buffer);
    hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
    // Each character's index is its cluster value, which leads from a glyph back to its place in
    // the text.
    for (std::uint32_t i = 0; i < text.size(); ++i) hb_buffer_add(buffer, text[i], i);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    // Fills in only what is still unset, so the direction above stays left to right.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(libraries->shaper, buffer, features.data(), features.size());

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
    glyphs.clear();
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, `codepoint` holds a glyph index and no longer a character.
        glyphs.push_back({infos[i].codepoint, infos[i].cluster, places[i].x_advance / unitsPerEm,
                          Vec2(places[i].x_offset, places[i].y_offset) / unitsPerEm});
    }
}

std::vector<Segment> Font::Outline(std::uint32_t glyph) const {
    static constexpr FT_Outline_Funcs Steps{OutlineTracer::OnMove, OutlineTracer::OnLine,
                                            OutlineTracer::OnConic, OutlineTracer::OnCubic};
    OutlineTracer tracer{unitsPerEm};
    // A glyph that fails to load gives no segments, just like one without contours, such as a
    // space.
    if (FT_Load_Glyph(libraries->face, glyph, FT_LOAD_NO_SCALE) == 0) {
        FT_Outline_Decompose(&libraries->face->glyph->outline, &Steps, &tracer);
    }
    return std::move(tracer.segments);
}

Font::Bitmap Font::Render(char32_t character, int pixelsPerEm) const {
    Bitmap bitmap;
    FT_Face face = libraries->face;
    const FT_UInt glyph = FT_Get_Char_Index(face, character);
    // Index 0 means that the face lacks the character. The caller then gets the bitmap in its
    // initial state. A width of 0 in the size call means the same as the height.
    if (glyph == 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelsPerEm)) != 0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
        return bitmap;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& drawn = slot->bitmap;
    bitmap.width = static_cast<int>(drawn.width);
    bitmap.height = static_cast<int>(drawn.rows);
    bitmap.left = slot->bitmap_left;
    bitmap.top = slot->bitmap_top;
    // FreeType counts advances in 64ths of a pixel, so 640 is 10 pixels.
    bitmap.advance = static_cast<float>(slot->advance.x) / 64.0f;
    bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
    for (int row = 0; row < bitmap.height; ++row) {
        // Rows in the source may be padded, while those in `coverage` follow each other directly.
        // With a width of 5 and a pitch of 8, row 2 is read from byte 16 and written at 10.
        const unsigned char* from = drawn.buffer + static_cast<std::ptrdiff_t>(row) * drawn.pitch;
        std::copy_n(from, bitmap.width, bitmap.coverage.begin() + row * bitmap.width);
    }
    return bitmap;
}

}  // namespace engine::ui

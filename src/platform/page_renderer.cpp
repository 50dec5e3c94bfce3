#include "platform/page_renderer.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <cmath>
#include <new>
#include <optional>
#include <unordered_map>

namespace tip {

namespace {

enum class Weight : unsigned char { Medium, Bold };

// Courier as the PDF's reader draws it (Nimbus Mono PS, fontconfig's Courier), or the
// nearest monospace face, in its two weights, found once for the process:
// matching a font is slow next to drawing a page, and the faces never change.
struct FontFaces {
    std::array<cairo_font_face_t*, 2> faces{};
    // The advance of a glyph at a size of one point, so that a run's pitch gives the
    // size at which the font's own cells are exactly the run's cells.
    std::array<double, 2> unitAdvance{0.6, 0.6};
};

cairo_font_options_t* exactMetrics() {
    cairo_font_options_t* options = cairo_font_options_create();
    // Glyphs stand where the page model puts them; hinted advances would not match.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    return options;
}

cairo_font_face_t* matchFace(Weight weight) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Courier"));
    FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    FcPatternAddInteger(pattern, FC_WEIGHT,
                        weight == Weight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    // Without fontconfig's match cairo still finds a monospace face by name.
    if (!match)
        return cairo_toy_font_face_create(
            "monospace", CAIRO_FONT_SLANT_NORMAL,
            weight == Weight::Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    return face;
}

double measureUnitAdvance(cairo_font_face_t* face) {
    // Measured at a large size so that no rounding of the font's units shows.
    constexpr double Size = 1000;
    cairo_matrix_t fontMatrix;
    cairo_matrix_init_scale(&fontMatrix, Size, Size);
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = exactMetrics();
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &fontMatrix, &identity, options);
    cairo_font_options_destroy(options);
    cairo_text_extents_t extents{};
    cairo_scaled_font_text_extents(font, "M", &extents);
    cairo_scaled_font_destroy(font);
    return extents.x_advance > 0 ? extents.x_advance / Size : 0.6;
}

const FontFaces& fontFaces() {
    static const FontFaces loaded = [] {
        FontFaces faces;
        for (Weight weight : {Weight::Medium, Weight::Bold}) {
            auto at = static_cast<std::size_t>(weight);
            faces.faces[at] = matchFace(weight);
            faces.unitAdvance[at] = measureUnitAdvance(faces.faces[at]);
        }
        return faces;
    }();
    return loaded;
}

bool isBlank(char32_t c) {
    return c <= 0x20 || (c >= 0x7F && c <= 0xA0);
}

// Draws runs of text on one cairo context: holds the scaled fonts of the sizes met so
// far and each face's glyph indexes, looked up once a character, so that a page costs
// no font work beyond its first use of a size and no allocation a character.
// REQUIRES: the context's transformation stays what it was at construction while the
// painter is in use (a PDF's pages and an image's scale do not change it).
class GlyphPainter {
  public:
    explicit GlyphPainter(cairo_t* context) : context_(context), options_(exactMetrics()) {
        cairo_get_matrix(context, &deviceMatrix_);
    }
    ~GlyphPainter() {
        for (const SizedFont& sized : fonts_)
            cairo_scaled_font_destroy(sized.font);
        cairo_font_options_destroy(options_);
    }
    GlyphPainter(const GlyphPainter&) = delete;
    GlyphPainter& operator=(const GlyphPainter&) = delete;

    // Adds the glyphs of `run`; they are drawn by flush, or before the glyphs of a run
    // in another font, so that a page's text in one font costs cairo one call.
    void draw(const TextRun& run) {
        if (run.advance <= 0) return;
        Weight weight = run.font.weight > 0 ? Weight::Bold : Weight::Medium;
        cairo_scaled_font_t* font = sizedFont(weight, run.advance);
        for (std::size_t i = 0; i < run.text.size(); ++i) {
            char32_t c = run.text[i];
            if (isBlank(c) || isBoxDrawing(c)) continue;
            if (font != current_) {
                flush();
                cairo_set_scaled_font(context_, font);
                current_ = font;
            }
            glyphs_.push_back({glyphIndex(font, weight, c),
                               run.x + static_cast<double>(i) * run.advance, run.baseline});
        }
    }

    void flush() {
        if (!glyphs_.empty())
            cairo_show_glyphs(context_, glyphs_.data(), static_cast<int>(glyphs_.size()));
        glyphs_.clear();
    }

  private:
    struct SizedFont {
        Weight weight;
        double advance;
        cairo_scaled_font_t* font;
    };

    cairo_scaled_font_t* sizedFont(Weight weight, double advance) {
        for (const SizedFont& sized : fonts_)
            if (sized.weight == weight && sized.advance == advance) return sized.font;
        const FontFaces& faces = fontFaces();
        auto at = static_cast<std::size_t>(weight);
        double size = advance / faces.unitAdvance[at];
        cairo_matrix_t fontMatrix;
        cairo_matrix_init_scale(&fontMatrix, size, size);
        cairo_scaled_font_t* font =
            cairo_scaled_font_create(faces.faces[at], &fontMatrix, &deviceMatrix_, options_);
        fonts_.push_back({weight, advance, font});
        return font;
    }

    unsigned long glyphIndex(cairo_scaled_font_t* font, Weight weight, char32_t c) {
        auto at = static_cast<std::size_t>(weight);
        if (c < Latin.size()) {
            long& known = latin_[at][c];
            if (known < 0) known = static_cast<long>(lookUp(font, c));
            return static_cast<unsigned long>(known);
        }
        auto [entry, added] = others_[at].try_emplace(c, 0);
        if (added) entry->second = lookUp(font, c);
        return entry->second;
    }

    static unsigned long lookUp(cairo_scaled_font_t* font, char32_t c) {
        std::array<char, 5> utf8{};
        encodeUtf8(c, utf8.data());
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        unsigned long index = 0;
        if (cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.data(), -1, &glyphs, &count, nullptr,
                                             nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
            count > 0)
            index = glyphs[0].index;
        cairo_glyph_free(glyphs);
        return index;
    }

    static void encodeUtf8(char32_t c, char* out) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        auto byte = [](char32_t bits) { return static_cast<char>(bits); };
        if (c < 0x80) {
            out[0] = byte(c);
        } else if (c < 0x800) {
            out[0] = byte(0xC0 | (c >> 6));
            out[1] = byte(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out[0] = byte(0xE0 | (c >> 12));
            out[1] = byte(0x80 | ((c >> 6) & 0x3F));
            out[2] = byte(0x80 | (c & 0x3F));
        } else {
            out[0] = byte(0xF0 | (c >> 18));
            out[1] = byte(0x80 | ((c >> 12) & 0x3F));
            out[2] = byte(0x80 | ((c >> 6) & 0x3F));
            out[3] = byte(0x80 | (c & 0x3F));
        }
    }

    static constexpr std::array<long, 256> Latin = [] {
        std::array<long, 256> unknown{};
        unknown.fill(-1);
        return unknown;
    }();

    cairo_t* context_;
    cairo_font_options_t* options_;
    cairo_matrix_t deviceMatrix_{};
    std::vector<SizedFont> fonts_;
    cairo_scaled_font_t* current_ = nullptr;
    std::array<std::array<long, 256>, 2> latin_{Latin, Latin};
    std::array<std::unordered_map<char32_t, unsigned long>, 2> others_;
    std::vector<cairo_glyph_t> glyphs_;
};

void drawRules(cairo_t* context, const PrintedPage& page) {
    std::vector<RuleStroke> strokes = boxRules(page);
    if (strokes.empty()) return;
    // Square caps carry each stroke half its width past its ends, so that a corner is
    // closed where a horizontal and a vertical stroke meet.
    cairo_set_line_cap(context, CAIRO_LINE_CAP_SQUARE);
    double width = strokes.front().width;
    for (const RuleStroke& stroke : strokes) {
        if (stroke.width != width) {
            cairo_set_line_width(context, width);
            cairo_stroke(context);
            width = stroke.width;
        }
        cairo_move_to(context, stroke.x1, stroke.y1);
        cairo_line_to(context, stroke.x2, stroke.y2);
    }
    cairo_set_line_width(context, width);
    cairo_stroke(context);
}

void drawPage(cairo_t* context, const PrintedPage& page, GlyphPainter& painter) {
    cairo_set_source_rgb(context, 0, 0, 0);
    for (const TextRun& run : page.runs)
        painter.draw(run);
    painter.flush();
    drawRules(context, page);
}

}  // namespace

PageImage renderPageImage(const PrintedPage& page, double pixelsPerPoint) {
    constexpr double MaxSide = 32767;  // cairo's limit for an image surface
    double width = std::ceil(page.width * pixelsPerPoint);
    double height = std::ceil(page.height * pixelsPerPoint);
    if (!(pixelsPerPoint > 0) || !(width >= 1 && width <= MaxSide) ||
        !(height >= 1 && height <= MaxSide))
        return {};
    PageImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, image.width);
    image.pixels.resize(static_cast<std::size_t>(image.stride) *
                        static_cast<std::size_t>(image.height));
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        image.pixels.data(), CAIRO_FORMAT_ARGB32, image.width, image.height, image.stride);
    cairo_t* context = cairo_create(surface);
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_paint(context);
    cairo_scale(context, pixelsPerPoint, pixelsPerPoint);
    {
        GlyphPainter painter(context);
        drawPage(context, page, painter);
    }
    bool drawn = cairo_status(context) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(context);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    if (!drawn) return {};
    return image;
}

}  // namespace tip

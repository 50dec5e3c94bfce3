#include "platform/page_renderer.h"

#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tip {

namespace {

enum class Weight : unsigned char { Medium, Bold };

// Courier as the PDF's reader draws it (Nimbus Mono PS, fontconfig's Courier), or the
// nearest monospace face, in its two weights, found once for the process: matching a
// font is slow next to drawing a page, and the faces never change.
struct FontFaces {
    std::array<QRawFont, 2> faces;
    // The advance of a glyph at a size of one pixel, so that a run's pitch gives the
    // size at which the font's own cells are exactly the run's cells.
    std::array<double, 2> unitAdvance{0.6, 0.6};
};

// Measured at a large size so that no rounding of the font's units shows.
constexpr double MeasuringSize = 1000;

QRawFont matchFace(Weight weight) {
    QFont font("Courier");
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setWeight(weight == Weight::Bold ? QFont::Bold : QFont::Normal);
    // Glyphs stand where the page model puts them: hinting would move them, and
    // coloured fringes have no place on a picture of paper.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    font.setPixelSize(static_cast<int>(MeasuringSize));
    return QRawFont::fromFont(font);
}

double measureUnitAdvance(const QRawFont& face) {
    QList<quint32> glyph = face.glyphIndexesForString("M");
    if (glyph.size() != 1) return 0.6;
    QList<QPointF> advance = face.advancesForGlyphIndexes(glyph, QRawFont::UseDesignMetrics);
    return !advance.isEmpty() && advance[0].x() > 0 ? advance[0].x() / MeasuringSize : 0.6;
}

// Kept to the end of the process, as the fonts must not be released after the
// application whose font database made them.
const FontFaces& fontFaces() {
    static const FontFaces* loaded = [] {
        auto* faces = new FontFaces;
        for (Weight weight : {Weight::Medium, Weight::Bold}) {
            auto at = static_cast<std::size_t>(weight);
            faces->faces[at] = matchFace(weight);
            faces->unitAdvance[at] = measureUnitAdvance(faces->faces[at]);
        }
        return faces;
    }();
    return *loaded;
}

// A face at one size in pixels, with the glyph indexes of the characters met so far,
// looked up once a character.
class SizedFont {
  public:
    SizedFont(Weight weight, double pixelSize) : weight_(weight), pixelSize_(pixelSize) {
        font_ = fontFaces().faces[static_cast<std::size_t>(weight)];
        font_.setPixelSize(pixelSize);
        latin_.fill(-1);
    }

    bool is(Weight weight, double pixelSize) const {
        return weight_ == weight && pixelSize_ == pixelSize;
    }
    const QRawFont& font() const { return font_; }

    quint32 glyphIndex(char32_t c) {
        if (c < latin_.size()) {
            qint64& known = latin_[c];
            if (known < 0) known = lookUp(c);
            return static_cast<quint32>(known);
        }
        auto [entry, added] = others_.try_emplace(c, 0);
        if (added) entry->second = lookUp(c);
        return entry->second;
    }

  private:
    // A character the face lacks is its glyph 0, the face's mark of a missing glyph.
    quint32 lookUp(char32_t c) const {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        QList<quint32> found = font_.glyphIndexesForString(QString::fromUcs4(&c, 1));
        return found.isEmpty() ? 0 : found[0];
    }

    Weight weight_;
    double pixelSize_;
    QRawFont font_;
    std::array<qint64, 256> latin_{};
    std::unordered_map<char32_t, quint32> others_;
};

// The sizes met at the scale drawn last: paging through the preview at one zoom costs
// no font work after the first page, and another zoom or size of the window lets the
// sizes of the old one go. Kept to the end of the process, as the faces are.
class FontSizes {
  public:
    SizedFont& at(Weight weight, double advance, double pixelsPerPoint) {
        if (pixelsPerPoint != pixelsPerPoint_) {
            sizes_.clear();
            pixelsPerPoint_ = pixelsPerPoint;
        }
        double size =
            advance / fontFaces().unitAdvance[static_cast<std::size_t>(weight)] * pixelsPerPoint;
        for (const std::unique_ptr<SizedFont>& sized : sizes_)
            if (sized->is(weight, size)) return *sized;
        sizes_.push_back(std::make_unique<SizedFont>(weight, size));
        return *sizes_.back();
    }

  private:
    double pixelsPerPoint_ = 0;
    std::vector<std::unique_ptr<SizedFont>> sizes_;
};

FontSizes& fontSizes() {
    static FontSizes* sizes = new FontSizes;
    return *sizes;
}

bool isBlank(char32_t c) {
    return c <= 0x20 || (c >= 0x7F && c <= 0xA0);
}

// Draws runs of text with one painter at the image's own pixels: the glyphs of a page
// in one font go to the painter in one call.
class GlyphPainter {
  public:
    GlyphPainter(QPainter& painter, double pixelsPerPoint)
        : painter_(painter), pixelsPerPoint_(pixelsPerPoint) {}
    ~GlyphPainter() { flush(); }
    GlyphPainter(const GlyphPainter&) = delete;
    GlyphPainter& operator=(const GlyphPainter&) = delete;

    // Adds the glyphs of `run`; they are drawn by flush, or before the glyphs of a run
    // in another font.
    void draw(const TextRun& run) {
        if (run.advance <= 0) return;
        Weight weight = run.font.weight > 0 ? Weight::Bold : Weight::Medium;
        SizedFont& font = fontSizes().at(weight, run.advance, pixelsPerPoint_);
        for (std::size_t i = 0; i < run.text.size(); ++i) {
            char32_t c = run.text[i];
            if (isBlank(c) || isBoxDrawing(c)) continue;
            if (&font != current_) {
                flush();
                current_ = &font;
            }
            glyphs_.push_back(font.glyphIndex(c));
            positions_.push_back(
                QPointF(run.x + static_cast<double>(i) * run.advance, run.baseline) *
                pixelsPerPoint_);
        }
    }

    void flush() {
        if (glyphs_.isEmpty()) return;
        QGlyphRun glyphRun;
        glyphRun.setRawFont(current_->font());
        glyphRun.setGlyphIndexes(glyphs_);
        glyphRun.setPositions(positions_);
        painter_.drawGlyphRun(QPointF(0, 0), glyphRun);
        glyphs_.clear();
        positions_.clear();
    }

  private:
    QPainter& painter_;
    double pixelsPerPoint_;
    SizedFont* current_ = nullptr;
    QList<quint32> glyphs_;
    QList<QPointF> positions_;
};

// A stroke along an axis, with square caps carrying it half its width past its ends so
// that a corner is closed where a horizontal and a vertical stroke meet, is a
// rectangle: filled as one, a great deal faster than stroked. A diagonal is stroked.
void drawRules(QPainter& painter, const PrintedPage& page, double pixelsPerPoint) {
    std::vector<RuleStroke> strokes = boxRules(page);
    if (strokes.empty()) return;
    painter.save();
    painter.scale(pixelsPerPoint, pixelsPerPoint);
    for (const RuleStroke& stroke : strokes) {
        if (stroke.x1 == stroke.x2 || stroke.y1 == stroke.y2) {
            double half = stroke.width / 2;
            QPointF topLeft(std::min(stroke.x1, stroke.x2) - half,
                            std::min(stroke.y1, stroke.y2) - half);
            QPointF bottomRight(std::max(stroke.x1, stroke.x2) + half,
                                std::max(stroke.y1, stroke.y2) + half);
            painter.fillRect(QRectF(topLeft, bottomRight), Qt::black);
        } else {
            painter.setPen(QPen(Qt::black, stroke.width, Qt::SolidLine, Qt::SquareCap));
            painter.drawLine(QLineF(stroke.x1, stroke.y1, stroke.x2, stroke.y2));
        }
    }
    painter.restore();
}

}  // namespace

QImage renderPageImage(const PrintedPage& page, double pixelsPerPoint) {
    // Past any zoom of the preview: a page asking for more is no page of the program.
    constexpr double MaxSide = 32767;
    double width = std::ceil(page.width * pixelsPerPoint);
    double height = std::ceil(page.height * pixelsPerPoint);
    if (!(pixelsPerPoint > 0) || !(width >= 1 && width <= MaxSide) ||
        !(height >= 1 && height <= MaxSide))
        return {};
    QImage image(static_cast<int>(width), static_cast<int>(height),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    {
        GlyphPainter glyphs(painter, pixelsPerPoint);
        for (const TextRun& run : page.runs)
            glyphs.draw(run);
    }
    drawRules(painter, page, pixelsPerPoint);
    painter.end();
    return image;
}

}  // namespace tip

#include "platform/graphics/font.h"

#include "platform/graphics/font_face.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gfx {

namespace {

constexpr int kDefaultPixelSize = 12;
constexpr int kMaxPixelSize = 512;

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

int RoundDiv(long numerator, long denominator)
{
    return static_cast<int>(std::lround(static_cast<double>(numerator) / static_cast<double>(denominator)));
}

// The em size for a form's height: negative heights are the characters'
// pixel height, positive ones the cell (ascent + descent).
int PixelSizeFor(int height, FT_Face face)
{
    int size = kDefaultPixelSize;
    if (height < 0)
        size = height == std::numeric_limits<int>::min() ? kMaxPixelSize : -height;
    else if (height > 0) {
        size = height;
        if (face && FT_IS_SCALABLE(face) && face->ascender - face->descender > 0)
            size = RoundDiv(static_cast<long>(height) * face->units_per_EM, face->ascender - face->descender);
    }
    return std::clamp(size, 1, kMaxPixelSize);
}

}  // namespace

Font::Font(const FontRequest& request, FaceCache& faces, std::shared_ptr<const FaceCandidates> candidates,
           FirstFrameCache* kept)
    : request_(request), faces_(&faces), kept_(kept), candidates_(std::move(candidates))
{
    if (KeepsFirstFace()) {
        const FaceCandidate& first = candidates_->List().front();
        if (const FontMetrics* m = kept_->MetricsOf(request_, first.file, first.index)) {
            pixelSize_ = m->pixelSize;
            ascent_ = m->ascent;
            descent_ = m->descent;
            underlineOffset_ = m->underlineOffset;
            underlineThickness_ = m->underlineThickness;
            strikeOutRise_ = m->strikeOutRise;
            keptFamily_ = m->family;
            return;
        }
    }
    const FontFace* main = MainFace();
    FT_Face face = main ? main->face : nullptr;
    pixelSize_ = PixelSizeFor(request.height, face);
    if (!face) {
        ascent_ = pixelSize_ - pixelSize_ / 6;
        descent_ = pixelSize_ / 6;
        return;
    }
    SelectSize(face, StyleFor(candidates_->List().front()));
    const FT_Size_Metrics& metrics = face->size->metrics;
    ascent_ = static_cast<int>((metrics.ascender + 63) / 64);
    descent_ = static_cast<int>((-metrics.descender + 63) / 64);
    if (FT_IS_SCALABLE(face) && face->units_per_EM > 0) {
        underlineOffset_ = std::max(1, RoundDiv(-face->underline_position * pixelSize_, face->units_per_EM));
        underlineThickness_ = std::max(1, RoundDiv(face->underline_thickness * pixelSize_, face->units_per_EM));
    }
    // Keep the underline inside the line so that drawing stays in the measured box.
    underlineThickness_ = std::min(underlineThickness_, std::max(1, descent_));
    underlineOffset_ = std::clamp(underlineOffset_, 0, std::max(0, descent_ - underlineThickness_));
    // Through the middle of the lower-case letters.
    strikeOutRise_ = std::clamp(RoundDiv(pixelSize_ * 3, 10), underlineThickness_, std::max(1, ascent_));
    if (KeepsFirstFace()) {
        const FaceCandidate& first = candidates_->List().front();
        kept_->KeepMetrics(request_, first.file, first.index,
                           FontMetrics{pixelSize_, ascent_, descent_, underlineOffset_, underlineThickness_,
                                       strikeOutRise_, main->family});
    }
}

Font::~Font() = default;

const FontFace* Font::MainFace() const { return candidates_->List().empty() ? nullptr : SourceFace(0); }

const std::string* Font::MainFamily() const
{
    if (keptFamily_)
        return &*keptFamily_;
    const FontFace* main = MainFace();
    return main ? &main->family : nullptr;
}

FontFace* Font::SourceFace(std::size_t candidate) const
{
    if (sources_.size() < candidates_->List().size())  // the list may have grown since
        sources_.resize(candidates_->List().size());
    Source& source = sources_[candidate];
    if (!source.tried) {
        source.tried = true;
        const FaceCandidate& c = candidates_->List()[candidate];
        source.face = faces_->Open(c.file, c.index);
    }
    return source.face;
}

GlyphStyle Font::StyleFor(const FaceCandidate& candidate) const
{
    // Faces without a bold or italic of their own get a synthetic one.
    return GlyphStyle{pixelSize_, request_.bold && candidate.weight < kWeightSemiBold,
                      request_.italic && !candidate.italic};
}

Glyph Font::Render(char32_t c) const
{
    const auto& list = candidates_->List();
    if (KeepsFirstFace()) {
        if (const Glyph* kept = kept_->GlyphOf(request_, list.front().file, list.front().index, c))
            return *kept;
    }
    // The faces at hand, then (once) the rest of a partial list.
    for (std::size_t i = 0; i < list.size() || (i == list.size() && candidates_->FetchRest()); ++i) {
        if (!list[i].MayHave(c))
            continue;
        const FontFace* face = SourceFace(i);
        if (!face)
            continue;
        if (const FT_UInt index = FT_Get_Char_Index(face->face, c); index != 0) {
            Glyph glyph = RenderGlyph(*face, index, StyleFor(list[i]));
            if (i == 0 && KeepsFirstFace())
                kept_->KeepGlyph(request_, list[i].file, list[i].index, c, glyph);
            return glyph;
        }
    }
    // No face has it: the main face's "missing character" glyph.
    if (const FontFace* main = MainFace())
        return RenderGlyph(*main, 0, StyleFor(list.front()));
    return nothing_;
}

const Glyph& Font::GlyphFor(char32_t c) const
{
    if (IsControl(c))
        return nothing_;
    auto it = glyphs_.find(c);
    if (it == glyphs_.end())
        it = glyphs_.emplace(c, Render(c)).first;
    return it->second;
}

const Font& Font::AtScale(int scale) const
{
    if (scale <= 1)
        return *this;
    std::unique_ptr<Font>& scaled = scaled_[scale];
    if (!scaled) {
        FontRequest request = request_;
        const long long height = request.height == 0 ? -kDefaultPixelSize : request.height;
        request.height = static_cast<int>(std::clamp<long long>(height * scale, -kMaxPixelSize, kMaxPixelSize));
        scaled.reset(new Font(request, *faces_, candidates_, kept_));
    }
    return *scaled;
}

int Font::TextWidth(std::u32string_view text) const
{
    long long width = 0;
    for (char32_t c : text)
        width += GlyphFor(c).advance;
    return static_cast<int>(std::min<long long>(width, std::numeric_limits<int>::max()));
}

}  // namespace gfx

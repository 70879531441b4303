// A font resolved to installed faces at one pixel size: measures text and
// renders its characters into glyph masks, which a Canvas draws. A character the main face lacks is taken from the next
// face that has it. Glyphs are rendered once and kept. Fonts come from a
// FontEngine, which must outlive them; use them on one thread.
#pragma once

#include "platform/graphics/first_frame_cache.h"
#include "platform/graphics/font_finder.h"
#include "platform/graphics/font_request.h"
#include "platform/graphics/glyph.h"
#include "platform/graphics/glyph_renderer.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gfx {

class FaceCache;

class Font {
public:
    // `candidates` may be shared with other fonts of the same name and
    // style (sizes and lines do not change which faces match). With `kept`,
    // the metrics and the glyphs of the first face come from there when
    // an earlier run kept them, and the face is opened only for what was
    // not kept; what is worked out here is kept there.
    Font(const FontRequest& request, FaceCache& faces, std::shared_ptr<const FaceCandidates> candidates,
         FirstFrameCache* kept = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const FontRequest& Request() const { return request_; }
    int PixelSize() const { return pixelSize_; }
    // Line metrics in pixels; Height() = Ascent() + Descent() is the line.
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    int Height() const { return ascent_ + descent_; }
    // The face chosen for the font's name; nullptr when none could be opened.
    const FontFace* MainFace() const;
    // That face's own family name (known without opening it where it was
    // kept); nullptr when none could be opened.
    const std::string* MainFamily() const;

    int TextWidth(std::u32string_view text) const;

    // The same font for a canvas at `scale`: the same faces at `scale`
    // times the size, rendered for that size (from the outline where the
    // face has no bitmaps for it), not enlarged. Layout keeps using this
    // font's metrics; the scaled one gives the glyphs' ink. Made on first
    // use and kept; scale 1 is this font.
    const Font& AtScale(int scale) const;

    // The rendered character: its coverage mask, where that lies from the
    // pen and how far it moves the pen. Tabs and other control characters
    // have an empty glyph that takes no room.
    const Glyph& GlyphFor(char32_t c) const;

    // The lines the style asks for: whether the text is underlined or struck
    // out, and where those lines lie (in pixels from the baseline, kept
    // inside the line's height) and how thick they are.
    bool Underline() const { return request_.underline; }
    bool StrikeOut() const { return request_.strikeOut; }
    int UnderlineOffset() const { return underlineOffset_; }  // below the baseline
    int StrikeOutRise() const { return strikeOutRise_; }      // above the baseline
    int LineThickness() const { return underlineThickness_; }

private:
    struct Source {
        bool tried = false;
        FontFace* face = nullptr;
    };

    FontFace* SourceFace(std::size_t candidate) const;
    GlyphStyle StyleFor(const FaceCandidate& candidate) const;
    Glyph Render(char32_t c) const;

    // Kept from an earlier run, or kept for the next: metrics and glyphs of
    // the first candidate face.
    bool KeepsFirstFace() const { return kept_ && !candidates_->List().empty(); }

    FontRequest request_;
    FaceCache* faces_;
    FirstFrameCache* kept_;
    std::optional<std::string> keptFamily_;  // when the metrics came from kept_
    std::shared_ptr<const FaceCandidates> candidates_;  // shared with the scaled versions
    int pixelSize_ = 12;
    int ascent_ = 0;
    int descent_ = 0;
    int underlineOffset_ = 1;  // below the baseline
    int underlineThickness_ = 1;
    int strikeOutRise_ = 4;  // above the baseline
    mutable std::vector<Source> sources_;  // parallel to the candidates, opened on demand
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
    mutable std::map<int, std::unique_ptr<Font>> scaled_;
    Glyph nothing_;
};

}  // namespace gfx

// Owns the font machinery (FreeType, the platform's font finder, opened faces) and hands
// out fonts by description, each resolved once and kept. One engine per
// application; everything it hands out lives as long as it does. A font name
// whose face is not installed is reported once on the warnings stream,
// saying how to install it; its text is still drawn with what
// there is, or left blank when there is nothing.
#pragma once

#include "platform/graphics/font.h"
#include "platform/graphics/font_face.h"
#include "platform/graphics/font_finder.h"
#include "platform/graphics/font_request.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

namespace gfx {

class FontEngine {
public:
    // FreeType starts with the first face opened (a face it cannot open
    // leaves its text blank); the finder's setup is
    // read (and may throw) on first use.
    explicit FontEngine(std::ostream& warnings);
    FontEngine();  // warnings go to standard error
    // With a finder of the caller's choosing.
    FontEngine(std::ostream& warnings, std::unique_ptr<FontFinder> finder);
    ~FontEngine();
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;

    const Font& Get(const FontRequest& request);

    // Fonts made from now on take their metrics and glyphs from `kept`
    // where an earlier run kept them, and keep theirs there (null: none).
    // `kept` must outlive the engine.
    void KeepIn(FirstFrameCache* kept) { kept_ = kept; }

private:
    // Declared in this order so that fonts go before the faces and the
    // finder they use.
    FaceCache faces_;
    std::unique_ptr<FontFinder> finder_;
    std::map<FontRequest, std::unique_ptr<Font>> fonts_;
    // The finder's sorted faces for a name, bold and italic: fonts that
    // differ only in size or lines share them.
    std::map<std::tuple<std::string, bool, bool>, std::shared_ptr<const FaceCandidates>> matches_;
    FirstFrameCache* kept_ = nullptr;
    std::ostream& warnings_;
    std::set<std::string> reported_;  // font names already warned about
};

}  // namespace gfx

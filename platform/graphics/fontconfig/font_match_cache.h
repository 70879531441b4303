// The font matches of an earlier run, kept in a file so that a start on an
// unchanged desktop needs no fontconfig setup: for each name and style the
// face chosen first (with its coverage), and what the match depended on
// (the environment fontconfig reads and the stamps of every configuration
// file and folder, font folder, cache folder and chosen font file). Any
// difference and the kept matches are not used. The file is read
// defensively: a sum of everything after its header is checked first, and
// anything malformed, truncated, too large or not the user's own is
// ignored as a whole; only a face's coverage ranges are read when first
// asked (ranges that do not parse then count as every character). It is
// written to a temporary file and renamed, readable by the user only.
#pragma once

#include "platform/graphics/font_finder.h"
#include "platform/graphics/fontconfig/font_file_stamp.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace gfx {

using MatchKey = std::tuple<std::string, bool, bool>;  // name, bold, italic

struct FontMatchCache {
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    std::vector<std::pair<std::string, FileStamp>> stamps;
    std::map<MatchKey, std::vector<FaceCandidate>> matches;

    // The same environment now, and every stamp as it was.
    bool IsCurrent() const;

    std::string Serialize() const;
    // Nullopt for anything but a whole, well-formed cache.
    static std::optional<FontMatchCache> Parse(std::string_view text);

    static std::optional<FontMatchCache> Read(const std::string& file);
    // Creates the folder (owner-only) if needed; false when it cannot be written.
    bool Write(const std::string& file) const;
};

// The variables fontconfig's setup and matching read, with their values now.
std::vector<std::pair<std::string, std::optional<std::string>>> FontEnvironment();

// $XDG_CACHE_HOME/cipherlet/font-match, else ~/.cache/cipherlet/font-match;
// empty when neither can be told.
std::string DefaultFontMatchCacheFile();

}  // namespace gfx

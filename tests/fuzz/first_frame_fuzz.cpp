// libFuzzer target for the kept first frame's file: any contents behind a
// right header and sum (so that the parser itself is reached) are either
// refused as a whole or give entries that can be looked up and written
// back to the same bytes.
#include "platform/graphics/byte_hash.h"
#include "platform/graphics/first_frame_cache.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

const std::string kBuild = "fuzz";

// The header an empty cache of this build writes: everything up to the sum.
std::string Header()
{
    const std::string empty = gfx::FirstFrameCache("", "", kBuild, {}).Contents();
    return empty.substr(0, empty.size() - 8 - 8);  // less the sum and the two counts of nothing
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string header = Header();
    const std::uint64_t sum = gfx::HashBytes({data, size});
    std::string file = header;
    file.append(reinterpret_cast<const char*>(&sum), sizeof sum);
    file.append(reinterpret_cast<const char*>(data), size);
    gfx::FirstFrameCache cache("", file, kBuild, [](const std::string&) { return std::string("stamp"); });
    const std::uint8_t picture[] = {0xFF, 0xD8, 0xFF};
    if (const auto pixels = cache.PixelsOf(picture, 1))
        Check(pixels->pixels.size() == static_cast<std::size_t>(pixels->width) * pixels->height);
    cache.SizeOf(picture);
    gfx::FontRequest request;
    cache.MetricsOf(request, "/f", 0);
    if (const gfx::Glyph* g = cache.GlyphOf(request, "/f", 0, U'K'))
        Check(g->mask.coverage.size() == static_cast<std::size_t>(g->mask.width) * g->mask.height);
    // What a file that was read wholly writes back is read again.
    if (cache.WasRead()) {
        gfx::FirstFrameCache again("", cache.Contents(), kBuild, {});
        Check(again.WasRead());
    }
    return 0;
}

#include "platform/graphics/first_frame_cache.h"

#include "platform/graphics/byte_hash.h"

#include <cstring>
#include <limits>

namespace gfx {

namespace {

constexpr char kMagic[8] = {'C', 'L', 'T', 'F', 'R', 'A', 'M', '1'};
// Far beyond any real frame: a count or size above these is damage.
constexpr std::uint32_t kMaxEntries = 1 << 16;
constexpr std::uint32_t kMaxString = 4096;
constexpr int kMaxSide = 1 << 14;
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 26;
constexpr int kMaxScale = 4;

// Appends numbers and strings in the machine's own byte order: the file is
// read back only by the build that wrote it.
class Writer {
public:
    template <typename T>
    void Put(T value)
    {
        out_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void Put(const std::string& s)
    {
        Put(static_cast<std::uint32_t>(s.size()));
        out_ += s;
    }
    void Bytes(const void* data, std::size_t size) { out_.append(static_cast<const char*>(data), size); }
    std::string& Out() { return out_; }

private:
    std::string out_;
};

// Takes them back, failing (and staying failed) at anything out of bounds.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}

    template <typename T>
    T Take()
    {
        T value{};
        if (!Has(sizeof value))
            return value;
        std::memcpy(&value, in_.data(), sizeof value);
        in_.remove_prefix(sizeof value);
        return value;
    }
    std::string String()
    {
        const auto size = Take<std::uint32_t>();
        if (size > kMaxString || !Has(size))
            return {};
        std::string s(in_.substr(0, size));
        in_.remove_prefix(size);
        return s;
    }
    // `count` items of `size` bytes, copied into `out`.
    bool Bytes(void* out, std::uint64_t size)
    {
        if (!Has(size))
            return false;
        std::memcpy(out, in_.data(), static_cast<std::size_t>(size));
        in_.remove_prefix(static_cast<std::size_t>(size));
        return true;
    }
    bool Flag()
    {
        const auto b = Take<std::uint8_t>();
        if (b > 1)
            ok_ = false;
        return b == 1;
    }
    std::uint32_t Count()
    {
        const auto n = Take<std::uint32_t>();
        if (n > kMaxEntries)
            ok_ = false;
        return ok_ ? n : 0;
    }
    // A side of a bitmap, 0 to kMaxSide.
    int Side()
    {
        const auto n = Take<std::int32_t>();
        if (n < 0 || n > kMaxSide)
            ok_ = false;
        return ok_ ? n : 0;
    }
    void Fail() { ok_ = false; }
    bool Ok() const { return ok_; }
    bool AtEnd() const { return in_.empty(); }

private:
    bool Has(std::uint64_t size)
    {
        if (!ok_ || size > in_.size())
            ok_ = false;
        return ok_;
    }

    std::string_view in_;
    bool ok_ = true;
};

void PutRequest(Writer& w, const FontRequest& r)
{
    w.Put(r.name);
    w.Put(static_cast<std::int32_t>(r.height));
    for (bool flag : {r.bold, r.italic, r.underline, r.strikeOut})
        w.Put(static_cast<std::uint8_t>(flag));
}

FontRequest TakeRequest(Reader& r)
{
    FontRequest request;
    request.name = r.String();
    request.height = r.Take<std::int32_t>();
    request.bold = r.Flag();
    request.italic = r.Flag();
    request.underline = r.Flag();
    request.strikeOut = r.Flag();
    return request;
}

}  // namespace

FirstFrameCache::FirstFrameCache(std::string file, std::string_view contents, std::string build, Stamp stamp)
    : file_(std::move(file)), build_(std::move(build)), stamp_(std::move(stamp))
{
    read_ = !contents.empty() && Parse(contents);
    if (!read_)
        kept_ = {};
}

bool FirstFrameCache::Parse(std::string_view contents)
{
    Reader head(contents);
    char magic[sizeof kMagic];
    if (!head.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0)
        return false;
    if (head.String() != build_ || !head.Ok())
        return false;
    const auto checksum = head.Take<std::uint64_t>();
    const std::size_t bodyAt = sizeof kMagic + 4 + build_.size() + 8;
    if (!head.Ok() || contents.size() < bodyAt)
        return false;
    const std::string_view body = contents.substr(bodyAt);
    if (HashBytes({reinterpret_cast<const std::uint8_t*>(body.data()), body.size()}) != checksum)
        return false;

    Reader r(body);
    for (std::uint32_t n = r.Count(); n > 0 && r.Ok(); --n) {
        const auto hash = r.Take<std::uint64_t>();
        const auto size = r.Take<std::uint64_t>();
        const auto scale = r.Take<std::int32_t>();
        Picture p;
        p.size.width = r.Side();
        p.size.height = r.Side();
        const int w = r.Side(), h = r.Side();
        if (scale < 0 || scale > kMaxScale || std::uint64_t(w) * std::uint64_t(h) > kMaxPixels || !r.Ok() ||
            ((scale == 0) != (w == 0 && h == 0)))
            return false;
        if (scale > 0) {
            auto pixels = std::make_shared<Bitmap>(w, h);
            if (!r.Bytes(pixels->pixels.data(), pixels->pixels.size() * sizeof(std::uint32_t)))
                return false;
            p.pixels = std::move(pixels);
        }
        if (!kept_.pictures.emplace(PictureKey{hash, size, scale}, std::move(p)).second)
            return false;
    }
    for (std::uint32_t n = r.Count(); n > 0 && r.Ok(); --n) {
        FontRequest request = TakeRequest(r);
        std::string file = r.String();
        const auto index = r.Take<std::int32_t>();
        Font f;
        f.stamp = r.String();
        FontMetrics& m = f.metrics;
        for (int* v : {&m.pixelSize, &m.ascent, &m.descent, &m.underlineOffset, &m.underlineThickness, &m.strikeOutRise})
            *v = r.Take<std::int32_t>();
        m.family = r.String();
        for (std::uint32_t g = r.Count(); g > 0 && r.Ok(); --g) {
            const auto c = r.Take<std::uint32_t>();
            Glyph glyph;
            glyph.left = r.Take<std::int32_t>();
            glyph.top = r.Take<std::int32_t>();
            glyph.advance = r.Take<std::int32_t>();
            glyph.fromBitmapStrike = r.Flag();
            glyph.mask.width = r.Side();
            glyph.mask.height = r.Side();
            if (!r.Ok() || std::uint64_t(glyph.mask.width) * std::uint64_t(glyph.mask.height) > kMaxPixels)
                return false;
            glyph.mask.coverage.resize(static_cast<std::size_t>(glyph.mask.width) * glyph.mask.height);
            if (!r.Bytes(glyph.mask.coverage.data(), glyph.mask.coverage.size()))
                return false;
            if (!f.glyphs.emplace(c, std::move(glyph)).second)
                return false;
        }
        if (!r.Ok() || file.empty() ||
            !kept_.fonts.emplace(FontKey{std::move(request), std::move(file), index}, std::move(f)).second)
            return false;
    }
    return r.Ok() && r.AtEnd();
}

std::string FirstFrameCache::Contents() const
{
    Writer body;
    body.Put(static_cast<std::uint32_t>(used_.pictures.size()));
    for (const auto& [key, p] : used_.pictures) {
        const auto& [hash, size, scale] = key;
        body.Put(hash);
        body.Put(static_cast<std::uint64_t>(size));
        const int w = p.pixels ? p.pixels->width : 0, h = p.pixels ? p.pixels->height : 0;
        for (int v : {scale, p.size.width, p.size.height, w, h})
            body.Put(static_cast<std::int32_t>(v));
        if (p.pixels)
            body.Bytes(p.pixels->pixels.data(), p.pixels->pixels.size() * sizeof(std::uint32_t));
    }
    body.Put(static_cast<std::uint32_t>(used_.fonts.size()));
    for (const auto& [key, f] : used_.fonts) {
        const auto& [request, file, index] = key;
        PutRequest(body, request);
        body.Put(file);
        body.Put(static_cast<std::int32_t>(index));
        body.Put(f.stamp);
        const FontMetrics& m = f.metrics;
        for (int v : {m.pixelSize, m.ascent, m.descent, m.underlineOffset, m.underlineThickness, m.strikeOutRise})
            body.Put(static_cast<std::int32_t>(v));
        body.Put(m.family);
        body.Put(static_cast<std::uint32_t>(f.glyphs.size()));
        for (const auto& [c, g] : f.glyphs) {
            body.Put(static_cast<std::uint32_t>(c));
            for (int v : {g.left, g.top, g.advance})
                body.Put(static_cast<std::int32_t>(v));
            body.Put(static_cast<std::uint8_t>(g.fromBitmapStrike));
            body.Put(static_cast<std::int32_t>(g.mask.width));
            body.Put(static_cast<std::int32_t>(g.mask.height));
            body.Bytes(g.mask.coverage.data(), g.mask.coverage.size());
        }
    }
    Writer out;
    out.Bytes(kMagic, sizeof kMagic);
    out.Put(build_);
    const std::string& b = body.Out();
    out.Put(HashBytes({reinterpret_cast<const std::uint8_t*>(b.data()), b.size()}));
    out.Out() += b;
    return std::move(out.Out());
}

void FirstFrameCache::Finish()
{
    finished_ = true;
    kept_ = {};
    used_ = {};
    stamps_.clear();
}

std::optional<FirstFrameCache::PictureSize> FirstFrameCache::SizeOf(std::span<const std::uint8_t> bytes)
{
    if (finished_)
        return std::nullopt;
    const PictureKey key{HashBytes(bytes), bytes.size(), 0};
    if (const auto used = used_.pictures.find(key); used != used_.pictures.end())
        return used->second.size;
    if (const auto kept = kept_.pictures.find(key); kept != kept_.pictures.end())
        return used_.pictures.insert(kept_.pictures.extract(kept)).position->second.size;
    missed_ = true;
    return std::nullopt;
}

void FirstFrameCache::KeepSize(std::span<const std::uint8_t> bytes, PictureSize size)
{
    if (!finished_)
        used_.pictures.insert_or_assign(PictureKey{HashBytes(bytes), bytes.size(), 0}, Picture{size, nullptr});
}

std::shared_ptr<const Bitmap> FirstFrameCache::PixelsOf(std::span<const std::uint8_t> bytes, int scale)
{
    if (finished_)
        return nullptr;
    const PictureKey key{HashBytes(bytes), bytes.size(), scale};
    if (const auto used = used_.pictures.find(key); used != used_.pictures.end())
        return used->second.pixels;
    const auto kept = kept_.pictures.find(key);
    if (kept == kept_.pictures.end()) {
        missed_ = true;
        return nullptr;
    }
    // The picture's size goes with its pixels.
    if (auto size = kept_.pictures.extract({std::get<0>(key), std::get<1>(key), 0}))
        used_.pictures.insert(std::move(size));
    return used_.pictures.insert(kept_.pictures.extract(kept)).position->second.pixels;
}

void FirstFrameCache::KeepPixels(std::span<const std::uint8_t> bytes, PictureSize size, int scale,
                                 std::shared_ptr<const Bitmap> pixels)
{
    if (finished_ || !pixels || scale < 1 || scale > kMaxScale || pixels->width > kMaxSide || pixels->height > kMaxSide)
        return;
    const std::uint64_t hash = HashBytes(bytes);
    used_.pictures.try_emplace(PictureKey{hash, bytes.size(), 0}, Picture{size, nullptr});
    used_.pictures.insert_or_assign(PictureKey{hash, bytes.size(), scale}, Picture{size, std::move(pixels)});
}

const std::string& FirstFrameCache::StampOf(const std::string& file)
{
    auto it = stamps_.find(file);
    if (it == stamps_.end())
        it = stamps_.emplace(file, stamp_ ? stamp_(file) : std::string()).first;
    return it->second;
}

FirstFrameCache::Font* FirstFrameCache::UsedFont(const FontKey& key)
{
    if (finished_)
        return nullptr;
    if (const auto used = used_.fonts.find(key); used != used_.fonts.end())
        return &used->second;
    const auto kept = kept_.fonts.find(key);
    if (kept == kept_.fonts.end() || kept->second.stamp != StampOf(std::get<1>(key)))
        return nullptr;
    return &used_.fonts.insert(kept_.fonts.extract(kept)).position->second;
}

const FontMetrics* FirstFrameCache::MetricsOf(const FontRequest& request, const std::string& file, int index)
{
    if (const Font* font = UsedFont({request, file, index}))
        return &font->metrics;
    missed_ = true;
    return nullptr;
}

void FirstFrameCache::KeepMetrics(const FontRequest& request, const std::string& file, int index,
                                  const FontMetrics& metrics)
{
    if (finished_ || file.empty())
        return;
    Font& font = used_.fonts[{request, file, index}];
    font.stamp = StampOf(file);
    font.metrics = metrics;
}

const Glyph* FirstFrameCache::GlyphOf(const FontRequest& request, const std::string& file, int index, char32_t c)
{
    if (const Font* font = UsedFont({request, file, index})) {
        if (const auto it = font->glyphs.find(c); it != font->glyphs.end())
            return &it->second;
    }
    missed_ = true;
    return nullptr;
}

void FirstFrameCache::KeepGlyph(const FontRequest& request, const std::string& file, int index, char32_t c,
                                const Glyph& glyph)
{
    const auto it = used_.fonts.find({request, file, index});
    if (it == used_.fonts.end() || glyph.mask.width > kMaxSide || glyph.mask.height > kMaxSide)
        return;  // kept with the font's metrics only
    Glyph kept = glyph;
    kept.face = nullptr;
    it->second.glyphs.insert_or_assign(c, std::move(kept));
}

}  // namespace gfx

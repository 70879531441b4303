#include "platform/graphics/byte_hash.h"
#include "platform/graphics/font_engine.h"
#include "platform/graphics/fontconfig/font_match_cache.h"
#include "platform/graphics/fontconfig/fontconfig_finder.h"
#include "tests/platform/graphics/fontconfig/fontconfig_setup.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <sstream>

using namespace gfx;
namespace fs = std::filesystem;

namespace {

const fs::path kDejaVu = "/usr/share/fonts/truetype/dejavu";
const fs::path kUMingDir = "/usr/share/fonts/truetype/arphic";

FontRequest Named(const char* name)
{
    FontRequest request;
    request.name = name;
    return request;
}

// An hour ago: whatever a case then changes gets a different time, however
// coarse the file system's clock.
void Backdate(const fs::path& path)
{
    timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// A setup of its own: a writable font folder holding a copy of DejaVu Sans,
// the system's AR PL UMing, and the kept matches in a file of its own.
class KeptMatches : public testing::Test {
public:
    KeptMatches() : setup({FontsDir().string(), kUMingDir.string()})
    {
        fs::create_directories(FontsDir());
        fs::copy_file(kDejaVu / "DejaVuSans.ttf", FontsDir() / "DejaVuSans.ttf");
        for (const fs::path& p : {FontsDir() / "DejaVuSans.ttf", FontsDir(), setup.ConfFile(), setup.Dir()})
            Backdate(p);
    }
    fs::path Place() const { return fs::temp_directory_path() / ("cipherlet_kept_" + std::to_string(getpid())); }
    fs::path FontsDir() const { return Place() / "fonts"; }
    std::string CacheFile() const { return (Place() / "cache" / "cipherlet" / "font-match").string(); }
    ~KeptMatches() override { fs::remove_all(Place()); }

    // A start: a new finder on the kept file, asked for `request`.
    struct Start {
        bool loaded;
        std::vector<FaceCandidate> faces;
    };
    Start StartWith(const FontRequest& request)
    {
        FontconfigFinder finder(CacheFile());
        const auto found = finder.Find(request);
        return {finder.SetupLoaded(), found->List()};
    }

    FontconfigSetup setup;
};

void ExpectSameFace(const FaceCandidate& a, const FaceCandidate& b)
{
    EXPECT_EQ(a.file, b.file);
    EXPECT_EQ(a.index, b.index);
    EXPECT_EQ(a.weight, b.weight);
    EXPECT_EQ(a.italic, b.italic);
    ASSERT_TRUE(a.coverage && b.coverage);
    EXPECT_EQ(a.coverage->Ranges(), b.coverage->Ranges());
}

TEST_F(KeptMatches, AnUnchangedSetupStartsWithoutFontconfigAndFallsBackThroughItOnDemand)
{
    const Start first = StartWith(Named("宋体"));
    EXPECT_TRUE(first.loaded);
    ASSERT_GE(first.faces.size(), 2u);
    EXPECT_EQ(fs::path(first.faces[0].file).parent_path(), kUMingDir);

    const Start second = StartWith(Named("宋体"));
    EXPECT_FALSE(second.loaded);
    ASSERT_EQ(second.faces.size(), 1u);
    ExpectSameFace(second.faces[0], first.faces[0]);
    EXPECT_EQ(fs::status(CacheFile()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(fs::path(CacheFile()).parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);

    // Drawn from the kept face until a character needs another: then the
    // whole match, as without the file.
    auto finder = std::make_unique<FontconfigFinder>(CacheFile());
    const FontconfigFinder& observed = *finder;
    std::ostringstream notes;
    FontEngine engine(notes, std::move(finder));
    const Font& song = engine.Get(Named("宋体"));
    EXPECT_EQ(song.GlyphFor(U'明').face->file, first.faces[0].file);
    EXPECT_EQ(song.GlyphFor(U'K').face->file, first.faces[0].file);
    EXPECT_FALSE(observed.SetupLoaded());
    const Glyph& snowman = song.GlyphFor(U'☃');  // not in UMing; in DejaVu Sans
    EXPECT_TRUE(observed.SetupLoaded());
    ASSERT_NE(snowman.face, nullptr);
    EXPECT_EQ(snowman.face->file, (FontsDir() / "DejaVuSans.ttf").string());
    EXPECT_FALSE(snowman.mask.IsEmpty());
    EXPECT_EQ(notes.str(), "");
}

TEST_F(KeptMatches, AnyChangeToWhatTheMatchReadIsHonouredOnTheNextStart)
{
    struct Case {
        const char* what;
        const char* name;  // asked for
        std::function<void(KeptMatches&)> change;
        const char* familyFile;  // the main face's file after the change, empty: not checked
    };
    const Case cases[] = {
        {"configuration file edited", "宋体",
         [](KeptMatches& t) { std::ofstream(t.setup.ConfFile(), std::ios::app) << "<!-- edited -->\n"; }, ""},
        {"configuration folder created", "宋体",
         [](KeptMatches& t) { fs::create_directories(t.setup.Dir() / "conf.d"); }, ""},
        {"font added to a font folder", "DejaVu Serif",
         [](KeptMatches& t) { fs::copy_file(kDejaVu / "DejaVuSerif.ttf", t.FontsDir() / "DejaVuSerif.ttf"); },
         "DejaVuSerif.ttf"},
        {"matched font file rewritten", "DejaVu Sans",
         [](KeptMatches& t) {
             fs::copy_file(kDejaVu / "DejaVuSans.ttf", t.FontsDir() / "DejaVuSans.ttf",
                           fs::copy_options::overwrite_existing);
         },
         "DejaVuSans.ttf"},
        {"language changed", "宋体", [](KeptMatches&) { setenv("FC_LANG", "ja", 1); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(CacheFile());
        const FontRequest request = Named(c.name);
        ASSERT_TRUE(StartWith(request).loaded);
        ASSERT_FALSE(StartWith(request).loaded);  // kept
        c.change(*this);
        const Start changed = StartWith(request);
        EXPECT_TRUE(changed.loaded);
        ASSERT_FALSE(changed.faces.empty());
        if (*c.familyFile) {
            EXPECT_EQ(fs::path(changed.faces[0].file).filename(), c.familyFile);
        }
        EXPECT_FALSE(StartWith(request).loaded) << "kept again after the change";
        unsetenv("FC_LANG");
    }
}

TEST_F(KeptMatches, ADamagedOrHostileFileIsIgnored)
{
    const Start fresh = StartWith(Named("宋体"));
    std::string good;
    {
        std::ifstream in(CacheFile());
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_TRUE(FontMatchCache::Parse(good));
    // The kept face's line with its `field`-th word replaced.
    const std::size_t faceLine = good.find("\nface ") + 1;
    auto faceField = [&](int field, const std::string& to) {
        std::string text = good;
        std::size_t at = faceLine;
        for (int i = 0; i < field; ++i)
            at = text.find(' ', at) + 1;
        const std::size_t end = field == 4 ? text.find('\n', at) : text.find(' ', at);
        return text.replace(at, end - at, to);
    };
    auto replace = [&](std::string from, std::string to) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    std::vector<std::pair<std::string, std::string>> damaged = {
        {"empty", ""},
        {"other header", replace("match 2", "match 3")},
        {"nothing after the end line", good + "end\n"},
        {"unknown line", replace("\nmatch ", "\nsomething\nmatch ")},
        {"face before any match", replace("\nenv ", "\nface 0 400 0 /x\nenv ")},
        {"reversed range", replace("\ncover ", "\ncover 7f 20 ")},
        {"shared ranges of no earlier face", replace("\ncover ", "\ncover =\ncover ")},
        {"code point beyond Unicode", replace("\ncover ", "\ncover 110000 110001 ")},
        {"face index far out", faceField(1, "99999999999999999999")},
        {"negative face index", faceField(1, "-1")},
        {"weight not a number", faceField(2, "heavy")},
        {"weight out of range", faceField(2, "100000")},
        {"slant not a flag", faceField(3, "2")},
        {"broken escape", faceField(4, "%zz")},
        {"no file", faceField(4, "")},
        {"binary noise", std::string("\0\xff\xfe\n\n\x01", 6)},
        {"far too large", std::string(9 << 20, 'x')},
    };
    // The same damage with the sum made right again (a file edited by hand):
    // the lines are checked one by one; ranges that do not parse are taken
    // as unknown, so the face itself is asked for every character.
    const auto resummed = [](std::string text) {
        const std::size_t body = text.find('\n', text.find("\nsum ") + 1) + 1;
        char sum[17];
        const std::string_view rest = std::string_view(text).substr(body);
        std::snprintf(sum, sizeof sum, "%016llx",
                      static_cast<unsigned long long>(
                          HashBytes({reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size()})));
        return text.replace(text.find("\nsum ") + 5, 16, sum);
    };
    ASSERT_TRUE(FontMatchCache::Parse(resummed(good)));
    for (std::size_t i = 1; i + 2 < damaged.size(); ++i) {  // not the noise and the giant
        const auto& [what, text] = damaged[i];
        const bool ranges = what == "reversed range" || what == "code point beyond Unicode";
        const auto parsed = FontMatchCache::Parse(resummed(text));
        EXPECT_EQ(parsed.has_value(), ranges) << what << ", summed again";
        if (parsed && ranges) {
            const FaceCandidate& face = parsed->matches.begin()->second.front();
            ASSERT_TRUE(face.coverage);
            EXPECT_TRUE(face.coverage->Has(U'\U0010FFFF')) << what;
        }
    }
    for (std::size_t cut = 0; cut < good.size(); cut += 1 + good.size() / 40)
        damaged.emplace_back("cut at " + std::to_string(cut), good.substr(0, cut));
    damaged.emplace_back("cut before the last newline", good.substr(0, good.size() - 1));
    for (const auto& [what, text] : damaged) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(FontMatchCache::Parse(text));
        std::ofstream(CacheFile(), std::ios::binary | std::ios::trunc) << text;
        const Start start = StartWith(Named("宋体"));
        EXPECT_TRUE(start.loaded);
        ASSERT_FALSE(start.faces.empty());
        ExpectSameFace(start.faces[0], fresh.faces[0]);
    }
    // Not a regular file of the user's own.
    fs::remove(CacheFile());
    fs::create_symlink(setup.ConfFile(), CacheFile());
    EXPECT_FALSE(FontMatchCache::Read(CacheFile()));
    fs::remove(CacheFile());
    fs::create_directories(CacheFile());
    EXPECT_TRUE(StartWith(Named("宋体")).loaded);
    fs::remove(CacheFile());
}

TEST(FontMatchCacheText, ReadsBackWhatItWrites)
{
    FontMatchCache cache;
    cache.environment = {{"LANG", "zh_CN.UTF-8"}, {"FC_LANG", std::nullopt}, {"HOME", "/home/a b%c"}};
    cache.stamps = {{"/etc/fonts/fonts.conf", FileStamp{true, false, 2000, 1700000000123456789, -5}},
                    {"/home/a b/new\nline", FileStamp{}}};
    cache.matches[{"宋体", true, false}] = {
        FaceCandidate{"/fonts/uming 100%.ttc", 2, 700, true,
                      std::make_shared<RangeCoverage>(std::vector<CodeRange>{{0x20, 0x7E}, {0x4E00, 0x9FFF}})},
        FaceCandidate{"/fonts/plain.ttf", 0, 400, false, nullptr}};
    cache.matches[{"宋体", false, false}] = {FaceCandidate{"/fonts/uming 100%.ttc", 2, 400, false,
                                                         cache.matches.begin()->second[0].coverage}};
    const std::optional<FontMatchCache> back = FontMatchCache::Parse(cache.Serialize());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->environment, cache.environment);
    EXPECT_EQ(back->stamps, cache.stamps);
    ASSERT_EQ(back->matches.size(), 2u);
    // The face's regular style shares the ranges of its bold one.
    const auto& regular = back->matches.at({"宋体", false, false});
    ASSERT_EQ(regular.size(), 1u);
    ASSERT_TRUE(regular[0].coverage);
    EXPECT_EQ(regular[0].coverage->Ranges(), cache.matches.begin()->second[0].coverage->Ranges());
    const auto& faces = back->matches.at({"宋体", true, false});
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].file, "/fonts/uming 100%.ttc");
    EXPECT_EQ(faces[0].index, 2);
    EXPECT_EQ(faces[0].weight, 700);
    EXPECT_TRUE(faces[0].italic);
    ASSERT_TRUE(faces[0].coverage);
    EXPECT_EQ(faces[0].coverage->Ranges(), cache.matches.begin()->second[0].coverage->Ranges());
    EXPECT_EQ(faces[1].coverage, nullptr);
}

}  // namespace

#include "platform/graphics/fontconfig/font_match_cache.h"

#include "platform/graphics/byte_hash.h"
#include "platform/graphics/posix/program_cache_folder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace gfx {

namespace {

constexpr std::string_view kHeader = "cipherlet font match 2";
constexpr std::string_view kSum = "sum ";
constexpr std::size_t kMaxFileSize = 8 << 20;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

// Text fields end their line; only what would break a line is escaped.
std::string Escape(std::string_view s)
{
    std::string out;
    for (char c : s) {
        if (c == '%')
            out += "%25";
        else if (c == '\n')
            out += "%0A";
        else if (c == '\r')
            out += "%0D";
        else
            out += c;
    }
    return out;
}

std::optional<std::string> Unescape(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        const std::string_view code = s.substr(i + 1, 2);
        if (code == "25")
            out += '%';
        else if (code == "0A")
            out += '\n';
        else if (code == "0D")
            out += '\r';
        else
            return std::nullopt;
        i += 2;
    }
    return out;
}

// Reads the line's space-separated fields one by one; the last may hold spaces.
class Fields {
public:
    explicit Fields(std::string_view line) : rest_(line) {}

    std::optional<std::string_view> Word()
    {
        if (rest_.empty())
            return std::nullopt;
        const auto space = rest_.find(' ');
        const std::string_view word = rest_.substr(0, space);
        rest_ = space == std::string_view::npos ? std::string_view{} : rest_.substr(space + 1);
        return word;
    }
    template <typename T>
    std::optional<T> Number(T min, T max, int base = 10)
    {
        const auto word = Word();
        T value{};
        if (!word || word->empty())
            return std::nullopt;
        const auto [end, error] = std::from_chars(word->data(), word->data() + word->size(), value, base);
        if (error != std::errc() || end != word->data() + word->size() || value < min || value > max)
            return std::nullopt;
        return value;
    }
    std::optional<bool> Flag()
    {
        const auto n = Number<int>(0, 1);
        return n ? std::optional<bool>(*n == 1) : std::nullopt;
    }
    std::optional<std::string> Text()
    {
        const std::string_view text = rest_;
        rest_ = {};
        return Unescape(text);
    }
    bool AtEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

constexpr std::int64_t kMaxInt64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinInt64 = std::numeric_limits<std::int64_t>::min();

std::optional<std::vector<CodeRange>> ParseRanges(Fields& fields)
{
    std::vector<CodeRange> ranges;
    while (!fields.AtEnd()) {
        const auto first = fields.Number<std::uint32_t>(0, kMaxCodePoint, 16);
        const auto last = fields.Number<std::uint32_t>(0, kMaxCodePoint, 16);
        if (!first || !last || *last < *first || (!ranges.empty() && *first <= ranges.back().last))
            return std::nullopt;
        ranges.push_back({*first, *last});
    }
    return ranges;
}

// A face's ranges as the file holds them, parsed when first asked: a start
// whose glyphs were all kept elsewhere never asks. Ranges that do not parse
// (a file the user edited and summed again) count as every character, so
// the face itself is asked.
class KeptRanges final : public FontCoverage {
public:
    explicit KeptRanges(std::string_view text) : text_(text) {}

    bool Has(char32_t c) const override { return !Parsed() || Parsed()->Has(c); }
    std::vector<CodeRange> Ranges() const override
    {
        return Parsed() ? Parsed()->Ranges() : std::vector<CodeRange>{{0, kMaxCodePoint}};
    }
    const std::string& Text() const { return text_; }

private:
    const RangeCoverage* Parsed() const
    {
        if (!tried_) {
            tried_ = true;
            Fields fields(text_);
            if (auto ranges = ParseRanges(fields))
                ranges_.emplace(std::move(*ranges));
        }
        return ranges_ ? &*ranges_ : nullptr;
    }

    std::string text_;
    mutable bool tried_ = false;
    mutable std::optional<RangeCoverage> ranges_;
};

std::string SumOf(std::string_view text)
{
    char sum[17];
    std::snprintf(sum, sizeof sum, "%016llx",
                  static_cast<unsigned long long>(
                      HashBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})));
    return sum;
}

}  // namespace

std::vector<std::pair<std::string, std::optional<std::string>>> FontEnvironment()
{
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "FC_LANG", "LC_ALL",
                             "LC_CTYPE", "LANG", "LANGUAGE", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                             "XDG_CACHE_HOME", "XDG_DATA_DIRS"}) {
        const char* value = std::getenv(name);
        environment.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    return environment;
}

std::string DefaultFontMatchCacheFile()
{
    const std::string folder = ProgramCacheFolder();
    return folder.empty() ? folder : folder + "/font-match";
}

bool FontMatchCache::IsCurrent() const
{
    if (environment != FontEnvironment())
        return false;
    for (const auto& [path, stamp] : stamps) {
        if (StampOf(path) != stamp)
            return false;
    }
    return true;
}

std::string FontMatchCache::Serialize() const
{
    std::string out;
    for (const auto& [name, value] : environment)
        out += "env " + Escape(name) + " " + (value ? "1 " + Escape(*value) : std::string("0 ")) + "\n";
    for (const auto& [path, s] : stamps)
        out += "stamp " + std::to_string(s.exists) + " " + std::to_string(s.directory) + " " + std::to_string(s.size) +
               " " + std::to_string(s.modified) + " " + std::to_string(s.changed) + " " + Escape(path) + "\n";
    std::vector<std::pair<std::string, int>> covered;  // faces whose ranges are written already
    for (const auto& [key, faces] : matches) {
        const auto& [name, bold, italic] = key;
        out += "match " + std::to_string(bold) + " " + std::to_string(italic) + " " + Escape(name) + "\n";
        for (const FaceCandidate& face : faces) {
            out += "face " + std::to_string(face.index) + " " + std::to_string(face.weight) + " " +
                   std::to_string(face.italic) + " " + Escape(face.file) + "\n";
            if (face.coverage && std::find(covered.begin(), covered.end(), std::pair(face.file, face.index)) != covered.end()) {
                out += "cover =\n";  // a face's styles share its ranges
            } else if (const auto* kept = dynamic_cast<const KeptRanges*>(face.coverage.get())) {
                covered.emplace_back(face.file, face.index);
                out += (kept->Text().empty() ? "cover" : "cover ") + kept->Text() + "\n";
            } else if (face.coverage) {
                covered.emplace_back(face.file, face.index);
                out += "cover";
                char buffer[16];
                for (const CodeRange& r : face.coverage->Ranges()) {
                    for (const char32_t c : {r.first, r.last}) {
                        const auto end = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<std::uint32_t>(c), 16).ptr;
                        out += ' ';
                        out.append(buffer, end);
                    }
                }
                out += "\n";
            }
        }
    }
    out += "end\n";
    return std::string(kHeader) + "\n" + std::string(kSum) + SumOf(out) + "\n" + out;
}

std::optional<FontMatchCache> FontMatchCache::Parse(std::string_view text)
{
    FontMatchCache cache;
    std::vector<FaceCandidate>* faces = nullptr;  // of the last match line
    std::map<std::pair<std::string, int>, std::shared_ptr<const FontCoverage>> covers;
    // The header, then the sum of everything after its line: damage is
    // told before anything is read.
    const std::string head = std::string(kHeader) + "\n" + std::string(kSum);
    if (!text.starts_with(head) || text.size() < head.size() + 17 || text[head.size() + 16] != '\n' ||
        text.substr(head.size(), 16) != SumOf(text.substr(head.size() + 17)))
        return std::nullopt;
    text.remove_prefix(head.size() + 17);
    bool end = false;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        if (newline == std::string_view::npos || end)
            return std::nullopt;  // cut short, or more after the end
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline + 1);
        Fields fields(line);
        const std::string_view kind = fields.Word().value_or("");
        if (kind == "env") {
            const auto name = fields.Word();
            const auto set = fields.Flag();
            const auto value = fields.Text();
            if (!name || !set || !value || (!*set && !value->empty()))
                return std::nullopt;
            cache.environment.emplace_back(std::string(*name), *set ? std::optional<std::string>(*value) : std::nullopt);
        } else if (kind == "stamp") {
            FileStamp s;
            const auto exists = fields.Flag(), directory = fields.Flag();
            const auto size = fields.Number<std::int64_t>(0, kMaxInt64);
            const auto modified = fields.Number<std::int64_t>(kMinInt64, kMaxInt64);
            const auto changed = fields.Number<std::int64_t>(kMinInt64, kMaxInt64);
            const auto path = fields.Text();
            if (!exists || !directory || !size || !modified || !changed || !path || path->empty())
                return std::nullopt;
            s = FileStamp{*exists, *directory, *size, *modified, *changed};
            cache.stamps.emplace_back(*path, s);
        } else if (kind == "match") {
            const auto bold = fields.Flag(), italic = fields.Flag();
            const auto name = fields.Text();
            if (!bold || !italic || !name)
                return std::nullopt;
            auto [it, inserted] = cache.matches.try_emplace({*name, *bold, *italic});
            if (!inserted)
                return std::nullopt;
            faces = &it->second;
        } else if (kind == "face") {
            FaceCandidate face;
            const auto index = fields.Number<int>(0, 0xFFFF);
            const auto weight = fields.Number<int>(1, 1000);
            const auto italic = fields.Flag();
            const auto file = fields.Text();
            if (!faces || !index || !weight || !italic || !file || file->empty())
                return std::nullopt;
            faces->push_back(FaceCandidate{*file, *index, *weight, *italic, nullptr});
        } else if (kind == "cover") {
            if (!faces || faces->empty() || faces->back().coverage)
                return std::nullopt;
            FaceCandidate& face = faces->back();
            if (line == "cover =") {
                const auto earlier = covers.find({face.file, face.index});
                if (earlier == covers.end())
                    return std::nullopt;
                face.coverage = earlier->second;
                continue;
            }
            if (covers.contains({face.file, face.index}))
                return std::nullopt;
            face.coverage = std::make_shared<KeptRanges>(line.substr(std::min(line.size(), std::size_t{6})));
            covers.emplace(std::pair(face.file, face.index), face.coverage);
        } else if (kind == "end" && fields.AtEnd()) {
            end = true;
        } else {
            return std::nullopt;
        }
    }
    if (!end)
        return std::nullopt;
    for (const auto& [key, list] : cache.matches) {
        if (list.empty())
            return std::nullopt;
    }
    return cache;
}

std::optional<FontMatchCache> FontMatchCache::Read(const std::string& file)
{
    // Not one grown beyond any real setup.
    const std::string text = ReadOwnFile(file, kMaxFileSize);
    return text.empty() ? std::nullopt : Parse(text);
}

bool FontMatchCache::Write(const std::string& file) const { return WriteOwnFile(file, Serialize()); }

}  // namespace gfx

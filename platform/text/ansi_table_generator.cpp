// Build-time program: writes the contents of the tables declared in
// ansi_code_tables.h as a C++ source file (the path given as its argument).
//
// It reads code page 936 and GB18030 from glibc's iconv ("CP936" and
// "GB18030"): a pair or single byte decodes as code page 936 where that table
// has it, else as GB18030. GB18030's revisions moved a few characters between
// two-byte codes, private-use code points and four-byte codes, and glibc
// releases follow different revisions (2.36 gives 24 private-use code points
// no code at all), so those codes are pinned below to GB18030-2022, whichever
// glibc builds this. The program then checks that the result is what
// encoding.h promises (every BMP scalar value above ASCII has exactly one byte
// form, every byte form decodes back to its character) and fails otherwise.
#include "platform/text/ansi_code_tables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iconv.h>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace ansi_tables;

struct Pin {
    std::uint32_t bytes;  // a pair (two bytes) or a four-byte code, big-endian
    char32_t codePoint;
};

constexpr Pin kPins[] = {
    // GB18030-2005: A8BC is U+1E3F; the private-use code point GBK had there
    // takes U+1E3F's former four-byte code.
    {0xA8BC, 0x1E3F},
    {0x8135F437, 0xE7C7},
    // GB18030-2022: ten vertical forms and eight ideographs get the two-byte
    // codes that GBK gave to private-use stand-ins for them ...
    {0xA6D9, 0xFE10}, {0xA6DA, 0xFE12}, {0xA6DB, 0xFE11}, {0xA6DC, 0xFE13}, {0xA6DD, 0xFE14},
    {0xA6DE, 0xFE15}, {0xA6DF, 0xFE16}, {0xA6EC, 0xFE17}, {0xA6ED, 0xFE18}, {0xA6F3, 0xFE19},
    {0xFE59, 0x9FB4}, {0xFE61, 0x9FB5}, {0xFE66, 0x9FB6}, {0xFE67, 0x9FB7},
    {0xFE6D, 0x9FB8}, {0xFE7E, 0x9FB9}, {0xFE90, 0x9FBA}, {0xFEA0, 0x9FBB},
    // ... and each stand-in takes the four-byte code its character had.
    {0x84318236, 0xE78D}, {0x84318237, 0xE78F}, {0x84318238, 0xE78E}, {0x84318239, 0xE790},
    {0x84318330, 0xE791}, {0x84318331, 0xE792}, {0x84318332, 0xE793}, {0x84318333, 0xE794},
    {0x84318334, 0xE795}, {0x84318335, 0xE796},
    {0x82359037, 0xE81E}, {0x82359038, 0xE826}, {0x82359039, 0xE82B}, {0x82359130, 0xE82C},
    {0x82359131, 0xE832}, {0x82359132, 0xE843}, {0x82359133, 0xE854}, {0x82359134, 0xE864},
    // Six stand-ins whose ideographs lie outside the BMP keep GBK's two-byte
    // codes; the ideographs keep their four-byte codes.
    {0xFE51, 0xE816}, {0xFE52, 0xE817}, {0xFE53, 0xE818},
    {0xFE6C, 0xE831}, {0xFE76, 0xE83B}, {0xFE91, 0xE855},
};

// Byte forms that decode but are never written: GB18030's euro sign, which
// code page 936 writes as the single byte 0x80.
constexpr std::uint32_t kDecodeOnly[] = {0xA2E3};

[[noreturn]] void Fail(const std::string& what)
{
    throw std::runtime_error(what);
}

std::string Hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
    return text;
}

class Decoder {
public:
    explicit Decoder(const char* charset) : cd_(iconv_open("UTF-32LE", charset))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            Fail(std::string("iconv cannot read ") + charset);
    }
    ~Decoder() { iconv_close(cd_); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // The one character `bytes` stand for, if they are exactly one.
    std::optional<char32_t> Decode(const std::vector<unsigned char>& bytes)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::vector<unsigned char> input = bytes;
        char* in = reinterpret_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        std::array<unsigned char, 16> output{};
        char* out = reinterpret_cast<char*>(output.data());
        std::size_t outLeft = output.size();
        if (iconv(cd_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0 ||
            output.size() - outLeft != 4)
            return std::nullopt;
        return static_cast<char32_t>(output[0] | output[1] << 8 | output[2] << 16 | output[3] << 24);
    }

private:
    iconv_t cd_;
};

std::vector<unsigned char> BytesOf(std::uint32_t code)
{
    if (code > 0xFFFF)
        return {static_cast<unsigned char>(code >> 24), static_cast<unsigned char>(code >> 16),
                static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code)};
    return {static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code)};
}

// The pair stored in slot `slot` of kPairToCodePoint; 0 for the slots of 7F and FF.
std::uint32_t PairCode(unsigned slot)
{
    const unsigned trail = kFirstTrail + slot % kTrailSlots;
    if (trail == 0x7F || trail == 0xFF)
        return 0;
    return (kFirstLead + slot / kTrailSlots) << 8 | trail;
}

std::uint32_t FourByteCode(std::uint32_t index)
{
    const std::uint32_t b4 = 0x30 + index % 10;
    const std::uint32_t b3 = 0x81 + index / 10 % 126;
    const std::uint32_t b2 = 0x30 + index / 1260 % 10;
    const std::uint32_t b1 = 0x81 + index / 12600;
    return b1 << 24 | b2 << 16 | b3 << 8 | b4;
}

bool IsPairCode(std::uint32_t code)
{
    return code <= 0xFFFF;
}

struct Tables {
    char32_t byte80 = 0;
    std::vector<char32_t> pairs = std::vector<char32_t>(kPairSlots, 0);
    std::vector<char32_t> fourBytes = std::vector<char32_t>(kBmpFourByteCount, 0);
};

Tables ReadFromIconv()
{
    Decoder cp936("CP936");
    Decoder gb18030("GB18030");
    Tables t;

    for (unsigned byte = 0; byte < 0x100; ++byte) {
        const auto cp = cp936.Decode({static_cast<unsigned char>(byte)});
        if (byte < 0x80 && cp != byte)
            Fail("CP936 does not read byte " + Hex(byte) + " as ASCII");
        if (byte == 0x80 && cp)
            t.byte80 = *cp;
        else if (byte >= 0x80 && cp)
            Fail("CP936 reads an unexpected single byte " + Hex(byte));
    }
    if (t.byte80 == 0)
        Fail("CP936 does not read byte 80");

    std::map<std::uint32_t, char32_t> pins;
    for (const Pin& pin : kPins)
        pins[pin.bytes] = pin.codePoint;

    for (unsigned i = 0; i < kPairSlots; ++i) {
        const std::uint32_t code = PairCode(i);
        if (code == 0)
            continue;
        const auto fromCp936 = cp936.Decode(BytesOf(code));
        if (fromCp936 && pins.count(code))
            Fail("a pin would change code page 936's pair " + Hex(code));
        const auto cp = pins.count(code) ? std::optional<char32_t>(pins[code])
                                         : fromCp936 ? fromCp936 : gb18030.Decode(BytesOf(code));
        t.pairs[i] = cp.value_or(0);
    }
    for (std::uint32_t i = 0; i < kBmpFourByteCount; ++i) {
        const std::uint32_t code = FourByteCode(i);
        const auto cp = pins.count(code) ? std::optional<char32_t>(pins[code]) : gb18030.Decode(BytesOf(code));
        t.fourBytes[i] = cp.value_or(0);
    }

    // Outside the BMP, GB18030 is arithmetic; check that glibc agrees.
    for (char32_t cp = 0x10000; cp <= 0x10FFFF; cp += 0x3FF) {
        const std::uint32_t index = kSupplementaryFirstIndex + (cp - 0x10000);
        if (gb18030.Decode(BytesOf(FourByteCode(index))) != cp)
            Fail("GB18030 does not read " + Hex(FourByteCode(index)) + " as U+" + Hex(cp));
    }
    return t;
}

bool IsDecodeOnly(std::uint32_t code)
{
    for (const std::uint32_t alias : kDecodeOnly)
        if (alias == code)
            return true;
    return false;
}

// The byte form of every BMP code point (a single byte 0x80, a pair or a
// four-byte code), checked to be one-to-one.
std::vector<std::uint32_t> ByteForms(const Tables& t)
{
    std::vector<std::uint32_t> form(0x10000, 0);
    const auto add = [&](std::uint32_t code, char32_t cp) {
        if (cp == 0)
            Fail("byte form " + Hex(code) + " decodes to nothing");
        if (cp < 0x80 || cp > 0xFFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            Fail("byte form " + Hex(code) + " decodes to U+" + Hex(cp) + ", not a BMP character above ASCII");
        if (IsDecodeOnly(code))
            return;
        if (form[cp] != 0)
            Fail("U+" + Hex(cp) + " has two byte forms, " + Hex(form[cp]) + " and " + Hex(code));
        form[cp] = code;
    };
    add(0x80, t.byte80);
    for (unsigned i = 0; i < kPairSlots; ++i)
        if (PairCode(i) != 0)
            add(PairCode(i), t.pairs[i]);
    for (std::uint32_t i = 0; i < kBmpFourByteCount; ++i)
        add(FourByteCode(i), t.fourBytes[i]);
    for (char32_t cp = 0x80; cp <= 0xFFFF; ++cp)
        if ((cp < 0xD800 || cp > 0xDFFF) && form[cp] == 0)
            Fail("U+" + Hex(cp) + " has no byte form");
    return form;
}

std::vector<FourByteRun> Runs(const Tables& t)
{
    std::vector<FourByteRun> runs;
    for (std::uint32_t i = 0; i < kBmpFourByteCount; ++i) {
        const char32_t cp = t.fourBytes[i];
        if (!runs.empty()) {
            FourByteRun& last = runs.back();
            if (last.firstIndex + last.count == i && last.firstCodePoint + last.count == cp) {
                ++last.count;
                continue;
            }
        }
        runs.push_back({static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(cp), 1});
    }
    return runs;
}

template <typename T, typename Format>
void WriteList(std::ofstream& out, const std::vector<T>& values, Format format)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        out << format(values[i]) << (i + 1 == values.size() ? "\n" : i % 12 == 11 ? ",\n" : ", ");
}

void Write(const std::string& path, const Tables& t, const std::vector<std::uint32_t>& form)
{
    // Written aside and renamed, so a failed run leaves no half table behind.
    const std::string partial = path + ".partial";
    std::ofstream out(partial);
    out << "// Generated by ansi_table_generator from glibc's iconv. Do not edit.\n"
           "#include \"platform/text/ansi_code_tables.h\"\n\n"
           "namespace ansi_tables {\n\n";
    const auto hex = [](auto v) { return std::string("0x") += Hex(static_cast<std::uint32_t>(v)); };

    out << "const char16_t kByte80CodePoint = " << hex(t.byte80) << ";\n\n";
    out << "const char16_t kPairToCodePoint[kPairSlots] = {\n";
    WriteList(out, t.pairs, hex);
    out << "};\n\n";

    const std::vector<FourByteRun> runs = Runs(t);
    out << "const FourByteRun kFourByteRuns[] = {\n";
    WriteList(out, runs, [](const FourByteRun& r) {
        // Appended piece by piece: gcc 12 at -O3 reports a false -Wrestrict
        // for a literal prepended to a temporary string.
        std::string entry = "{";
        entry += std::to_string(r.firstIndex);
        entry += ", 0x";
        entry += Hex(r.firstCodePoint);
        entry += ", ";
        entry += std::to_string(r.count);
        entry += "}";
        return entry;
    });
    out << "};\nconst std::size_t kFourByteRunCount = " << runs.size() << ";\n\n";
    std::vector<std::uint16_t> byCodePoint(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i)
        byCodePoint[i] = static_cast<std::uint16_t>(i);
    std::sort(byCodePoint.begin(), byCodePoint.end(),
              [&](std::uint16_t a, std::uint16_t b) { return runs[a].firstCodePoint < runs[b].firstCodePoint; });
    out << "const std::uint16_t kRunsByCodePoint[] = {\n";
    WriteList(out, byCodePoint, [](std::uint16_t v) { return std::to_string(v); });
    out << "};\n\n";

    if (runs.size() > 256)
        Fail("more four-byte runs than the one-byte hints can name");
    std::vector<std::uint8_t> runOfIndexBlock;
    for (std::uint32_t start = 0, run = 0; start < kBmpFourByteCount; start += kIndexBlock) {
        while (run + 1 < runs.size() && runs[run + 1].firstIndex <= start)
            ++run;
        runOfIndexBlock.push_back(static_cast<std::uint8_t>(run));
    }
    out << "const std::uint8_t kRunOfIndexBlock[(kBmpFourByteCount + kIndexBlock - 1) / kIndexBlock] = {\n";
    WriteList(out, runOfIndexBlock, [](std::uint8_t v) { return std::to_string(v); });
    out << "};\n\n";
    std::vector<std::uint8_t> positionOfBlock;
    for (std::uint32_t start = 0, at = 0; start < 0x10000; start += kCodePointBlock) {
        while (at + 1 < byCodePoint.size() && runs[byCodePoint[at + 1]].firstCodePoint <= start)
            ++at;
        positionOfBlock.push_back(static_cast<std::uint8_t>(at));
    }
    out << "const std::uint8_t kRunsByCodePointOfBlock[0x10000 / kCodePointBlock] = {\n";
    WriteList(out, positionOfBlock, [](std::uint8_t v) { return std::to_string(v); });
    out << "};\n\n";

    // Short forms in pages of 256, identical pages stored once.
    std::vector<std::vector<std::uint16_t>> pages;
    std::vector<std::uint8_t> pageOf(256);
    for (unsigned high = 0; high < 256; ++high) {
        std::vector<std::uint16_t> page(256, 0);
        for (unsigned low = 0; low < 256; ++low) {
            const char32_t cp = high << 8 | low;
            if (cp >= 0x80 && IsPairCode(form[cp]))
                page[low] = static_cast<std::uint16_t>(form[cp]);
        }
        std::size_t k = 0;
        while (k < pages.size() && pages[k] != page)
            ++k;
        if (k == pages.size())
            pages.push_back(page);
        pageOf[high] = static_cast<std::uint8_t>(k);
    }
    out << "const std::uint8_t kShortFormPageOf[256] = {\n";
    WriteList(out, pageOf, [](std::uint8_t v) { return std::to_string(v); });
    out << "};\n\nconst std::uint16_t kShortFormPages[][256] = {\n";
    for (const auto& page : pages) {
        out << "{\n";
        WriteList(out, page, hex);
        out << "},\n";
    }
    out << "};\n\n}  // namespace ansi_tables\n";
    out.close();
    if (!out || std::rename(partial.c_str(), path.c_str()) != 0)
        Fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    try {
        const Tables tables = ReadFromIconv();
        Write(argv[1], tables, ByteForms(tables));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ansi_table_generator: %s\n", e.what());
        return 1;
    }
    return 0;
}

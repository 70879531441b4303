// The AnsiString conversions on a 20 MiB paste, side by side with iconv's
// GB18030 converter used as the framework used it before (bench/iconv_gb18030):
// UTF-8 -> ANSI (paste, typing), ANSI -> UTF-8 (copy), ANSI -> UTF-32
// (drawing and layout) and the whole UTF-8 -> ANSI -> UTF-8 round trip.
// Three texts: Chinese prose with some ASCII, one euro sign and one emoji a
// line; plain ASCII; and Korean, whose every syllable is a four-byte code.
// Each contender decodes the bytes its own encoder made of the text (iconv's
// GB18030 cannot read code page 936's 0x80). Counters: heap_peak, the most
// heap one more conversion held at once (input excluded) per byte of input;
// out_capacity, the capacity of the string returned per byte of its
// contents, which is what a caller holds on to.
#include "bench/heap_meter.h"
#include "bench/iconv_gb18030.h"
#include "platform/text/encoding.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr std::size_t kPasteBytes = std::size_t{20} << 20;

enum class Text { Chinese, Ascii, Korean };

std::string Utf8Text(Text kind)
{
    const char* line = "";
    switch (kind) {
    case Text::Chinese:
        line = "明文数据：以 10 字节的密钥 Keltmere 加密，结果以十六进制显示。价格 5 €，好 😀\n";
        break;
    case Text::Ascii:
        line = "The quick brown fox jumps over the lazy dog; Keltmere 2009, 10-byte key.\n";
        break;
    case Text::Korean:
        line = "한국어 문장은 모두 네 바이트 코드로 적힙니다 😀\n";
        break;
    }
    std::string text;
    text.reserve(kPasteBytes + 256);
    while (text.size() < kPasteBytes)
        text += line;
    return text;
}

// Runs `convert` once more outside the timing to weigh its heap use.
template <typename Convert>
void Report(benchmark::State& state, std::size_t inputBytes, Convert convert)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * inputBytes));
    heap_meter::ResetPeak();
    const std::size_t before = heap_meter::Current();
    const auto output = convert();
    const double peak = static_cast<double>(heap_meter::Peak() - before);
    state.counters["heap_peak"] = peak / static_cast<double>(inputBytes);
    const double outputBytes = static_cast<double>(output.size() * sizeof(output[0]));
    state.counters["out_capacity"] = static_cast<double>(output.capacity() * sizeof(output[0])) / outputBytes;
}

template <typename Convert>
void Utf8ToAnsiWith(benchmark::State& state, Text kind, Convert convert)
{
    const std::string utf8 = Utf8Text(kind);
    for (auto _ : state)
        benchmark::DoNotOptimize(convert(utf8).data());
    Report(state, utf8.size(), [&] { return convert(utf8); });
}

// The text in ANSI (made with `encode`), converted with `convert` to UTF-8
// or UTF-32.
template <typename Encode, typename Convert>
void FromAnsiWith(benchmark::State& state, Text kind, Encode encode, Convert convert)
{
    const std::string ansi = encode(Utf8Text(kind));
    for (auto _ : state)
        benchmark::DoNotOptimize(convert(ansi).data());
    Report(state, ansi.size(), [&] { return convert(ansi); });
}

template <typename ToAnsi, typename ToUtf8>
void RoundTripWith(benchmark::State& state, Text kind, ToAnsi toAnsi, ToUtf8 toUtf8)
{
    const std::string utf8 = Utf8Text(kind);
    for (auto _ : state)
        benchmark::DoNotOptimize(toUtf8(toAnsi(utf8)).data());
    if (toUtf8(toAnsi(utf8)) != utf8)
        state.SkipWithError("the round trip changed the text");
    Report(state, utf8.size(), [&] { return toUtf8(toAnsi(utf8)); });
}

// Plain function pointers keep overloads and namespaces out of the templates.
std::string TablesUtf8ToAnsi(std::string_view s) { return Utf8ToAnsi(s); }
std::string TablesAnsiToUtf8(std::string_view s) { return AnsiToUtf8(s); }
std::u32string TablesAnsiToUtf32(std::string_view s) { return AnsiToUtf32(s); }

void Utf8ToAnsiTables(benchmark::State& s, Text k) { Utf8ToAnsiWith(s, k, TablesUtf8ToAnsi); }
void Utf8ToAnsiIconv(benchmark::State& s, Text k) { Utf8ToAnsiWith(s, k, iconv_gb18030::Utf8ToAnsi); }
void AnsiToUtf8Tables(benchmark::State& s, Text k) { FromAnsiWith(s, k, TablesUtf8ToAnsi, TablesAnsiToUtf8); }
void AnsiToUtf8Iconv(benchmark::State& s, Text k)
{
    FromAnsiWith(s, k, iconv_gb18030::Utf8ToAnsi, iconv_gb18030::AnsiToUtf8);
}
void AnsiToUtf32Tables(benchmark::State& s, Text k) { FromAnsiWith(s, k, TablesUtf8ToAnsi, TablesAnsiToUtf32); }
void AnsiToUtf32Iconv(benchmark::State& s, Text k)
{
    FromAnsiWith(s, k, iconv_gb18030::Utf8ToAnsi, iconv_gb18030::AnsiToUtf32);
}
void RoundTripTables(benchmark::State& s, Text k) { RoundTripWith(s, k, TablesUtf8ToAnsi, TablesAnsiToUtf8); }
void RoundTripIconv(benchmark::State& s, Text k)
{
    RoundTripWith(s, k, iconv_gb18030::Utf8ToAnsi, iconv_gb18030::AnsiToUtf8);
}

#define CONTENDERS(name)                                                                           \
    BENCHMARK_CAPTURE(name##Tables, chinese, Text::Chinese)->Unit(benchmark::kMillisecond);       \
    BENCHMARK_CAPTURE(name##Iconv, chinese, Text::Chinese)->Unit(benchmark::kMillisecond);        \
    BENCHMARK_CAPTURE(name##Tables, ascii, Text::Ascii)->Unit(benchmark::kMillisecond);           \
    BENCHMARK_CAPTURE(name##Iconv, ascii, Text::Ascii)->Unit(benchmark::kMillisecond);            \
    BENCHMARK_CAPTURE(name##Tables, korean, Text::Korean)->Unit(benchmark::kMillisecond);         \
    BENCHMARK_CAPTURE(name##Iconv, korean, Text::Korean)->Unit(benchmark::kMillisecond)

CONTENDERS(Utf8ToAnsi);
CONTENDERS(AnsiToUtf8);
CONTENDERS(AnsiToUtf32);
CONTENDERS(RoundTrip);

}  // namespace

BENCHMARK_MAIN();

// A screen reader's questions on a long field, through the ATK objects as
// the bus calls them: the box of the whole text (Text.GetRangeExtents) as
// the bridge answers it, beside the answer ATK builds when a text leaves
// it to ATK (each character's box asked in turn); and the other calls a
// reader makes while it reads, once on a text just changed (the character
// offsets are worked out again) and once on a text asked about before.
// Field sizes in characters of mixed Latin and Chinese text; the largest
// is 1 MiB of field bytes.
#include "platform/a11y_atk/atk_node_object.h"
#include "platform/a11y_tree/accessibility_tree.h"
#include "platform/backend_headless/headless_backend.h"
#include "platform/text/encoding.h"
#include "platform/vcl/application.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form.h"
#include "tests/headless_application.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// 13 characters, 15 bytes in the field.
const std::string kPiece = "abc中文def 123 ";
constexpr int kPieceCharacters = 13;

struct FieldUnderAReader : AtkObjectDirectory {
    explicit FieldUnderAReader(std::size_t characters)
    {
        HeadlessBackend* headless = nullptr;
        app = MakeHeadlessApplication(headless);
        form = ShowFormWithEdit(*app, edit);
        std::string utf8;
        for (std::size_t i = 0; i < characters / kPieceCharacters; ++i)
            utf8 += kPiece;
        edit->SetText(Utf8ToAnsi(utf8));
        edit->SelectRange(edit->Text().size() / 2, edit->Text().size() / 2);
        tree = &StartAccessibility(*app);
        object = NewNodeObject(*tree->NodeOf(*edit), *this);
        text = ATK_TEXT(object);
        count = atk_text_get_character_count(text);
    }
    ~FieldUnderAReader()
    {
        ForgetNode(object);
        g_object_unref(object);
    }
    AtkObject* ObjectOf(a11y::Node*) override { return nullptr; }

    std::unique_ptr<TApplication> app;
    TForm* form;
    TEdit* edit;
    AccessibilityTree* tree;
    AtkObject* object;
    AtkText* text;
    int count;
};

void Report(benchmark::State& state, const FieldUnderAReader& f)
{
    state.counters["characters"] = f.count;
    state.counters["field_bytes"] = static_cast<double>(f.edit->Text().size());
}

void BM_RangeExtents(benchmark::State& state)
{
    FieldUnderAReader f(static_cast<std::size_t>(state.range(0)));
    AtkTextRectangle r{};
    for (auto _ : state) {
        atk_text_get_range_extents(f.text, 0, f.count, ATK_XY_SCREEN, &r);
        benchmark::DoNotOptimize(r);
    }
    Report(state, f);
}

// What ATK does for a text without get_range_extents.
void BM_RangeExtentsPerCharacter(benchmark::State& state)
{
    FieldUnderAReader f(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        AtkTextRectangle r{};
        atk_text_get_character_extents(f.text, 0, &r.x, &r.y, &r.width, &r.height, ATK_XY_SCREEN);
        for (int i = 1; i < f.count; ++i) {
            gint x, y, w, h;
            atk_text_get_character_extents(f.text, i, &x, &y, &w, &h, ATK_XY_SCREEN);
            const gint right = std::max(r.x + r.width, x + w);
            r.x = std::min(r.x, x);
            r.width = right - r.x;
        }
        benchmark::DoNotOptimize(r);
    }
    Report(state, f);
}

// A reader's round after a change: count, caret, the word and the
// character at the caret, their boxes, the character at a point.
void ReaderRound(FieldUnderAReader& f)
{
    const int caret = atk_text_get_caret_offset(f.text);
    gint start, end, x, y, w, h;
    g_free(atk_text_get_string_at_offset(f.text, caret, ATK_TEXT_GRANULARITY_WORD, &start, &end));
    benchmark::DoNotOptimize(atk_text_get_character_at_offset(f.text, caret));
    atk_text_get_character_extents(f.text, caret, &x, &y, &w, &h, ATK_XY_SCREEN);
    benchmark::DoNotOptimize(atk_text_get_offset_at_point(f.text, x + w / 2, y + h / 2, ATK_XY_SCREEN));
    AtkTextRectangle r;
    atk_text_get_range_extents(f.text, start, end, ATK_XY_SCREEN, &r);
    benchmark::DoNotOptimize(r);
}

void BM_ReaderRoundOnAChangedText(benchmark::State& state)
{
    FieldUnderAReader f(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // One character typed at the caret, or taken out again.
        const std::size_t caret = f.edit->CaretPosition();
        if (f.edit->Text()[caret - 1] == 'x')
            f.edit->ReplaceRange(caret - 1, caret, "");
        else
            f.edit->ReplaceRange(caret, caret, "x");
        state.ResumeTiming();
        ReaderRound(f);
    }
    Report(state, f);
}

void BM_ReaderRoundAskedAgain(benchmark::State& state)
{
    FieldUnderAReader f(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        ReaderRound(f);
    Report(state, f);
}

constexpr std::int64_t kMiBField = (std::int64_t{1} << 20) / 15 * kPieceCharacters;

BENCHMARK(BM_RangeExtents)->Arg(5000)->Arg(20000)->Arg(100000)->Arg(kMiBField)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RangeExtentsPerCharacter)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderRoundOnAChangedText)->Arg(5000)->Arg(kMiBField)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReaderRoundAskedAgain)->Arg(5000)->Arg(kMiBField)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

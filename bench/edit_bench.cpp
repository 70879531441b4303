// The edit control with 20 MiB of text on one line: pasting it, and every
// kind of key and click in the field that holds it, each followed by the
// repaint the user waits for; once in mixed Latin and Chinese text, once in
// Chinese alone. The paste also reports the heap it needed at its peak per
// byte of text (heap_peak_per_byte).
#include "heap_meter.h"

#include "platform/backend_headless/headless_backend.h"
#include "platform/text/encoding.h"
#include "platform/vcl/application.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form.h"
#include "tests/headless_application.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kFieldBytes = std::size_t{20} << 20;
// ASCII words, Chinese, digits and spaces: 15 bytes in the field.
const std::string kPiece = "abc中文def 123 ";

// Chinese alone: no byte in it tells where a character starts, so finding
// the character before a position means reading forward from a boundary
// known before it (the model's sync points).
const std::string kChinesePiece = "中文";

// `bytes` of field text made of `piece`, as the clipboard holds it (UTF-8).
std::string ClipboardOf(std::size_t bytes, const std::string& piece = kPiece)
{
    const std::size_t pieces = bytes / Utf8ToAnsi(piece).size();
    std::string text;
    text.reserve(pieces * piece.size());
    for (std::size_t i = 0; i < pieces; ++i)
        text += piece;
    return text;
}

// A shown form with a focused 300-pixel edit.
struct EditOnForm {
    EditOnForm()
    {
        app = MakeHeadlessApplication(headless);
        form = ShowFormWithEdit(*app, edit);
        edit->SetFocus();
    }

    // Fills the field with 20 MiB by pasting half of it twice, the second
    // time at the start, so that the caret and the view lie in the middle.
    void FillWithCaretInTheMiddle(std::size_t bytes = kFieldBytes, const std::string& piece = kPiece)
    {
        headless->SystemClipboard().SetText(ClipboardOf(bytes / 2, piece));
        headless->PressKey('V', ssCtrl);
        headless->PressKey(VK_HOME);
        headless->PressKey('V', ssCtrl);
        form->UpdateNow();
    }

    HeadlessBackend* headless;
    std::unique_ptr<TApplication> app;
    TForm* form;
    TEdit* edit;
};

void BM_Paste20MiB(benchmark::State& state)
{
    EditOnForm e;
    e.headless->SystemClipboard().SetText(ClipboardOf(kFieldBytes));
    std::size_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.edit->SetText("");
        e.form->UpdateNow();
        heap_meter::ResetPeak();
        const std::size_t before = heap_meter::Current();
        state.ResumeTiming();
        e.headless->PressKey('V', ssCtrl);
        e.form->UpdateNow();
        state.PauseTiming();
        peak = std::max(peak, heap_meter::Peak() - before);
        state.ResumeTiming();
    }
    const double textBytes = static_cast<double>(e.edit->Text().size());
    state.counters["heap_peak_per_byte"] = static_cast<double>(peak) / textBytes;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * e.edit->Text().size()));
}
BENCHMARK(BM_Paste20MiB)->Unit(benchmark::kMillisecond);

void BM_CopyAll20MiB(benchmark::State& state)
{
    EditOnForm e;
    e.FillWithCaretInTheMiddle();
    for (auto _ : state) {
        e.headless->PressKey('A', ssCtrl);
        e.headless->PressKey('C', ssCtrl);
        e.form->UpdateNow();
    }
}
BENCHMARK(BM_CopyAll20MiB)->Unit(benchmark::kMillisecond);

// What one iteration does in the 20 MiB field.
struct Input {
    const char* name;
    std::function<void(EditOnForm&)> setUp;  // once, untimed
    std::function<void(EditOnForm&)> step;
    std::function<void(EditOnForm&)> before = nullptr;  // before each step, untimed
};

TPoint InField(const EditOnForm& e, int x) { return e.edit->ClientToScreen({x, 10}); }

const std::vector<Input>& Inputs()
{
    static const std::vector<Input> inputs{
        {"Left", nullptr, [](EditOnForm& e) { e.headless->PressKey(VK_LEFT); }},
        {"Right", nullptr, [](EditOnForm& e) { e.headless->PressKey(VK_RIGHT); }},
        {"ShiftLeft", nullptr, [](EditOnForm& e) { e.headless->PressKey(VK_LEFT, ssShift); }},
        {"CtrlLeft", nullptr, [](EditOnForm& e) { e.headless->PressKey(VK_LEFT, ssCtrl); }},
        {"CtrlRight", nullptr, [](EditOnForm& e) { e.headless->PressKey(VK_RIGHT, ssCtrl); }},
        // Across the whole text when it is one word (the steps above stay
        // at its ends after the first).
        {"CtrlRightFromHome", nullptr, [](EditOnForm& e) { e.headless->PressKey(VK_RIGHT, ssCtrl); },
         [](EditOnForm& e) { e.headless->PressKey(VK_HOME); }},
        {"CtrlLeftFromEnd", nullptr, [](EditOnForm& e) { e.headless->PressKey(VK_LEFT, ssCtrl); },
         [](EditOnForm& e) { e.headless->PressKey(VK_END); }},
        {"HomeThenEnd", nullptr, [](EditOnForm& e) {
             e.headless->PressKey(VK_HOME);
             e.form->UpdateNow();
             e.headless->PressKey(VK_END);
         }},
        {"ShiftEndThenLeft", nullptr, [](EditOnForm& e) {
             e.headless->PressKey(VK_END, ssShift);
             e.form->UpdateNow();
             e.headless->PressKey(VK_LEFT);
         }},
        {"SelectAllThenRight", nullptr, [](EditOnForm& e) {
             e.headless->PressKey('A', ssCtrl);
             e.form->UpdateNow();
             e.headless->PressKey(VK_RIGHT);
         }},
        {"TypeAscii", nullptr, [](EditOnForm& e) { e.headless->TypeText("x"); }},
        {"TypeChinese", nullptr, [](EditOnForm& e) { e.headless->TypeText("字"); }},
        {"Backspace", nullptr, [](EditOnForm& e) { e.headless->PressKey(VK_BACK); }},
        {"Delete", nullptr, [](EditOnForm& e) { e.headless->PressKey(VK_DELETE); }},
        {"CtrlBackspace", nullptr, [](EditOnForm& e) { e.headless->PressKey(VK_BACK, ssCtrl); }},
        {"Undo", [](EditOnForm& e) { e.headless->TypeText("x"); },
         [](EditOnForm& e) { e.headless->PressKey('Z', ssCtrl); }},
        {"Click", nullptr, [](EditOnForm& e) { e.headless->Click(InField(e, 100)); }},
        {"DoubleClick", nullptr, [](EditOnForm& e) { e.headless->DoubleClick(InField(e, 100)); }},
        {"Drag", nullptr, [](EditOnForm& e) { e.headless->Drag(InField(e, 250), InField(e, 20)); }},
    };
    return inputs;
}

// One input, repeated, in a field holding 20 MiB made of `piece`.
void BM_Input(benchmark::State& state, const Input& input, const std::string& piece)
{
    EditOnForm e;
    e.FillWithCaretInTheMiddle(kFieldBytes, piece);
    if (input.setUp)
        input.setUp(e);
    e.form->UpdateNow();
    for (auto _ : state) {
        if (input.before) {
            state.PauseTiming();
            input.before(e);
            e.form->UpdateNow();
            state.ResumeTiming();
        }
        input.step(e);
        e.form->UpdateNow();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Mixed text, and Chinese alone: one word, so that the word steps and
    // the double-click cross all of it.
    const std::pair<const char*, const std::string*> fields[] = {{"BM_InputIn20MiB/", &kPiece},
                                                                 {"BM_InputIn20MiBOfChinese/", &kChinesePiece}};
    for (const auto& [prefix, piece] : fields)
        for (const Input& input : Inputs())
            benchmark::RegisterBenchmark((prefix + std::string(input.name)).c_str(), BM_Input, input, *piece)
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

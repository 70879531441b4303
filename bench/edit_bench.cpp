// The edit control with a megabyte of text: pasting it, typing into it and
// clicking in it, each followed by the repaint the user waits for.
#include "platform/backend_headless/headless_backend.h"
#include "platform/vcl/application.h"
#include "platform/vcl/edit.h"

#include <benchmark/benchmark.h>

namespace {

struct EditWithText {
    EditWithText()
    {
        auto backend = std::make_unique<HeadlessBackend>();
        headless = backend.get();
        app = std::make_unique<TApplication>(std::move(backend));
        form = app->Create<TForm>();
        form->SetBounds(0, 0, 400, 100);
        edit = form->Create<TEdit>();
        edit->SetParent(form);
        edit->SetBounds(10, 10, 300, 21);
        form->Show();
        edit->SetFocus();
        std::string text;
        while (text.size() < (1u << 20))
            text += "abc中文def 123 ";
        headless->SetClipboardText(text);
    }

    HeadlessBackend* headless;
    std::unique_ptr<TApplication> app;
    TForm* form;
    TEdit* edit;
};

void BM_PasteMegabyte(benchmark::State& state)
{
    EditWithText e;
    for (auto _ : state) {
        e.headless->PressKey('A', ssCtrl);
        e.headless->PressKey('V', ssCtrl);
        e.form->UpdateNow();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (1 << 20));
}
BENCHMARK(BM_PasteMegabyte)->Unit(benchmark::kMillisecond);

void BM_TypeIntoMegabyte(benchmark::State& state)
{
    EditWithText e;
    e.headless->PressKey('V', ssCtrl);
    for (auto _ : state) {
        e.headless->TypeText("x");
        e.form->UpdateNow();
    }
}
BENCHMARK(BM_TypeIntoMegabyte)->Unit(benchmark::kMillisecond);

void BM_ClickAndArrowInMegabyte(benchmark::State& state)
{
    EditWithText e;
    e.headless->PressKey('V', ssCtrl);
    for (auto _ : state) {
        e.headless->Click({100, 20});
        e.headless->PressKey(VK_RIGHT, ssShift);
        e.form->UpdateNow();
    }
}
BENCHMARK(BM_ClickAndArrowInMegabyte)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// How long painting takes on the software canvas, at scale 1 and at scale 2
// (a high-density screen: four device pixels for each of the form's): a
// full repaint of the program's own window (Form1 with its frame), a full
// repaint of a 1280x800 form full of panels, labels, edits and buttons
// (2560x1600 device pixels at scale 2), and the repaint of one edit there
// (what a caret blink or a typed character costs). Runs on the headless
// backend, so only the painting is measured.
#include "forms/NeoWin/NeoWin.h"
#include "forms/rc4main/rc4main.h"
#include "platform/backend_headless/headless_backend.h"
#include "platform/graphics/bitmap.h"
#include "platform/text/encoding.h"
#include "platform/vcl/application.h"
#include "platform/vcl/button.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/panel.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// A 1280x800 form: a client panel holding four column panels, each with
// rows of a Chinese label, an edit and a button.
struct LargeForm {
    explicit LargeForm(int scale)
    {
        auto backend = std::make_unique<HeadlessBackend>();
        backend->SetScale(scale);
        app = std::make_unique<TApplication>(std::move(backend));
        app->CreateForm(form);
        form->SetBounds(0, 0, kWidth, kHeight);
        auto* client = form->Create<TPanel>();
        client->SetParent(form);
        client->SetAlign(alClient);
        for (int column = 0; column < 4; ++column) {
            auto* panel = form->Create<TPanel>();
            panel->SetParent(client);
            panel->SetBounds(8 + column * 318, 8, 310, kHeight - 16);
            for (int row = 0; row < 24; ++row) {
                const int y = 10 + row * 32;
                auto* label = form->Create<TLabel>();
                label->SetParent(panel);
                label->SetBounds(8, y + 4, 60, 12);
                label->SetCaption(Utf8ToAnsi("明文数据" + std::to_string(row)));
                auto* edit = form->Create<TEdit>();
                edit->SetParent(panel);
                edit->SetBounds(80, y, 140, 20);
                edit->SetText("Keltmere " + std::to_string(column * 100 + row));
                if (!firstEdit)
                    firstEdit = edit;
                auto* button = form->Create<TButton>();
                button->SetParent(panel);
                button->SetBounds(228, y - 2, 72, 24);
                button->SetCaption(Utf8ToAnsi("RC4加密"));
            }
        }
        form->Show();
    }

    std::unique_ptr<TApplication> app;
    TForm* form = nullptr;
    TEdit* firstEdit = nullptr;
};

void FullRepaintCipherletWindow(benchmark::State& state)
{
    auto backend = std::make_unique<HeadlessBackend>();
    backend->SetScale(static_cast<int>(state.range(0)));
    TApplication app(std::move(backend));
    app.CreateForm(Form1);
    app.CreateForm(NeoForm);
    Form1->Show();
    for (auto _ : state) {
        Form1->InvalidateFormRect(Form1->ClientRect());
        Form1->UpdateNow();
        benchmark::DoNotOptimize(Form1->Frame()->pixels.data());
    }
}
BENCHMARK(FullRepaintCipherletWindow)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void FullRepaint1280x800(benchmark::State& state)
{
    LargeForm f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        f.form->InvalidateFormRect(f.form->ClientRect());
        f.form->UpdateNow();
        benchmark::DoNotOptimize(f.form->Frame()->pixels.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FullRepaint1280x800)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void OneEditRepaint(benchmark::State& state)
{
    LargeForm f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        f.firstEdit->Refresh();
        benchmark::DoNotOptimize(f.form->Frame()->pixels.data());
    }
}
BENCHMARK(OneEditRepaint)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

#include "demo_form.h"

#include "platform/text/encoding.h"
#include "platform/text/exception.h"
#include "platform/vcl/application.h"

#include <cstdio>

const FormClass& TDemoForm::StaticClass()
{
    static const FormClass cls{"TDemoForm", nullptr, "demo.dfm", &demo::DemoResources,
                               {PUBLISHED_FIELD(TDemoForm, Panel1), PUBLISHED_FIELD(TDemoForm, Label1),
                                PUBLISHED_FIELD(TDemoForm, ResultLabel),
                                PUBLISHED_FIELD(TDemoForm, Picture1), PUBLISHED_FIELD(TDemoForm, Edit1),
                                PUBLISHED_FIELD(TDemoForm, Button1)},
                               {PUBLISHED_HANDLER(TDemoForm, FormShow),
                                PUBLISHED_HANDLER(TDemoForm, Button1Click),
                                PUBLISHED_HANDLER(TDemoForm, Edit1Change)}};
    return cls;
}

namespace {

// "CONTROL <name> <x> <y>": the control's centre in screen coordinates.
void PrintCentre(const TForm& form, const TControl& control)
{
    const TPoint p = control.ClientToForm({control.Width() / 2, control.Height() / 2});
    std::printf("CONTROL %s %d %d\n", control.Name().c_str(), form.Left() + p.x, form.Top() + p.y);
}

} // namespace

void TDemoForm::FormShow(TObject*)
{
    // The form paints and presents its first frame right after OnShow; a
    // timer due at once runs on the loop's first turn, after that.
    Application->SetTimer(std::chrono::milliseconds(0), [this] {
        PrintCentre(*this, *Edit1);
        PrintCentre(*this, *Button1);
        PrintCentre(*this, *Picture1);
        std::printf("READY %d %d\n", Left(), Top());
        std::fflush(stdout);
    });
}

void TDemoForm::Button1Click(TObject*)
{
    ResultLabel->SetCaption(Edit1->Text());
    std::printf("CLICK %s\n", AnsiToUtf8(ResultLabel->Caption()).c_str());
    std::fflush(stdout);
}

void TDemoForm::Edit1Change(TObject*)
{
    if (Edit1->Text() == "fail")
        throw Exception("The demonstration fails, as asked.");
}

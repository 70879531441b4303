#include "demo_form.h"

#include "platform/text/encoding.h"
#include "platform/text/exception.h"
#include "platform/vcl/application.h"

#include <cstdio>

const FormClass& TDemoForm::StaticClass()
{
    static const FormClass cls{"TDemoForm", nullptr, "demo.dfm", &demo::DemoResources,
                               {Field("Panel1", &TDemoForm::Panel1), Field("Label1", &TDemoForm::Label1),
                                Field("ResultLabel", &TDemoForm::ResultLabel),
                                Field("Picture1", &TDemoForm::Picture1), Field("Edit1", &TDemoForm::Edit1),
                                Field("Button1", &TDemoForm::Button1)},
                               {Handler("FormShow", &TDemoForm::FormShow),
                                Handler("Button1Click", &TDemoForm::Button1Click),
                                Handler("Edit1Change", &TDemoForm::Edit1Change)}};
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

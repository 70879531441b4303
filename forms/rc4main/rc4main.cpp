#include "forms/rc4main/rc4main.h"

#include "forms/rc4main/cipher_actions.h"
#include "forms/rc4main/maker_details.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/os_services.h"

TForm1* Form1 = nullptr;

const FormClass& TForm1::StaticClass()
{
    static const FormClass cls{
        "TForm1",
        &TNeoForm::StaticClass(),
        "rc4main.dfm",
        &forms::Rc4MainResources,
        {Field("Panel1", &TForm1::Panel1), Field("edSrc", &TForm1::edSrc), Field("edOrg", &TForm1::edOrg),
         Field("Panel2", &TForm1::Panel2), Field("Label1", &TForm1::Label1), Field("Label2", &TForm1::Label2),
         Field("Label6", &TForm1::Label6), Field("Label7", &TForm1::Label7), Field("Label9", &TForm1::Label9),
         Field("Label10", &TForm1::Label10), Field("Label11", &TForm1::Label11),
         Field("cbDecode", &TForm1::cbDecode), Field("Label3", &TForm1::Label3), Field("Label4", &TForm1::Label4),
         Field("edPass", &TForm1::edPass), Field("edTag", &TForm1::edTag), Field("cbEncode", &TForm1::cbEncode)},
        {Handler("cbEncodeClick", &TForm1::cbEncodeClick), Handler("Label9Click", &TForm1::Label9Click),
         Handler("Label11Click", &TForm1::Label11Click), Handler("Label10Click", &TForm1::Label10Click),
         Handler("cbDecodeClick", &TForm1::cbDecodeClick), Handler("FormClose", &TForm1::FormClose)}};
    return cls;
}

void TForm1::cbEncodeClick(TObject*)
{
    AnsiString result;
    const AnsiString plaintext = edSrc->Text();
    const AnsiString key = edPass->Text();
    // Any failure here (a plaintext over 512 bytes among them) leaves the
    // result empty and is not reported.
    try {
        result = rc4main::EncryptToHex(plaintext, key);
    } catch (...) {
    }
    edTag->SetText(result);
}

void TForm1::cbDecodeClick(TObject*)
{
    AnsiString result;
    const AnsiString key = edPass->Text();
    try {
        result = rc4main::TextBeforeFirstZero(rc4main::DecryptHexField(edTag->Text(), key));
    } catch (...) {
    }
    edOrg->SetText(result);
}

void TForm1::Label9Click(TObject*)
{
    ShellExecuteA(Handle(), "open", maker::kHomePage, nullptr, nullptr, SW_SHOW);
}

void TForm1::Label11Click(TObject*)
{
    ShellExecuteA(Handle(), "open", maker::kHomePage, nullptr, nullptr, SW_SHOW);
}

void TForm1::Label10Click(TObject*)
{
    ShellExecuteA(Handle(), "open", maker::kSourcePage, nullptr, nullptr, SW_SHOW);
}

void TForm1::FormClose(TObject*, TCloseAction&)
{
    ShellExecuteA(Handle(), "open", maker::kSourcePage, nullptr, nullptr, SW_SHOW);
}

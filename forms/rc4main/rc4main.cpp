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
        {PUBLISHED_FIELD(TForm1, Panel1), PUBLISHED_FIELD(TForm1, edSrc), PUBLISHED_FIELD(TForm1, edOrg),
         PUBLISHED_FIELD(TForm1, Panel2), PUBLISHED_FIELD(TForm1, Label1), PUBLISHED_FIELD(TForm1, Label2),
         PUBLISHED_FIELD(TForm1, Label6), PUBLISHED_FIELD(TForm1, Label7), PUBLISHED_FIELD(TForm1, Label9),
         PUBLISHED_FIELD(TForm1, Label10), PUBLISHED_FIELD(TForm1, Label11),
         PUBLISHED_FIELD(TForm1, cbDecode), PUBLISHED_FIELD(TForm1, Label3), PUBLISHED_FIELD(TForm1, Label4),
         PUBLISHED_FIELD(TForm1, edPass), PUBLISHED_FIELD(TForm1, edTag), PUBLISHED_FIELD(TForm1, cbEncode)},
        {PUBLISHED_HANDLER(TForm1, cbEncodeClick), PUBLISHED_HANDLER(TForm1, Label9Click),
         PUBLISHED_HANDLER(TForm1, Label11Click), PUBLISHED_HANDLER(TForm1, Label10Click),
         PUBLISHED_HANDLER(TForm1, cbDecodeClick), PUBLISHED_HANDLER(TForm1, FormClose)}};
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

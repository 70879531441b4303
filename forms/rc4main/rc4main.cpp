#include "forms/rc4main/rc4main.h"

#include "cipher/hex.h"
#include "cipher/rc4.h"
#include "forms/rc4main/maker_details.h"
#include "platform/text/exception.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/os_services.h"

#include <algorithm>
#include <array>
#include <cstdint>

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

namespace {

// The one store of the bytes an action transforms.
using MessageBuffer = std::array<std::uint8_t, 512>;

// Copies all of `data`, zero bytes included, to the start of the buffer.
// Data that does not fit is refused rather than cut, so a long plaintext
// never yields a ciphertext of only part of it.
std::int32_t CopyIntoBuffer(MessageBuffer& buffer, const AnsiString& data)
{
    if (data.size() > buffer.size())
        throw Exception("the text is longer than the 512-byte message buffer");
    std::copy(data.begin(), data.end(), buffer.begin());
    return static_cast<std::int32_t>(data.size());
}

const std::uint8_t* Bytes(const AnsiString& text)
{
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

} // namespace

void TForm1::cbEncodeClick(TObject*)
{
    AnsiString result;
    MessageBuffer buffer{};
    Rc4State state{};
    const AnsiString plaintext = edSrc->Text();
    const AnsiString key = edPass->Text();
    // Any failure here leaves the result empty and is not reported.
    try {
        Rc4Init(state, Bytes(key), static_cast<std::int32_t>(key.size()));
        const std::int32_t n = CopyIntoBuffer(buffer, plaintext);
        Rc4Process(state, buffer.data(), n);
        result = BinToHexStr(buffer.data(), n);
    } catch (...) {
    }
    edTag->SetText(result);
}

void TForm1::cbDecodeClick(TObject*)
{
    AnsiString result;
    MessageBuffer buffer{};
    Rc4State state{};
    const AnsiString ciphertext = HexStrToBin(edTag->Text());
    const AnsiString key = edPass->Text();
    try {
        Rc4Init(state, Bytes(key), static_cast<std::int32_t>(key.size()));
        const std::int32_t n = CopyIntoBuffer(buffer, ciphertext);
        Rc4Process(state, buffer.data(), n);
        // The text ends at the first zero byte among the n decrypted ones.
        const auto end = std::find(buffer.begin(), buffer.begin() + n, std::uint8_t{0});
        result.assign(buffer.begin(), end);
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

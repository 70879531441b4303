// TForm1: the cipher form. Inside the skinned frame it inherits from
// TNeoForm it shows the plaintext, key, ciphertext and result fields, the
// encrypt and decrypt buttons, the maker's contact details and three link
// labels. Everything visible comes from rc4main.dfm; the code is the two
// cipher actions, the link handlers and the close handler.
#pragma once

#include "forms/NeoWin/NeoWin.h"
#include "platform/vcl/button.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/label.h"
#include "platform/vcl/panel.h"

class ResourceBundle;

namespace forms {
// rc4main.dfm, embedded at build time.
const ResourceBundle& Rc4MainResources();
}

class TForm1 : public TNeoForm {
public:
    using TNeoForm::TNeoForm;

    static const FormClass& StaticClass();
    const FormClass* Class() const override { return &StaticClass(); }

    // Published components, set by name when the description is read.
    TPanel* Panel1 = nullptr;
    TEdit* edSrc = nullptr;
    TEdit* edOrg = nullptr;
    TPanel* Panel2 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label10 = nullptr;
    TLabel* Label11 = nullptr;
    TButton* cbDecode = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TEdit* edPass = nullptr;
    TEdit* edTag = nullptr;
    TButton* cbEncode = nullptr;

    // Published handlers.
    // Encrypts edSrc with the key in edPass; edTag receives the hexadecimal
    // ciphertext, or the empty text if the plaintext does not fit.
    void cbEncodeClick(TObject* Sender);
    // Home page.
    void Label9Click(TObject* Sender);
    // Home page.
    void Label11Click(TObject* Sender);
    // Source-code page.
    void Label10Click(TObject* Sender);
    // Decrypts the hexadecimal text of edTag with the key in edPass into edOrg.
    void cbDecodeClick(TObject* Sender);
    // Every close opens the source-code page; the close itself goes ahead.
    void FormClose(TObject* Sender, TCloseAction& Action);
};

// The cipher form, set by Application->CreateForm at start-up.
extern TForm1* Form1;

#include "tests/windows/cipher_form_nodes.h"

#include "forms/rc4main/cipher_actions.h"
#include "forms/rc4main/rc4main.h"
#include "platform/a11y_tree/accessibility_tree.h"
#include "platform/backend_headless/headless_backend.h"
#include "platform/text/encoding.h"
#include "platform/vcl/application.h"

struct CipherFormNodes::Parts {
    std::unique_ptr<TApplication> app = std::make_unique<TApplication>(std::make_unique<HeadlessBackend>());
    TForm1* form = nullptr;
};

CipherFormNodes::CipherFormNodes() : parts_(std::make_unique<Parts>())
{
    parts_->app->SetTitle("Cipherlet");
    parts_->app->CreateForm(parts_->form);
    parts_->form->Show();
}

CipherFormNodes::~CipherFormNodes() = default;

a11y::Node& CipherFormNodes::Frame()
{
    return *StartAccessibility(*parts_->app).NodeOf(*parts_->form);
}

void CipherFormNodes::RunPosted()
{
    StartAccessibility(*parts_->app).RunPosted();
}

std::string CipherFormNodes::FieldText(const std::string& field) const
{
    TForm1& f = *parts_->form;
    TEdit* edit = field == "edSrc" ? f.edSrc : field == "edPass" ? f.edPass : field == "edTag" ? f.edTag : f.edOrg;
    return AnsiToUtf8(edit->Text());
}

std::string CipherFormNodes::Ciphertext(const std::string& plaintext, const std::string& key)
{
    return AnsiToUtf8(rc4main::EncryptToHex(Utf8ToAnsi(plaintext), Utf8ToAnsi(key)));
}

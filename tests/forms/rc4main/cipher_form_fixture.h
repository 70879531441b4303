// An application on the headless backend with the cipher form created and
// shown, as start-up leaves it, and helpers that drive its fields.
#pragma once

#include "forms/rc4main/rc4main.h"
#include "platform/backend_headless/headless_backend.h"
#include "tests/headless_application.h"
#include "platform/text/encoding.h"
#include "platform/vcl/application.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

// Readable rectangles and points in failure messages.
inline void PrintTo(const TRect& r, std::ostream* os)
{
    *os << "{" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << "}";
}
inline void PrintTo(const TPoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

class CipherFormTest : public ::testing::Test {
protected:
    CipherFormTest()
    {
        app = MakeHeadlessApplication(headless);
        app->SetTitle("Cipherlet");
        app->CreateForm(form);
        form->Show();
    }

    // Clicks the middle of a control with the virtual mouse.
    void ClickOn(const TControl& control)
    {
        headless->Click(control.ClientToScreen({control.Width() / 2, control.Height() / 2}));
    }

    // Plaintext and key are UTF-8; the result is edTag's text.
    std::string Encrypt(const std::string& plaintext, const std::string& key)
    {
        form->edSrc->SetText(Utf8ToAnsi(plaintext));
        form->edPass->SetText(Utf8ToAnsi(key));
        form->cbEncode->Click();
        return form->edTag->Text();
    }

    // The result is edOrg's text as UTF-8.
    std::string Decrypt(const std::string& hex, const std::string& key)
    {
        form->edTag->SetText(hex);
        form->edPass->SetText(Utf8ToAnsi(key));
        form->cbDecode->Click();
        return AnsiToUtf8(form->edOrg->Text());
    }

    HeadlessBackend* headless = nullptr;
    std::unique_ptr<TApplication> app;
    TForm1* form = nullptr;
};

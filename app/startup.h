// The program's start-up: the title, the two forms, the message loop and
// the last-resort report of a failure that escapes them.
#pragma once

#include "platform/text/exception.h"
#include "platform/vcl/application.h"

// Runs Cipherlet on `app`: creates the cipher form Form1 (the main form) and
// the never-shown frame form NeoForm, runs until the main form closes and
// returns 0. A failure on the way is shown in one message box captioned with
// the title; the result is 0 then too.
int RunCipherlet(TApplication& app);

// The same steps for any two form classes; RunCipherlet is
// StartUp<TForm1, TNeoForm>(app, Form1, NeoForm).
template <typename MainForm, typename SecondForm>
int StartUp(TApplication& app, MainForm*& mainForm, SecondForm*& secondForm)
{
    try {
        app.Initialize();
        app.SetTitle("Cipherlet");
        app.CreateForm(mainForm);
        app.CreateForm(secondForm);
        app.Run();
    } catch (...) {
        app.HandleException();
    }
    return 0;
}

#include "app/startup.h"

#include "forms/NeoWin/NeoWin.h"
#include "forms/rc4main/rc4main.h"

int RunCipherlet(TApplication& app)
{
    return StartUp(app, Form1, NeoForm);
}

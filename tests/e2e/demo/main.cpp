// demo_form: shows the demonstration form in a real window and exits 0 when
// it is closed.
#include "demo_form.h"

#include "platform/backend_sdl/create_sdl_backend.h"
#include "platform/text/encoding.h"
#include "platform/vcl/application.h"

#include <cstdio>

int main()
{
    try {
        TApplication app(CreateSdlBackend());
        app.SetTitle("Demo report");  // the caption of the message box that reports a failure
        TDemoForm* form = nullptr;
        app.CreateForm(form);
        app.Run();
        return 0;
    } catch (const Exception& e) {
        std::fprintf(stderr, "demo_form: %s\n", AnsiToUtf8(e.Message).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demo_form: %s\n", e.what());
    }
    return 1;
}

// A page for the message box test (web_test.py): the web backend's modal
// box shown from a program's stack, with the page's title saying where the
// program is: "waiting" while the box is up, then "closed" once it returned
// and the program's loop runs again (a timer fires).
#include "platform/backend_sdl/create_sdl_backend.h"

#include <emscripten/emscripten.h>

#include <chrono>

int main()
{
    const auto backend = CreateSdlBackend();
    emscripten_run_script("document.title = 'waiting'");
    backend->ShowMessageBox("Cipherlet", "第一行\nsecond line €", MessageBoxIcon::Error);
    emscripten_run_script("document.title = 'returned'");
    backend->ProcessEvents(std::chrono::steady_clock::now() + std::chrono::milliseconds(10));
    emscripten_run_script("document.title = 'closed'");
    return 0;
}

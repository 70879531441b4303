// Cipherlet's entry point in a web browser: no arguments, so the window
// opens (app/run_program.h), with the screen readers' mirror of it in the
// page (platform/a11y_web). The page shows that the program has ended once
// the backend is gone (platform/backend_sdl/web).
#include "app/run_program.h"
#include "app/stdio_source.h"
#include "platform/a11y_web/dom_mirror.h"

#include <cstdio>
#include <iostream>
#include <memory>

int main()
{
    app::StdioSource in(stdin, "standard input");
    // A page cannot tell whether a screen reader listens: the mirror is
    // always there.
    const auto screenReaders = [](TApplication& application) -> std::shared_ptr<void> {
        return std::make_shared<DomMirror>(application);
    };
    return app::RunProgram({}, in, std::cout, std::cerr, screenReaders);
}

// Cipherlet's entry point in a web browser: no arguments, so the window
// opens (app/run_program.h). The page shows that the program has ended once
// the backend is gone (platform/backend_sdl/web).
#include "app/run_program.h"
#include "app/stdio_source.h"

#include <cstdio>
#include <iostream>

int main()
{
    app::StdioSource in(stdin, "standard input");
    return app::RunProgram({}, in, std::cout, std::cerr, nullptr);
}

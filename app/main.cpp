// Cipherlet's entry point on Linux: the arguments and standard streams as
// they are, UTF-8 (app/run_program.h).
#include "app/run_program.h"
#include "app/stdio_source.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    app::StdioSource in(stdin, "standard input");
    return app::RunProgram(args, in, std::cout, std::cerr);
}

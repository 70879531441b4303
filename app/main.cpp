// Cipherlet's entry point on Linux: the arguments and standard streams as
// they are, UTF-8 (app/run_program.h), and the watch that loads the
// screen-reader bridge when an assistive technology listens.
#include "app/run_program.h"
#include "app/stdio_source.h"
#include "platform/a11y_atk/assistive_technology_watch.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    app::StdioSource in(stdin, "standard input");
    const auto screenReaders = [](TApplication& application) -> std::shared_ptr<void> {
        return std::make_shared<AssistiveTechnologyWatch>(application, AssistiveTechnologyWatch::DefaultModulePath());
    };
    return app::RunProgram(args, in, std::cout, std::cerr, screenReaders);
}

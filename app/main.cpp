// Cipherlet's entry point. Without arguments: the application on real
// windows, then start-up, which ends with exit code 0 in every case. With
// arguments: help, the version, or encrypt/decrypt on the command line,
// which never touch the display (app/text_command.h).
#include "app/command_line.h"
#include "app/open_application.h"
#include "app/startup.h"
#include "app/stdio_source.h"
#include "app/text_command.h"
#ifdef CIPHERLET_ATK_BRIDGE
#include "platform/a11y_atk/assistive_technology_watch.h"
#endif

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

int OpenWindow()
{
    std::unique_ptr<TApplication> application;
    try {
        application = app::OpenApplication(CIPHERLET_APP_ID);
    } catch (const std::exception& e) {
        // Without a display there is no window to show a message in; a
        // launcher or a script learns of it from the status.
        std::fprintf(stderr, "cipherlet: %s\n", e.what());
        return app::kExitRefused;
    }
#ifdef CIPHERLET_ATK_BRIDGE
    const AssistiveTechnologyWatch screenReaders(*application, AssistiveTechnologyWatch::DefaultModulePath());
#endif
    return RunCipherlet(*application);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::Command command = app::ParseCommandLine(args);
    if (command.kind == app::CommandKind::OpenWindow)
        return OpenWindow();
    app::StdioSource in(stdin, "standard input");
    return app::RunTextCommand(command, in, std::cout, std::cerr);
}

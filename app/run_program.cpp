#include "app/run_program.h"

#include "app/command_line.h"
#include "app/open_application.h"
#include "app/startup.h"
#include "app/text_command.h"

#include <exception>
#include <memory>
#include <ostream>

namespace app {

namespace {

int OpenWindow(std::ostream& err, const ApplicationCompanion& companion, const StartupFailureReport& reportFailure)
{
    std::unique_ptr<TApplication> application;
    try {
        application = OpenApplication(CIPHERLET_APP_ID);
    } catch (const std::exception& e) {
        // Without a display there is no window to show a message in; a
        // launcher or a script learns of it from the status.
        if (reportFailure)
            reportFailure(e.what());
        else
            err << "cipherlet: " << e.what() << std::endl;
        return kExitRefused;
    }
    const std::shared_ptr<void> kept = companion ? companion(*application) : nullptr;
    return RunCipherlet(*application);
}

}  // namespace

int RunProgram(std::span<const std::string> args, ByteSource& in, std::ostream& out, std::ostream& err,
               const ApplicationCompanion& companion, const StartupFailureReport& reportFailure)
{
    const Command command = ParseCommandLine(args);
    if (command.kind == CommandKind::OpenWindow)
        return OpenWindow(err, companion, reportFailure);
    return RunTextCommand(command, in, out, err);
}

}  // namespace app

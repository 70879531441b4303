// Cipherlet's entry point on Windows, for both programs built from it:
// cipherlet.exe (the window subsystem: started from Explorer or the Start
// menu no console appears) and cipherlet.com (the console subsystem: typed
// in a console it prints there and the prompt waits for it; cmd.exe and
// PowerShell run the .com first when both are on the PATH, as PATHEXT lists
// .COM before .EXE). The arguments come from the wide-character command
// line and the standard handles are written and read as consoles or as
// UTF-8 bytes (app/windows/standard_stream_buffers.h).
#include "app/run_program.h"
#include "app/windows/application_id.h"
#include "app/windows/standard_stream_buffers.h"
#include "app/windows/startup_failure.h"
#include "app/windows/wide_command_line.h"
#include "platform/a11y_windows/windows_accessibility.h"

#include <windows.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

int main()
{
    using namespace app::windows;
    SetApplicationId(CIPHERLET_APP_ID);
    const std::vector<std::string> args = CommandLineArguments();
    // cipherlet.exe given a command in a console has no standard handles of
    // its own: it prints into the console it was typed in (the prompt is
    // back already, since the console does not wait for a window program).
    if (!args.empty() && !GetStdHandle(STD_OUTPUT_HANDLE) && !GetStdHandle(STD_ERROR_HANDLE))
        AttachConsole(ATTACH_PARENT_PROCESS);
    StandardInput in(GetStdHandle(STD_INPUT_HANDLE));
    StandardOutputBuffer outBuffer(GetStdHandle(STD_OUTPUT_HANDLE));
    StandardOutputBuffer errBuffer(GetStdHandle(STD_ERROR_HANDLE));
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    err << std::unitbuf;
    // Screen readers: the answer to their first request starts the bridge.
    const auto screenReaders = [](TApplication& application) -> std::shared_ptr<void> {
        return std::make_shared<WindowsAccessibility>(application);
    };
    const int status = app::RunProgram(args, in, out, err, screenReaders, StartupFailureReporter());
    out.flush();
    return status;
}

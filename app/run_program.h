// What the program does once its system's entry point has the arguments and
// the standard streams: without arguments the application on real windows,
// then start-up, which ends with exit code 0 in every case; with arguments
// help, the version, or encrypt/decrypt on the command line, which never
// touch the display (app/text_command.h).
#pragma once

#include "app/byte_source.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>

class TApplication;

namespace app {

// What a system's entry point keeps beside the open application for as long
// as it runs (on Linux the watch that brings in the screen-reader bridge);
// null for nothing.
using ApplicationCompanion = std::function<std::shared_ptr<void>(TApplication&)>;

// How the entry point shows that the window could not be opened (UTF-8
// message, without the program's name); null for "cipherlet: MESSAGE" on
// standard error. A program started from a desktop's menu has no standard
// error anyone reads: it shows a message box instead.
using StartupFailureReport = std::function<void(const std::string& messageUtf8)>;

// `args` without the program's name; returns the exit status.
// `in` is standard input, read only by a command without TEXT or HEX.
int RunProgram(std::span<const std::string> args, ByteSource& in, std::ostream& out, std::ostream& err,
               const ApplicationCompanion& companion = {}, const StartupFailureReport& reportFailure = {});

}  // namespace app

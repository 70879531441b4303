// Conversions between the clipboard's UTF-8 and an edit's AnsiString for
// texts of any size. They convert piece by piece, so that their working
// memory stays a few hundred kilobytes above the result however large the
// text, and the paste side converts only the line the edit takes.
#pragma once

#include "platform/text/ansi_string.h"

#include <string>
#include <string_view>

// The clipboard text up to its first line break (CR or LF) or zero byte, as
// AnsiString: what a single-line edit pastes. The same as converting it
// whole with Utf8ToAnsi and cutting there.
AnsiString AnsiFirstLineOf(std::string_view utf8);

// `ansi` as UTF-8 for the clipboard: the same as AnsiToUtf8.
std::string Utf8ForClipboard(std::string_view ansi);

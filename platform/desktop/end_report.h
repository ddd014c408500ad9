// How a desktop program's end reads on its terminal: the run-time error's
// report (with the folders the data search looked in, when a data file was
// what it missed) on the error stream, then the terminal's own colours
// back. The window's host and the terminal's end the same way.
#pragma once

#include <string_view>

#include "platform/desktop/data_search.h"
#include "platform/desktop/terminal_console.h"

namespace velokin {

void ReportEnd(std::string_view report, const DataSearch& search, TerminalConsole& console);

}  // namespace velokin

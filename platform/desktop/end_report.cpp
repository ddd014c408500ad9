/*
 * Puts the end of a run on the terminal; an empty report skips both error-stream writes, but the
 * colours are reset either way.
 */
#include "platform/desktop/end_report.h"

namespace velokin {

namespace {

constexpr int StderrFd = 2;

}  // namespace

void ReportEnd(std::string_view report, const DataSearch& search, TerminalConsole& console) {
  if (!report.empty()) {
    WriteAll(StderrFd, report);
    WriteAll(StderrFd, search.MissReport());
  }
  console.ResetColours();
}

}  // namespace velokin

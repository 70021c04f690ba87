// unpak/Report.h: the full log report and the name under which a report is saved.
#pragma once

#include "platform/Clock.h"

#include <string>
#include <string_view>
#include <vector>

namespace unpak {

/// The log framed by its start and completion lines, each log line followed by CR LF.
std::string FullLogReport(std::string_view startTime, const std::vector<std::string>& logLines,
                          std::string_view endTime);

/// tempFolder + "\Uninstall Report_dd-mm-yyyy hh.mm.ss_" + programName + ".txt"; the time parts are
/// joined by the date separator, which is a full stop here, as on a Russian system, since the usual other
/// one ("/") cannot stand in a file name.
std::string ReportFileName(std::string_view tempFolder, const platform::LocalTime& time,
                           std::string_view programName);

} // namespace unpak

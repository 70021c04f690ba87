// common/package/Markers.cpp: the marker files.
#include "common/package/Markers.h"

#include "common/LineFile.h"

#include <vector>

namespace common::package {

std::string WriteArchiveAnnouncement() {
    // The section line, then the Files line; readers test only that the file exists, so the
    // content is never parsed back.
    return linefile::WriteLines({std::string(kArchiveSection), std::string(kArchiveFilesLine)});
}

std::string WriteMaintenanceMarker() {
    return linefile::WriteLines({std::string(kMaintenanceSection), std::string(kMaintenanceLaunchLine)});
}

std::string WriteNoUninstallerMarker() {
    return linefile::WriteLines({std::string(kNoUninstallerSignature)});
}

bool ReadNoUninstallerMarker(std::string_view bytes) {
    const std::vector<std::string> lines = linefile::ReadLines(bytes);
    // Only the first line is compared, exactly; later lines are ignored, and "" gives no lines and
    // so false.
    return !lines.empty() && lines.front() == kNoUninstallerSignature;
}

} // namespace common::package

// unpak/RemovalLog.cpp: writing the removal log line by line.
#include "unpak/RemovalLog.h"

#include "common/Cp1251.h"
#include "common/package/ProgramDescription.h"

namespace unpak {

// The name part goes through ProgramFolderName, and the join adds exactly one backslash: a Windows
// folder W and program name N give W\delete_<ProgramFolderName(N)>.log.
std::string RemovalLog::PathFor(std::string_view windowsFolder, std::string_view programName) {
    return std::string(windowsFolder) + "\\delete_" + common::package::ProgramFolderName(programName) +
           ".log";
}

void RemovalLog::Create(platform::FileSystem& fs, std::string path) {
    // Closing first flushes and releases a stream left by an earlier Create before the path and
    // the kept lines are replaced.
    Close();
    path_ = std::move(path);
    lines_.clear();
    auto stream = fs.OpenWrite(path_);
    // Only the outcome of opening is recorded here; Write and Close clear isKept_ on later
    // failures.
    isKept_ = stream.ok();
    if (stream.ok())
        stream_ = std::move(stream).value();
}

void RemovalLog::Write(std::string_view line) {
    // The line is stored before the stream check, so Lines holds every line even when the file
    // never opened or has failed.
    lines_.emplace_back(line);
    if (!stream_)
        return;
    const std::string bytes = common::cp1251::FromUtf8(line) + "\r\n";
    if (!stream_->Write(bytes.data(), bytes.size()).ok()) {
        // After one failed write the stream is dropped, so no later line reaches the file; lines
        // still go to lines_.
        stream_.reset();
        isKept_ = false;
    }
}

void RemovalLog::Close() {
    // A failed close also counts as losing the log. A second Close does nothing, because stream_
    // is already null.
    if (stream_ && !stream_->Close().ok())
        isKept_ = false;
    stream_.reset();
}

} // namespace unpak

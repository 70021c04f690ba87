// platform/RunLog.h: the log an administrator asks for with /LOG=: one UTF-8 line per step, file and
// failure, each with its time, written at once so that a run ended at any point keeps what it did.
#pragma once

#include "platform/Clock.h"
#include "platform/FileSystem.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

/// Fresh replaces an old file; Append keeps its lines, so that the uninstaller that Setup starts adds to
/// the log Setup began.
enum class LogStart { Fresh, Append };

class RunLog {
  public:
    /// Opens the file; false when it cannot be made. Without a file every line is dropped.
    bool Open(FileSystem& fs, Clock& clock, std::string_view path, LogStart start);
    void Close();
    /// "2026-12-14 21:50:03 " + the line, ended by CR LF.
    void Line(std::string_view text);
    bool IsOpen() const { return stream_ != nullptr; }

  private:
    Clock* clock_ = nullptr; // borrowed
    std::unique_ptr<FileStream> stream_;
};

} // namespace platform

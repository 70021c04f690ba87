// unpak/RemovalLog.h: the removal log %WINDIR%\delete_<name>.log, kept open while the removal runs so
// that an end at any point still leaves every line written so far.
#pragma once

#include "platform/FileSystem.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace unpak {

class RemovalLog {
  public:
    /// The log's path for a program name and a Windows folder.
    static std::string PathFor(std::string_view windowsFolder, std::string_view programName);

    /// Creates the file empty (replacing an old one). When it cannot be created or written, the removal
    /// goes on: the lines are still kept for the report, which says that the log was lost.
    void Create(platform::FileSystem& fs, std::string path);
    /// One line in Windows-1251, ended by CR LF.
    void Write(std::string_view line);
    void Close();
    const std::string& Path() const { return path_; }
    /// Every line written since Create.
    const std::vector<std::string>& Lines() const { return lines_; }
    /// False once the file could not be created or a line could not be written.
    bool IsKept() const { return isKept_; }

  private:
    std::string path_;
    std::unique_ptr<platform::FileStream> stream_;
    std::vector<std::string> lines_;
    bool isKept_ = false;
};

} // namespace unpak

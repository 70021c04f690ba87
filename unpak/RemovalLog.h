// unpak/RemovalLog.h: the removal log %WINDIR%\delete_<name>.log, kept open while the removal runs so
// that a critical end still leaves every line written so far.
#pragma once

#include "platform/FileSystem.h"

#include <memory>
#include <string>
#include <string_view>

namespace unpak {

class RemovalLog {
  public:
    /// The log's path for a program name and a Windows folder.
    static std::string PathFor(std::string_view windowsFolder, std::string_view programName);

    /// Creates the file empty (replacing an old one); when it cannot be created, lines are lost silently.
    void Create(platform::FileSystem& fs, std::string path);
    /// One line in Windows-1251, ended by CR LF.
    void Write(std::string_view line);
    void Close();
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
    std::unique_ptr<platform::FileStream> stream_;
};

} // namespace unpak

// tools/pakbuild/host/MaskArguments.h: natively the host file system refuses "*" and "?" in a Windows
// path, so the process table would pass the archiver's file mask on in its Windows form; this wrapper
// turns such arguments into host paths first.
#pragma once

#include "platform/Process.h"
#include "platform/host/HostFileSystem.h"

namespace pakbuild {

class MaskArguments final : public platform::Processes {
  public:
    /// Both are borrowed.
    MaskArguments(platform::Processes& inner, platform::host::HostFileSystem& fs) : inner_(inner), fs_(fs) {}

    common::Result<std::unique_ptr<platform::RunningProcess>> Start(std::string_view program,
                                                                    std::string_view arguments,
                                                                    std::string_view workingDirectory,
                                                                    platform::WindowMode mode) override;
    /// The builder starts nothing through the shell: passed on as it is.
    common::Result<std::unique_ptr<platform::RunningProcess>>
    StartThroughShell(std::string_view program, std::string_view arguments, std::string_view workingDirectory,
                      platform::WindowMode mode) override {
        return inner_.StartThroughShell(program, arguments, workingDirectory, mode);
    }
    [[noreturn]] void ExitNow(int exitCode) override { inner_.ExitNow(exitCode); }

  private:
    platform::Processes& inner_;
    platform::host::HostFileSystem& fs_;
};

} // namespace pakbuild

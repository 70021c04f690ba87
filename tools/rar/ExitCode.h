// tools/rar/ExitCode.h: the exit codes of the RAR command-line convention, and how one run settles on one.
#pragma once

#include "common/Status.h"

namespace rar {

enum class ExitCode : int {
    Success = 0,
    Warning = 1,
    Fatal = 2,
    Checksum = 3, // also a damaged archive
    Write = 5,
    Open = 6,
    Usage = 7,
    NoFiles = 10,
    WrongPassword = 11,
    UserBreak = 255,
};

/// The exit code of a run that met several problems: the first error, or a warning when nothing worse.
class Outcome {
  public:
    void Raise(ExitCode code) {
        if (code_ == ExitCode::Success || (code_ == ExitCode::Warning && code != ExitCode::Success))
            code_ = code;
    }
    ExitCode code() const { return code_; }

  private:
    ExitCode code_ = ExitCode::Success;
};

/// For an error met while reading an archive (see ArchiveReader for the error codes it uses).
inline ExitCode ExitCodeForArchiveError(const common::Status& status) {
    switch (status.code()) {
    case common::ErrorCode::Cancelled:
        return ExitCode::UserBreak;
    case common::ErrorCode::AccessDenied:
        return ExitCode::WrongPassword;
    case common::ErrorCode::InvalidData:
        return ExitCode::Checksum;
    default:
        return ExitCode::Fatal;
    }
}

} // namespace rar

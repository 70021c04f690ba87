// platform/FileTransfer.h: the file helpers that the builder and Setup share: MakePath and the copy with
// progress and a cancel flag.
#pragma once

#include "common/Status.h"
#include "platform/FileSystem.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace platform {

/// Creates every folder along the path, from the drive down to the last folder; folders that exist
/// and levels that cannot be made are passed over silently.
void MakePath(FileSystem& fs, std::string_view path);

/// How far a copy has come, in bytes.
struct CopyProgress {
    std::uint64_t total = 0;
    std::uint64_t copied = 0;
    /// The integer part of copied * 100 / total; 0 when the total is 0, never above 100.
    int Percent() const;
};

/// Copies one file in chunks of 1 MiB. `progress` runs after each chunk (once for an empty file) and
/// may let the window system process input; `cancelFlag` is tested before the copy and after each
/// progress call, since the input processed there may set it. An existing target is replaced only when
/// the copy is complete (it goes to a temporary file beside it first): on failure or cancel an existing
/// target stays as it was, and the temporary file or the new target is removed. Cancelling returns
/// ErrorCode::Cancelled.
common::Status CopyWithProgress(FileSystem& fs, std::string_view from, std::string_view to,
                                const std::function<void(const CopyProgress&)>& progress,
                                const bool& cancelFlag);

/// Puts the file `from` in place as `to` the way CopyWithProgress does (an existing target replaced only
/// by a complete file, else kept as it was), but moves it instead when both are on one volume, so that
/// its bytes are neither read nor written again: the source is then gone, the target inherits its
/// security from its folder and `progress` runs once, at 100 %. Whatever stops the move (another volume,
/// the security) leaves the source where it was and copies it; a target that cannot be replaced (in use,
/// read-only) keeps the source too and fails as the copy would.
common::Status MoveOrCopy(FileSystem& fs, std::string_view from, std::string_view to,
                          const std::function<void(const CopyProgress&)>& progress, const bool& cancelFlag);

} // namespace platform

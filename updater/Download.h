// updater/Download.h: fetching the update server's documents: an HTTP error status, a document over its
// size limit or a body shorter than announced is a failed download, never a stored document.
#pragma once

#include "common/Status.h"
#include "platform/FileSystem.h"
#include "platform/Http.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace updater::download {

/// Called after every piece with the bytes received so far and the length the server announced; false
/// stops the download (the user closed the window).
using Progress = std::function<bool(std::uint64_t received, std::optional<std::uint64_t> total)>;

/// The size limits of the two documents.
inline constexpr std::uint64_t kStampLimit = 64 * 1024;
inline constexpr std::uint64_t kProgramLimit = 256ull * 1024 * 1024;

/// The document's bytes.
common::Result<std::string> FetchText(platform::Http& http, std::string_view url, std::uint64_t limit,
                                      const Progress& progress);

/// Writes the document into `partPath` and moves it over `path` only when it is complete, so that a
/// failed download never leaves a partial or foreign file under `path`; `partPath` is removed on failure.
common::Status FetchToFile(platform::Http& http, platform::FileSystem& fs, std::string_view url,
                           std::string_view partPath, std::string_view path, std::uint64_t limit,
                           const Progress& progress);

} // namespace updater::download

// tools/rar/TempFile.h: files written under a random name beside their final place and renamed over it
// only when complete, so that no half-written archive or extracted file ever carries the final name.
#pragma once

#include "common/Status.h"
#include "tools/rar/Storage.h"

#include <memory>
#include <string>
#include <string_view>

namespace rar {

struct TempFile {
    std::string path;
    std::unique_ptr<OutputFile> file;
};

/// A new file named "~rar<8 hex digits>.tmp" in the folder ("" the current one).
common::Result<TempFile> CreateTempFile(Storage& storage, std::string_view folder);

/// After a failure: closes the file, ignoring errors, and deletes it.
void DiscardTempFile(Storage& storage, TempFile& temp);

} // namespace rar
